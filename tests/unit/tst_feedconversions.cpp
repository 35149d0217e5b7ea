/*
 * Checks the step that turns decoded feed records into the AppItem and VideoItem values the rest
 * of the program works with. The first tests cover the text rules alone: slug, category by
 * platform, and which link counts as an address. The later ones build RemoteInstallableApp,
 * RemoteApp, RemoteGame and RemoteVideo records by hand, convert them with toAppItem, toAppItems
 * or toVideoItem, and compare the resulting properties. No JSON is parsed and no state is shared,
 * so the tests can run in any order.
 */
#include "feeds/feedconversions.h"

#include <QTest>

// Qt Test runs the private slots as tests; a slot named x_data fills the table that x then runs
// through row by row, so the two names must stay paired.
class TestFeedConversions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void slug_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("slug");
        QTest::newRow("words") << u"Mon Appli Photo"_qs << u"mon-appli-photo"_qs;
        // Spaces are replaced one for one, not collapsed: two spaces give two hyphens.
        // Lower-casing reaches beyond ASCII, so É becomes é.
        QTest::newRow("two spaces, accent") << u"Éditeur  Pro"_qs << u"éditeur--pro"_qs;
        QTest::newRow("punctuation stays") << u"Notes & Co."_qs << u"notes-&-co."_qs;
        // Only the plain space turns into a hyphen; the tab and the no-break space U+00A0 come
        // through unchanged.
        QTest::newRow("other white space stays") << u"A\tB\u00A0C"_qs << u"a\tb\u00A0c"_qs;
        QTest::newRow("empty") << QString() << QString();
    }

    void slug()
    {
        QFETCH(QString, title);
        QFETCH(QString, slug);
        QCOMPARE(installableSlug(title), slug);
    }

    void category_data()
    {
        QTest::addColumn<QString>("platform");
        // The category travels as an int, so the table needs no metatype for the enum.
        QTest::addColumn<int>("category");
        QTest::newRow("iPhone & iPad") << u"iPhone & iPad"_qs << int(AppCategory::iOS);
        QTest::newRow("visionOS") << u"visionOS"_qs << int(AppCategory::iOS);
        QTest::newRow("IOS capitals") << u"IOS"_qs << int(AppCategory::iOS);
        QTest::newRow("Windows") << u"Windows"_qs << int(AppCategory::web);
        // Both platforms are named and Windows comes first in the text, yet the result is iOS: the
        // order of the checks decides, not the order of the words.
        QTest::newRow("iOS wins over Windows") << u"Windows, iOS"_qs << int(AppCategory::iOS);
        QTest::newRow("macOS") << u"macOS"_qs << int(AppCategory::macOS);
        QTest::newRow("Mac") << u"Mac"_qs << int(AppCategory::macOS);
        // An empty platform falls back to macOS instead of giving no category.
        QTest::newRow("empty") << QString() << int(AppCategory::macOS);
    }

    void category()
    {
        QFETCH(QString, platform);
        QFETCH(int, category);
        QCOMPARE(int(installableCategory(platform).value()), category);
    }

    void href_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<QVariant>("address"); // null: none
        QTest::newRow("https") << u"https://x.example/app"_qs
                               << QVariant(u"https://x.example/app"_qs);
        QTest::newRow("http") << u"http://x.example"_qs << QVariant(u"http://x.example"_qs);
        QTest::newRow("site path") << u"/apps/demo"_qs << QVariant();
        // The scheme is matched case-sensitively, so HTTPS in capitals counts as no address, just
        // like a site path.
        QTest::newRow("capital scheme") << u"HTTPS://x.example"_qs << QVariant();
        QTest::newRow("empty") << QString() << QVariant();
    }

    void href()
    {
        QFETCH(QString, href);
        QFETCH(QVariant, address);
        RemoteInstallableApp record{.title = u"T"_qs, .href = href, .platform = u"macOS"_qs};
        const AppItem app = toAppItem(record);
        QCOMPARE(optionalToVariant(app.url()).toString(), address.toString());
        // An invalid QVariant also reads as an empty string, so the text comparison above cannot
        // tell a missing address from an empty one; this line can.
        QCOMPARE(app.url().has_value(), address.isValid());
        QCOMPARE(app.demoURL(), app.url());
    }

    void installablesKeepOnlyThoseNotMarkedMore()
    {
        const auto record = [](const char16_t* title, std::optional<bool> isMore) {
            return RemoteInstallableApp{.title = QString::fromUtf16(title),
                                        .description = u"d"_qs,
                                        .platform = u"Windows"_qs,
                                        .chips = title == std::u16string_view(u"B")
                                                     ? std::optional(QStringList{u"Sync"_qs})
                                                     : std::nullopt,
                                        .isMore = isMore};
        };
        // Of the four records only C is marked true and dropped. A missing mark counts like false,
        // and the remaining records keep their order: A, B, D.
        const QList<AppItem> apps = toAppItems({record(u"A", std::nullopt), record(u"B", false),
                                                record(u"C", true), record(u"D", std::nullopt)});
        // QCOMPARE leaves the test when it fails, so the at() calls below are never reached with
        // too short a list.
        QCOMPARE(apps.size(), 3);
        QCOMPARE(apps.at(0).name(), u"A"_qs);
        QCOMPARE(apps.at(1).name(), u"B"_qs);
        QCOMPARE(apps.at(2).name(), u"D"_qs);
        QCOMPARE(apps.at(1).highlights(), QStringList{u"Sync"_qs});
        QVERIFY(apps.at(0).highlights().isEmpty());
        QCOMPARE(apps.at(0).category(), AppCategory::web);
        QVERIFY(apps.at(0).slogans().isEmpty() && apps.at(0).motivation().isEmpty());
        QVERIFY(!apps.at(0).githubURL());
    }

    void webAppUsesDemoForBothAddresses()
    {
        RemoteApp record{.slug = u"atlas"_qs, .title = u"Atlas"_qs, .images = {u"1.png"_qs}};
        AppItem app = toAppItem(record);
        // Without a demo both addresses are empty; the same record is converted again below once
        // its links are set.
        QVERIFY(!app.url() && !app.demoURL());
        QCOMPARE(app.category(), AppCategory::web);

        record.demo = u"https://atlas.example"_qs;
        record.github = u"https://github.com/o/atlas"_qs;
        app = toAppItem(record);
        QCOMPARE(app.url(), record.demo);
        QCOMPARE(app.demoURL(), record.demo);
        QCOMPARE(app.githubURL(), record.github);
        QCOMPARE(app.images(), QStringList{u"1.png"_qs});
        QVERIFY(toAppItem(record) != app); // a fresh id per conversion
    }

    void gameHasOneSloganAndOneImage()
    {
        const AppItem game = toAppItem(RemoteGame{.slug = u"bulles"_qs,
                                                  .title = u"Bulles"_qs,
                                                  .slogan = u"Pop !"_qs,
                                                  .description = u"d"_qs,
                                                  .demo = u"https://g.example"_qs,
                                                  .screenshot = u"https://g.example/s.png"_qs});
        QCOMPARE(game.category(), AppCategory::games);
        // The game's single slogan and single screenshot each become a list of one element.
        QCOMPARE(game.slogans(), QStringList{u"Pop !"_qs});
        QCOMPARE(game.images(), QStringList{u"https://g.example/s.png"_qs});
        QCOMPARE(game.url(), std::optional(u"https://g.example"_qs));
        QCOMPARE(game.demoURL(), game.url());
        QVERIFY(game.highlights().isEmpty() && game.motivation().isEmpty());
    }

    void videoPointsAtItsWatchPage()
    {
        // Read once and passed in, so that dateAdded can be compared exactly.
        const QDateTime now = QDateTime::currentDateTime();
        const VideoItem video = toVideoItem(RemoteVideo{.id = u"v1"_qs,
                                                        .title = u"Intro"_qs,
                                                        .videoId = u"abc123"_qs,
                                                        .type = u"vimeo"_qs,
                                                        .duration = u"3 min"_qs},
                                            now);
        // The address is built from videoId, abc123, and not from the record's own id, v1.
        QVERIFY(video.url().endsWith(u"/watch?v=abc123"));
        QVERIFY(video.url().startsWith(u"https://"));
        QCOMPARE(video.platform(), u"YouTube"_qs);
        QCOMPARE(video.thumbnailSymbol(), u"play.rectangle.fill"_qs);
        QCOMPARE(video.duration(), u"3 min"_qs);
        QCOMPARE(video.dateAdded(), now);
        QVERIFY(!video.featured());
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestFeedConversions)
#include "tst_feedconversions.moc"
