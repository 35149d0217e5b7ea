#include "services/colors.h"

#include <QSet>
#include <QTest>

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
        QTest::newRow("# inside") << u"FF#8000"_qs << u"#ff8000"_qs;
        QTest::newRow("sign") << u"+12345"_qs << u"#012345"_qs;
        QTest::newRow("three digits") << u"#F80"_qs << QString();
        QTest::newRow("eight digits") << u"FF8000AA"_qs << QString();
        QTest::newRow("not hex") << u"GG0000"_qs << QString();
        QTest::newRow("empty") << QString() << QString();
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
        QCOMPARE(color.has_value(), !rgb.isEmpty());
        if (color)
            QCOMPARE(color->name(), rgb);
    }

    void toHex_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("hex");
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
        QCOMPARE(::toHex(color), hex);
    }

    void everyByteSurvivesARoundTrip()
    {
        for (int v = 0; v < 256; ++v) {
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
        QCOMPARE(seen.size(), 12);
    }

    void paletteStartsWithSkyBlueThenTheNamedColours()
    {
        QCOMPARE(::toHex(derivedPalette()[0]), u"59A5F2"_qs);
        QCOMPARE(derivedPalette()[1], namedColor(NamedColor::purple));
        QCOMPARE(derivedPalette()[11], namedColor(NamedColor::brown));
        QCOMPARE(namedColorFromName(u"teal"), std::optional(NamedColor::teal));
        QVERIFY(!namedColorFromName(u"Teal"));
        QVERIFY(namedColor(NamedColor::blue, ColorScheme::dark) != namedColor(NamedColor::blue));
    }
};

QTEST_GUILESS_MAIN(TestColors)
#include "tst_colors.moc"
