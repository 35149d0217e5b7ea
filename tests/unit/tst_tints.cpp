/*
 * Checks the table of background tints and the colours derived from a stored tint name. The
 * functions under test take all they need as arguments, so no window state or services are set up.
 * A tint name leads to a background colour and, with the knowledge of whether a window state
 * exists, to an accent, which in turn colours the web category.
 */
#include "services/colors.h"
#include "state/tints.h"

#include <QTest>

class TestTints : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tableInPickerOrder()
    {
        QStringList names, labels;
        for (const BackgroundTint& tint : backgroundTints()) {
            names << tint.name;
            labels << tint.label;
        }
        QCOMPARE(names, (QStringList{u"none"_qs, u"sky"_qs, u"blue"_qs, u"purple"_qs, u"pink"_qs,
                                     u"green"_qs, u"orange"_qs, u"teal"_qs, u"indigo"_qs}));
        QCOMPARE(labels,
                 (QStringList{u"Aucun"_qs, u"Bleu ciel"_qs, u"Bleu"_qs, u"Violet"_qs, u"Rose"_qs,
                              u"Vert"_qs, u"Orange"_qs, u"Sarcelle"_qs, u"Indigo"_qs}));
        QCOMPARE(backgroundTints().first().color.alpha(), 0);
    }

    // What the background, the accent and the web category show for each stored tint name.
    void derivedColours_data()
    {
        QTest::addColumn<bool>("stateExists");
        QTest::addColumn<QString>("tint");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("accent");

        // "none" makes the background transparent but gives the default accent, while an unknown
        // name makes both transparent. Names are compared with case, so "Sky" is unknown.
        const QColor transparent(Qt::transparent);
        const QColor sky = defaultAccent();
        const QColor purple = namedColor(NamedColor::purple);
        QTest::newRow("none") << true << u"none"_qs << transparent << sky;
        QTest::newRow("sky") << true << u"sky"_qs << sky << sky;
        QTest::newRow("Sky is not sky") << true << u"Sky"_qs << transparent << transparent;
        QTest::newRow("purple") << true << u"purple"_qs << purple << purple;
        QTest::newRow("unknown") << true << u"chartreuse"_qs << transparent << transparent;
        // Without a window state the accent ignores the stored name; the background still follows
        // it.
        QTest::newRow("no window state") << false << u"purple"_qs << purple << sky;
        QTest::newRow("no window state, unknown") << false << u"Sky"_qs << transparent << sky;
    }

    void derivedColours()
    {
        QFETCH(bool, stateExists);
        QFETCH(QString, tint);
        QFETCH(QColor, background);
        QFETCH(QColor, accent);
        QCOMPARE(backgroundTintColor(tint), background);
        QCOMPARE(accentTint(stateExists, tint), accent);
        QCOMPARE(tintedColor(AppCategory::web, accentTint(stateExists, tint)), accent);
    }

    void otherCategoriesHaveFixedColours()
    {
        // Red is none of the expected colours, so a category that wrongly took the accent would
        // show up.
        const QColor accent(Qt::red);
        QCOMPARE(tintedColor(AppCategory::macOS, accent), namedColor(NamedColor::purple));
        QCOMPARE(tintedColor(AppCategory::iOS, accent), namedColor(NamedColor::green));
        QCOMPARE(tintedColor(AppCategory::games, accent), namedColor(NamedColor::orange));
        QCOMPARE(tintedColor(AppCategory::videos, accent), namedColor(NamedColor::pink));
        QCOMPARE(toHex(defaultAccent()), u"59A5F2"_qs);
    }
};

QTEST_GUILESS_MAIN(TestTints)
#include "tst_tints.moc"
