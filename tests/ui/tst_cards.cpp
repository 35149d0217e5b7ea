// The rules behind the cards: menu entries, open and drag targets, letters, colours, tags and the
// launch badge; the recent items' keyed model.

#include "cardapps.h"
#include "isolatedprofile.h"
#include "platform/keyvaluestore.h"
#include "ui/cards/cards.h"
#include "ui/home/portfoliolistmodel.h"

#include <QAbstractItemModelTester>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

using namespace CardApps;

// Table tests come in pairs: a slot ending in _data fills the rows, and Qt Test runs the slot of
// the same name once for each row, so a column name must match its QFETCH exactly. Most tests call
// CardRules directly, menuAndTargets and cardText also go through a Cards object, and the last one
// drives a PortfolioListModel without a table.
class TestCards : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void menuAndTargets_data()
    {
        // The three inputs are QVariants so that a row can tell an absent address (none) from one
        // that is there but empty; the two give different results below.
        QTest::addColumn<QVariant>("url");
        QTest::addColumn<QVariant>("demo");
        QTest::addColumn<QVariant>("github");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("openTarget"); // "" for no button
        QTest::addColumn<QString>("dragText");
        QTest::addColumn<QString>("quickLook"); // "" for no entry

        const QStringList bare{u"open"_qs, u"separator"_qs, u"details"_qs};
        // Puts the optional entries between open and the separator: with({github}) gives open,
        // github, separator, details. Their order counts, since the lists are compared whole.
        const auto with = [&](QStringList extra) {
            QStringList entries{u"open"_qs};
            entries += extra;
            return entries + QStringList{u"separator"_qs, u"details"_qs};
        };
        QTest::newRow("nothing") << none << none << none << bare << u""_qs << u""_qs << u""_qs;
        QTest::newRow("url") << QVariant(good) << none << none
                             << with({u"copyURL"_qs, u"quickLook"_qs}) << good << good << good;
        QTest::newRow("demo") << none << QVariant(demo) << none
                              << with({u"copyURL"_qs, u"quickLook"_qs}) << demo << demo << demo;
        QTest::newRow("github") << none << none << QVariant(github) << with({u"github"_qs})
                                << u""_qs << u""_qs << u""_qs;
        QTest::newRow("url and demo: url first")
            << QVariant(good) << QVariant(demo) << none << with({u"copyURL"_qs, u"quickLook"_qs})
            << good << good << good;
        QTest::newRow("all three")
            << QVariant(good) << QVariant(demo) << QVariant(github)
            << with({u"copyURL"_qs, u"github"_qs, u"quickLook"_qs}) << good << good << good;
        // The open button falls back to the demo; the preview does not; copying keeps the text.
        QTest::newRow("broken url, good demo") << QVariant(broken) << QVariant(demo) << none
                                               << with({u"copyURL"_qs}) << demo << broken << u""_qs;
        QTest::newRow("broken url alone") << QVariant(broken) << none << none
                                          << with({u"copyURL"_qs}) << u""_qs << broken << u""_qs;
        // An empty url still counts as present. It keeps copyURL in the menu and makes the drag
        // text empty rather than the demo, while opening falls back to the demo as for a broken
        // url.
        QTest::newRow("empty url, good demo") << QVariant(u""_qs) << QVariant(demo) << none
                                              << with({u"copyURL"_qs}) << demo << u""_qs << u""_qs;
        // Addresses that parse but that the opener always refuses get no button.
        QTest::newRow("local file url") << QVariant(u"file:///etc/passwd"_qs) << none << none
                                        << with({u"copyURL"_qs, u"quickLook"_qs}) << u""_qs
                                        << u"file:///etc/passwd"_qs << u"file:///etc/passwd"_qs;
        QTest::newRow("script demo") << none << QVariant(u"javascript:alert(1)"_qs) << none
                                     << with({u"copyURL"_qs, u"quickLook"_qs}) << u""_qs
                                     << u"javascript:alert(1)"_qs << u"javascript:alert(1)"_qs;
        QTest::newRow("broken github still listed")
            << none << none << QVariant(broken) << with({u"github"_qs}) << u""_qs << u""_qs
            << u""_qs;
    }
    void menuAndTargets()
    {
        QFETCH(QVariant, url);
        QFETCH(QVariant, demo);
        QFETCH(QVariant, github);
        QFETCH(QStringList, entries);
        QFETCH(QString, openTarget);
        QFETCH(QString, dragText);
        QFETCH(QString, quickLook);
        const AppItem item = app(url, demo, github);
        Cards cards;
        QCOMPARE(cards.menuEntries(item), entries);
        QCOMPARE(cards.openTarget(item), openTarget);
        QCOMPARE(cards.dragText(item), dragText);
        const std::optional<QUrl> preview = CardRules::quickLookTarget(item);
        // No preview becomes a null QString, which compares equal to the empty text in the table.
        QCOMPARE(preview ? preview->toString() : QString(), quickLook);
    }

    void initialLetter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("letter");
        QTest::newRow("upper-cased") << u"ciel clair"_qs << u"C"_qs;
        QTest::newRow("accented") << u"éclat"_qs << u"É"_qs;
        QTest::newRow("combining accent kept whole") << u"e\u0301cole"_qs << u"E\u0301"_qs;
        // This letter takes two UTF-16 units, so taking the first QChar alone would leave half a
        // surrogate pair. It has no upper-case form and comes back unchanged.
        QTest::newRow("outside the basic plane") << u"\U0001D49Ccript"_qs << u"\U0001D49C"_qs;
        QTest::newRow("digit") << u"2048"_qs << u"2"_qs;
        QTest::newRow("empty") << u""_qs << u""_qs;
    }
    void initialLetter()
    {
        QFETCH(QString, text);
        QFETCH(QString, letter);
        QCOMPARE(CardRules::initialLetter(text), letter);
    }

    void cardText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // The rows are built from the limit itself. It counts UTF-16 units and leaves out the
        // ellipsis, so a cut text can be one unit longer than the limit.
        const qsizetype limit = CardRules::cardTextLength;
        const QString words = QString(u"mot "_qs).repeated(limit); // a space every fourth place
        QTest::newRow("short") << u"Une app du jour."_qs << u"Une app du jour."_qs;
        QTest::newRow("at the limit") << QString(limit, u'a') << QString(limit, u'a');
        // The expected text ends on a whole word only if the limit is a multiple of 4 or one more.
        // With 8, left(7) is "mot mot"; with 10, left(9) would end on a stray "m". Another limit
        // may need this row worked out anew.
        QTest::newRow("words: cut at the last space")
            << words << words.left(limit - 1).trimmed() + u"…"_qs;
        QTest::newRow("one long word: cut at the limit")
            << QString(limit + 1, u'é') << QString(limit, u'é') + u"…"_qs;
        // An emoji across the limit (its high half the last character kept): cut before it.
        QTest::newRow("surrogate pair across the limit")
            << QString(limit - 1, u'x') + u"\U0001F600"_qs + u"y"_qs
            << QString(limit - 1, u'x') + u"…"_qs;
        QTest::newRow("surrogate pair just before the limit")
            << QString(limit - 2, u'x') + u"\U0001F600"_qs + u"y"_qs
            << QString(limit - 2, u'x') + u"\U0001F600…"_qs;
        // A letter and its combining accent across the limit stay together, out of the head.
        QTest::newRow("combining accent across the limit")
            << QString(limit - 1, u'x') + u"e\u0301x"_qs << QString(limit - 1, u'x') + u"…"_qs;
        // The emoji and its space take 3 units, which leaves limit - 3 for the accented letters.
        // The only space lies near the start and is not used as the cut: cutting there would leave
        // just the emoji.
        QTest::newRow("four million characters")
            << u"\U0001F600 "_qs + QString(4'000'000, u'é')
            << u"\U0001F600 "_qs + QString(limit - 3, u'é') + u"…"_qs;
    }
    void cardText()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(CardRules::cardText(text), shown);
        QCOMPARE(Cards().cardText(text), shown);
    }

    void itemColour_data()
    {
        QTest::addColumn<QVariant>("hex");
        QTest::addColumn<QColor>("expected");
        // The same in every run and process: FNV-1a of the name's UTF-8 bytes picks purple (1 of
        // 12), computed once by hand.
        const QColor derived(175, 82, 222);
        QTest::newRow("extracted") << QVariant(u"FF8000"_qs) << QColor(255, 128, 0);
        QTest::newRow("with # and spaces") << QVariant(u" #0A0B0C\n"_qs) << QColor(10, 11, 12);
        QTest::newRow("rejected") << QVariant(u"GG0000"_qs) << derived;
        // QColor itself would read this short form as 255, 136, 0; the rule turns it down and the
        // colour comes from the name.
        QTest::newRow("three digits") << QVariant(u"#F80"_qs) << derived;
        QTest::newRow("absent") << QVariant() << derived;
    }
    void itemColour()
    {
        QFETCH(QVariant, hex);
        QFETCH(QColor, expected);
        // The derived colour depends on this name, so changing it means computing the expected
        // purple again.
        AppItemFields fields{.name = u"Ciel Clair"_qs};
        fields.dominantColorHex = optional(hex);
        QCOMPARE(CardRules::itemColor(AppItem(fields)), expected);
    }

    // The text counts the tags beyond those shown, so 5 - 2 = 3 gives "+3". It is empty when
    // nothing is left over, also when there are fewer tags than places (0 of 2).
    void moreTags_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("text");
        QTest::newRow("card, none") << 0 << 2 << u""_qs;
        QTest::newRow("card, two") << 2 << 2 << u""_qs;
        QTest::newRow("card, three") << 3 << 2 << u"+1"_qs;
        QTest::newRow("card, five") << 5 << 2 << u"+3"_qs;
        QTest::newRow("featured, three") << 3 << 3 << u""_qs;
        QTest::newRow("featured, four") << 4 << 3 << u"+1"_qs;
    }
    void moreTags()
    {
        QFETCH(int, count);
        QFETCH(int, shown);
        QFETCH(QString, text);
        QCOMPARE(CardRules::moreTagsText(count, shown), text);
    }

    // The count is 0 for a missing key, another slug or a value of the wrong type, so a caller
    // cannot tell these from a stored zero.
    void launchBadgeCount_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<qint64>("count");
        QTest::newRow("three") << QJsonValue(QJsonObject{{u"ciel-clair"_qs, 3}}) << qint64(3);
        QTest::newRow("once") << QJsonValue(QJsonObject{{u"ciel-clair"_qs, 1}}) << qint64(1);
        QTest::newRow("zero") << QJsonValue(QJsonObject{{u"ciel-clair"_qs, 0}}) << qint64(0);
        QTest::newRow("other slug") << QJsonValue(QJsonObject{{u"autre"_qs, 4}}) << qint64(0);
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << qint64(0);
        QTest::newRow("not a dictionary") << QJsonValue(u"3"_qs) << qint64(0);
        // The text under autre makes the whole dictionary unusable, so even the valid 3 of
        // ciel-clair reads as 0.
        QTest::newRow("one malformed entry spoils it all")
            << QJsonValue(QJsonObject{{u"ciel-clair"_qs, 3}, {u"autre"_qs, u"x"_qs}}) << qint64(0);
    }
    void launchBadgeCount()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(qint64, count);
        // Rows share the profile's directory, so a store may find what an earlier row left there.
        // Each row therefore sets launchCounts before it reads.
        KeyValueStore store(m_profile.cloudDirectory());
        store.setValue(u"launchCounts"_qs, stored);
        QCOMPARE(CardRules::storedLaunchCount(store, u"ciel-clair"_qs), count);
    }

    // Rows follow the identity of the items: a new list with the same items in another order must
    // give moves, not a reset, so that a view can keep its state for each row.
    void recentModelKeepsRowsOfItemsThatStay()
    {
        const AppItem a = app(none, none, none, u"A"_qs);
        const AppItem b = app(none, none, none, u"B"_qs);
        const VideoItem v(VideoItemFields{.title = u"V"_qs});
        PortfolioListModel model;
        // Checks the model against the rules of QAbstractItemModel as its signals arrive and fails
        // the test on a breach, so it is made before the first change.
        QAbstractItemModelTester tester(&model);
        model.setLimit(2);
        model.setItems({a, v, b});
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.data(model.index(1), PortfolioListModel::IsAppRole).toBool(), false);

        // The spies come after the first fill so that they count only the reordering.
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        // The visible rows go from a, v to v, a, with b still past the limit of 2: one move and no
        // insertion.
        model.setItems({v, a, b}); // a viewed video moves to the front
        QCOMPARE(reset.count(), 0);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(model.data(model.index(0), PortfolioListModel::IdRole).toString(),
                 v.id().toString(QUuid::WithoutBraces));

        // A negative limit means no limit, which lets b in without another setItems.
        model.setLimit(-1);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.count(), 3);
    }

private:
    IsolatedProfile m_profile;
};

QTEST_MAIN(TestCards)
#include "tst_cards.moc"
