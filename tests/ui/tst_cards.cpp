// The rules behind the cards: menu entries, open and drag targets, letters, colours, tags and the
// launch badge; the desktop actions through the platform seams; the recent items' keyed model.

#include "isolatedprofile.h"
#include "platform/keyvaluestore.h"
#include "platform/recordingclipboard.h"
#include "platform/recordingpreviewpanel.h"
#include "platform/recordingworkspace.h"
#include "services/colors.h"
#include "services/quicklookservice.h"
#include "testservices.h"
#include "ui/cards/cardrules.h"
#include "ui/home/portfoliolistmodel.h"
#include "ui/preview/previewwindowpanel.h"

#include <QAbstractItemModelTester>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

namespace {

std::optional<QString> optional(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
}

AppItem app(const QVariant& url, const QVariant& demo, const QVariant& github,
            const QString& name = u"Ciel Clair"_qs)
{
    return AppItem(AppItemFields{.slug = u"ciel-clair"_qs,
                                 .name = name,
                                 .url = optional(url),
                                 .demoURL = optional(demo),
                                 .githubURL = optional(github)});
}

const QVariant none;
const QString good = u"https://olvane.fr/ciel"_qs;
const QString demo = u"https://olvane.fr/demo/ciel"_qs;
const QString github = u"https://github.com/olvane/ciel"_qs;
const QString broken = u"https://exa mple.org/%%"_qs;

} // namespace

