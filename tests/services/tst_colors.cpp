/*
 * Checks the colour helpers: hex parsing and printing, the colour derived from a name, contrast,
 * compositing and the adjustment that makes a colour readable. The table-driven tests come in
 * pairs: Qt Test calls the slot ending in _data first, then runs its partner once for each row,
 * which QFETCH reads by column name. Expected values are worked out independently of the helpers,
 * except in the round trips and the readability test, which check properties of the result
 * instead.
 */
#include "services/colors.h"

#include <QSet>
#include <QTest>
#include <cmath>

class TestColors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fromHex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rgb"); // "#rrggbb", empty when refused

        QTest::newRow("with #") << u"#FF8000"_qs << u"#ff8000"_qs;
        QTest::newRow("lower case") << u"ff8000"_qs << u"#ff8000"_qs;
        QTest::newRow("white space and line break") << u"  FF8000\n"_qs << u"#ff8000"_qs;
        // The # is dropped wherever it stands, not just in front, leaving FF8000.
        QTest::newRow("# inside") << u"FF#8000"_qs << u"#ff8000"_qs;
        // Six characters that parse as a number with a plus sign: +12345 becomes 012345. The minus
        // sign below is refused.
        QTest::newRow("sign") << u"+12345"_qs << u"#012345"_qs;
        QTest::newRow("three digits") << u"#F80"_qs << QString();
        QTest::newRow("eight digits") << u"FF8000AA"_qs << QString();
        QTest::newRow("not hex") << u"GG0000"_qs << QString();
        QTest::newRow("empty") << QString() << QString();
        // Six characters long, so a length check alone would let it through; white space is
        // dropped at the ends but not inside.
        QTest::newRow("inner space") << u"FF 800"_qs << QString();
        QTest::newRow("minus sign") << u"-12345"_qs << QString();
        QTest::newRow("full-width digits")
            << u"\uFF11\uFF12\uFF13\uFF14\uFF15\uFF16"_qs << QString();
    }

    void fromHex()
    {
        QFETCH(QString, text);
        QFETCH(QString, rgb);
        const std::optional<QColor> color = colorFromHex(text);
        // An empty expected text stands for a refusal, so the parser must return a value exactly
        // when the row gives one.
        QCOMPARE(color.has_value(), !rgb.isEmpty());
        if (color)
            QCOMPARE(color->name(), rgb);
    }

    void toHex_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("hex");
        // 0.5 * 255 is 127.5, cut to 127 (7F); rounding would give 80.
        QTest::newRow("half truncates") << QColor::fromRgbF(1, 0.5f, 0) << u"FF7F00"_qs;
        QTest::newRow("round trip") << *colorFromHex(u"0A0B0C") << u"0A0B0C"_qs;
        QTest::newRow("black") << QColor(Qt::black) << u"000000"_qs;
        QTest::newRow("white") << QColor(Qt::white) << u"FFFFFF"_qs;
        QTest::newRow("extended range clamps") << [] {
            QColor color;
            color.setRgbF(1.2f, -0.1f, 0.5f); // outside 0..1: an extended-range colour
            return color;
        }() << u"FF007F"_qs;
    }

    void toHex()
    {
        QFETCH(QColor, color);
        QFETCH(QString, hex);
        // The :: is needed: inside the class, toHex names the test slot, which hides the free
        // function. The same holds for contrastRatio and readableColor below.
        QCOMPARE(::toHex(color), hex);
    }

    void everyByteSurvivesARoundTrip()
    {
        for (int v = 0; v < 256; ++v) {
            // A single arg() fills all three %1 places, padded to two digits: 10 gives 0a0a0a. The
            // upper case matches what toHex() prints.
            const QString hex = QStringLiteral("%1%1%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
            QCOMPARE(::toHex(*colorFromHex(hex)), hex);
        }
    }

    void derivedColorIsStableAndSpreads()
    {
        // Pinned so that an app keeps its colour from one release and one process to the next:
        // the indices were worked out by hand from the 64-bit FNV-1a hash of the UTF-8 bytes.
        QCOMPARE(derivedColor(u""), derivedPalette()[14695981039346656037ULL % 12]);
        QCOMPARE(derivedColor(u"Atlas"), namedColor(NamedColor::cyan));
        QCOMPARE(derivedColor(u"Olvane"), namedColor(NamedColor::indigo));
        QCOMPARE(derivedColor(u"Météo"), namedColor(NamedColor::purple));
        QCOMPARE(derivedColor(u"🎮"), derivedPalette()[0]);
        QSet<QRgb> seen;
        for (int i = 0; i < 500; ++i)
            seen.insert(derivedColor(QStringLiteral("app %1").arg(i)).rgb());
        // Shows two things at once: the twelve palette entries all differ, and the hash reaches
        // each of them within 500 names.
        QCOMPARE(seen.size(), 12);
    }

    void contrastRatio_data()
    {
        QTest::addColumn<QColor>("foreground");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("ratio");
        // The ratio is (lighter + 0.05) / (darker + 0.05) on luminances, so black and white give
        // 1.05 / 0.05 = 21, the largest possible value, in either order.
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("same colour") << QColor(0x336699) << QColor(0x336699) << 1.0;
        // The grey said to be just short of AA on white.
        QTest::newRow("#777 on white") << QColor(0x777777) << QColor(Qt::white) << 4.478;
        // Pure red has a luminance of 0.2126: 1.05 / 0.2626 = 3.998.
        QTest::newRow("pure red on white") << QColor(Qt::red) << QColor(Qt::white) << 3.998;
        // Half-transparent black over white shows a grey of 0.5 (luminance 0.2140).
        QTest::newRow("translucent text is composited")
            << QColor::fromRgbF(0, 0, 0, 0.5f) << QColor(Qt::white) << 3.977;
        QTest::newRow("the background's alpha is ignored")
            << QColor(Qt::black) << QColor::fromRgbF(1, 1, 1, 0.2f) << 21.0;
    }

    void contrastRatio()
    {
        QFETCH(QColor, foreground);
        QFETCH(QColor, background);
        QFETCH(double, ratio);
        // The expected ratios are rounded to three decimals; 0.005 absorbs that and still tells
        // 4.478 from 4.5.
        QVERIFY2(std::abs(::contrastRatio(foreground, background) - ratio) < 0.005,
                 qPrintable(QString::number(::contrastRatio(foreground, background))));
    }

    void compositeIsSourceOver()
    {
        const QColor shown = composite(QColor::fromRgbF(1, 0, 0, 0.25f), QColor(Qt::blue));
        QCOMPARE(shown.alphaF(), 1.0f);
        // QColor keeps each channel in 16 bits, so 0.25 is not stored exactly and needs a
        // tolerance.
        QVERIFY(std::abs(shown.redF() - 0.25f) < 1e-4f);
        QVERIFY(std::abs(shown.blueF() - 0.75f) < 1e-4f);
        const QColor glass = composite(QColor::fromRgbF(1, 1, 1, 0.5f), QColor(Qt::transparent));
        QVERIFY(std::abs(glass.alphaF() - 0.5f) < 1e-4f);
        // The transparent backdrop is black with no alpha and must add nothing: red is 0.5 / 0.5 =
        // 1 once divided by the resulting alpha. Without that division the white would turn to
        // grey 0.5.
        QCOMPARE(glass.redF(), 1.0f);
    }

    void readableColor_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QList<QColor>>("surfaces");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("changed");

        const QList<QColor> light{QColor(0xececee), QColor(0xf7f7f8), QColor(Qt::white)};
        const QList<QColor> dark{QColor(0x1e1e20), QColor(0x2b2b2e), QColor(0x3a3a3d)};
        QTest::newRow("yellow on light") << namedColor(NamedColor::yellow) << light << 4.5 << true;
        QTest::newRow("orange on light") << namedColor(NamedColor::orange) << light << 4.5 << true;
        QTest::newRow("indigo on dark")
            << namedColor(NamedColor::indigo, ColorScheme::dark) << dark << 4.5 << true;
        QTest::newRow("sky blue for an icon on light") << skyBlue() << light << 3.0 << true;
        QTest::newRow("already readable") << QColor(0x1c1c1e) << light << 4.5 << false;
        QTest::newRow("grey on dark") << QColor(0x666666) << dark << 4.5 << true;
        // With no surface there is nothing to be readable against, so the colour comes back as it
        // was.
        QTest::newRow("no surface")
            << namedColor(NamedColor::yellow) << QList<QColor>() << 4.5 << false;
    }

    // Reached on every surface, in the colour's own hue, and no further than needed.
    void readableColor()
    {
        QFETCH(QColor, color);
        QFETCH(QList<QColor>, surfaces);
        QFETCH(double, ratio);
        QFETCH(bool, changed);
        const QColor readable = ::readableColor(color, surfaces, ratio);
        QCOMPARE(readable != color, changed);
        if (!changed)
            return;
        // Starts at the highest possible contrast, so any surface can lower it. The worst surface
        // decides: for dark text on the light list that is the darkest one, 0xececee.
        double lowest = 21;
        for (const QColor& surface : surfaces)
            lowest = std::min(lowest, ::contrastRatio(readable, surface));
        QVERIFY2(lowest >= ratio, qPrintable(QString::number(lowest)));
        // Keeps the change small: simply returning black or white would reach the ratio but
        // overshoot this limit.
        QVERIFY2(lowest < ratio + 0.15, qPrintable(QString::number(lowest)));
        // A grey has no hue to preserve, so the 0x666666 row skips this check.
        if (color.hslSaturationF() > 0)
            QVERIFY(std::abs(readable.toHsl().hslHueF() - color.toHsl().hslHueF()) < 0.01f);
    }

    void paletteStartsWithSkyBlueThenTheNamedColours()
    {
        QCOMPARE(::toHex(derivedPalette()[0]), u"59A5F2"_qs);
        QCOMPARE(derivedPalette()[1], namedColor(NamedColor::purple));
        // Index 11 is the last of the twelve that derivedColor() picks from, so reordering the
        // palette would change the colours apps already have.
        QCOMPARE(derivedPalette()[11], namedColor(NamedColor::brown));
        QCOMPARE(namedColorFromName(u"teal"), std::optional(NamedColor::teal));
        // Names are matched with their case.
        QVERIFY(!namedColorFromName(u"Teal"));
        QVERIFY(namedColor(NamedColor::blue, ColorScheme::dark) != namedColor(NamedColor::blue));
    }
};

QTEST_GUILESS_MAIN(TestColors)
#include "tst_colors.moc"