class TestCards : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_test = std::make_unique<TestServices>();
        m_workspace = m_test->workspace;
        m_clipboard = m_test->clipboard;
    }
    void cleanup()
    {
        m_test.reset();
        PreviewPanel::setShared(nullptr);
    }

    void menuAndTargets_data()
    {
        QTest::addColumn<QVariant>("url");
        QTest::addColumn<QVariant>("demo");
        QTest::addColumn<QVariant>("github");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("openTarget"); // "" for no button
        QTest::addColumn<QString>("dragText");
        QTest::addColumn<QString>("quickLook"); // "" for no entry

        const QStringList bare{u"open"_qs, u"separator"_qs, u"details"_qs};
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
        CardSupport cards(m_test->services());
        QCOMPARE(cards.menuEntries(item), entries);
        QCOMPARE(cards.openTarget(item), openTarget);
        QCOMPARE(cards.dragText(item), dragText);
        const std::optional<QUrl> preview = CardRules::quickLookTarget(item);
        QCOMPARE(preview ? preview->toString() : QString(), quickLook);
    }

    void copyPutsTheStoredTextWithoutClearing_data()
    {
        QTest::addColumn<QVariant>("url");
        QTest::addColumn<QVariant>("demo");
        QTest::addColumn<QStringList>("operations");
        QTest::newRow("url") << QVariant(good) << QVariant(demo) << QStringList{good};
        QTest::newRow("demo") << none << QVariant(demo) << QStringList{demo};
        QTest::newRow("unparsable url as stored")
            << QVariant(broken) << QVariant(demo) << QStringList{broken};
        QTest::newRow("nothing to copy") << none << none << QStringList{};
    }
    void copyPutsTheStoredTextWithoutClearing()
    {
        QFETCH(QVariant, url);
        QFETCH(QVariant, demo);
        QFETCH(QStringList, operations);
        CardSupport(m_test->services()).copyURL(app(url, demo, none));
        QStringList recorded;
        for (const auto& operation : m_clipboard->operations)
            recorded.append(operation.kind == RecordingClipboard::Operation::Kind::clear
                                ? u"clear"_qs
                                : operation.text);
        QCOMPARE(recorded, operations);
    }

    void githubOpensOnlyAParsableAddress()
    {
        CardSupport cards(m_test->services());
        cards.openGitHub(app(none, none, QVariant(broken)));
        QVERIFY(m_workspace->openedUrls.isEmpty());
        cards.openGitHub(app(none, none, QVariant(github)));
        QCOMPARE(m_workspace->openedUrls, QList<QUrl>{QUrl(github)});
    }

    void openRefusesWhatIsNotTheWeb_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << good << true;
        QTest::newRow("http") << u"http://olvane.fr"_qs << true;
        QTest::newRow("file") << u"file:///etc/passwd"_qs << false;
        QTest::newRow("unparsable") << broken << false;
        QTest::newRow("empty") << u""_qs << false;
    }
    void openRefusesWhatIsNotTheWeb()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        QCOMPARE(CardSupport(m_test->services()).open(address), opened);
        QCOMPARE(m_workspace->openedUrls.size(), opened ? 1 : 0);
    }

    void quickLookShowsOneAddressInThePanel_data()
    {
        QTest::addColumn<QVariant>("url");
        QTest::addColumn<QVariant>("demo");
        QTest::addColumn<QList<QUrl>>("shown");
        QTest::newRow("url") << QVariant(good) << QVariant(demo) << QList<QUrl>{QUrl(good)};
        QTest::newRow("demo") << none << QVariant(demo) << QList<QUrl>{QUrl(demo)};
        QTest::newRow("broken url: nothing") << QVariant(broken) << QVariant(demo) << QList<QUrl>{};
    }
    void quickLookShowsOneAddressInThePanel()
    {
        QFETCH(QVariant, url);
        QFETCH(QVariant, demo);
        QFETCH(QList<QUrl>, shown);
        RecordingPreviewPanel panel;
        PreviewPanel::setShared(&panel);
        CardSupport(m_test->services()).quickLook(app(url, demo, none));
        QCOMPARE(panel.items(), shown);
        QCOMPARE(panel.isVisible(), !shown.isEmpty());
        QCOMPARE(panel.calls.isEmpty(), shown.isEmpty());
    }

    void theApplicationPanelIsInstalledOnce()
    {
        QVERIFY(!PreviewPanel::shared());
        PreviewPanel* installed = PreviewWindowPanel::ensureInstalled();
        QVERIFY(qobject_cast<PreviewWindowPanel*>(installed));
        QCOMPARE(PreviewWindowPanel::ensureInstalled(), installed);
        PreviewPanel::setShared(nullptr);
        delete installed;

        RecordingPreviewPanel test; // a test's own panel is kept
        PreviewPanel::setShared(&test);
        QCOMPARE(PreviewWindowPanel::ensureInstalled(), &test);
    }

    void initialLetter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("letter");
        QTest::newRow("upper-cased") << u"ciel clair"_qs << u"C"_qs;
        QTest::newRow("accented") << u"éclat"_qs << u"É"_qs;
        QTest::newRow("combining accent kept whole") << u"e\u0301cole"_qs << u"E\u0301"_qs;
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

    void itemColour_data()
    {
        QTest::addColumn<QVariant>("hex");
        QTest::addColumn<QColor>("expected");
        const QColor derived = derivedColor(u"Ciel Clair");
        QTest::newRow("extracted") << QVariant(u"FF8000"_qs) << QColor(255, 128, 0);
        QTest::newRow("with # and spaces") << QVariant(u" #0A0B0C\n"_qs) << QColor(10, 11, 12);
        QTest::newRow("rejected") << QVariant(u"GG0000"_qs) << derived;
        QTest::newRow("three digits") << QVariant(u"#F80"_qs) << derived;
        QTest::newRow("absent") << QVariant() << derived;
    }
    void itemColour()
    {
        QFETCH(QVariant, hex);
        QFETCH(QColor, expected);
        AppItemFields fields{.name = u"Ciel Clair"_qs};
        fields.dominantColorHex = optional(hex);
        QCOMPARE(CardRules::itemColor(AppItem(fields)), expected);
        QCOMPARE(CardRules::itemColor(AppItem(fields)), CardRules::itemColor(AppItem(fields)));
    }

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
        QTest::newRow("one malformed entry spoils it all")
            << QJsonValue(QJsonObject{{u"ciel-clair"_qs, 3}, {u"autre"_qs, u"x"_qs}}) << qint64(0);
    }
    void launchBadgeCount()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(qint64, count);
        KeyValueStore store(m_profile.cloudDirectory());
        store.setValue(u"launchCounts"_qs, stored);
        QCOMPARE(CardRules::storedLaunchCount(store, u"ciel-clair"_qs), count);
    }

    void recentModelKeepsRowsOfItemsThatStay()
    {
        const AppItem a = app(none, none, none, u"A"_qs);
        const AppItem b = app(none, none, none, u"B"_qs);
        const VideoItem v(VideoItemFields{.title = u"V"_qs});
        PortfolioListModel model;
        QAbstractItemModelTester tester(&model);
        model.setLimit(2);
        model.setItems({a, v, b});
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.data(model.index(1), PortfolioListModel::IsAppRole).toBool(), false);

        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.setItems({v, a, b}); // a viewed video moves to the front
        QCOMPARE(reset.count(), 0);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(model.data(model.index(0), PortfolioListModel::IdRole).toString(),
                 v.id().toString(QUuid::WithoutBraces));

        model.setLimit(-1);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.count(), 3);
    }

private:
    IsolatedProfile m_profile;
    std::unique_ptr<TestServices> m_test;
    RecordingWorkspace* m_workspace = nullptr;
    RecordingClipboard* m_clipboard = nullptr;
};

QTEST_MAIN(TestCards)
#include "tst_cards.moc"
