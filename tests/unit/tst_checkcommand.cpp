/*
 * Runs the built program's check command as a child process and judges it by exit code, output and
 * the files it leaves behind. run() prepares the environment and collects the result, which the
 * tests then mostly parse as JSON. The demo runs need no outside site, and the failing run points
 * at a local address. Two tests plant files first, a kept catalogue or a user's profile, to show
 * that the command ignores them.
 */
#include "feeds/feedcache.h"
#include "isolatedprofile.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The real binary, headless: what a window would hold, as JSON.
class TestCheckCommand : public QObject
{
    Q_OBJECT

    struct Run {
        // Stays at -1 until a process has finished, a value that none of the tests expects.
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };

    // Starts the program with this process's environment, less the settings that could change the
    // result, and blocks until it ends. A cacheHome that is given replaces the user's cache folder
    // for that one run; left empty, the inherited setting stays.
    static Run run(const QStringList& arguments, const QString& cacheHome = {})
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A site address set in the developer's shell would otherwise decide what a run without an
        // explicit address loads.
        environment.remove(u"OLVANE_PORTFOLIO_URL"_qs);
        if (!cacheHome.isEmpty())
            environment.insert(u"XDG_CACHE_HOME"_qs, cacheHome);
        // With no X display to connect to, the command has to manage without a window.
        environment.remove(u"DISPLAY"_qs);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(OLVANE_APP_BINARY), arguments);
        // QVERIFY cannot be used in a function that returns a value, so a run longer than 60
        // seconds ends the whole test program here.
        if (!process.waitForFinished(60000))
            qFatal("olvane-apps did not finish");
        return {process.exitCode(), process.readAllStandardOutput(),
                process.readAllStandardError()};
    }

    // Every file and folder under the profile, a file with a digest of its bytes.
    static QStringList snapshot(const QString& folder)
    {
        QStringList found;
        // Hidden and system entries are included, so a dot file or a lock file left by the command
        // would show up as a difference.
        QDirIterator it(folder,
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            // A regular file that can be read gets its SHA-1 as hex, anything else a "/". A folder
            // therefore counts by its path alone, while a file also counts by its contents.
            const QByteArray digest =
                it.fileInfo().isFile() && file.open(QIODevice::ReadOnly)
                    ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex()
                    : QByteArray("/");
            found.append(QDir(folder).relativeFilePath(path) + u' ' + QString::fromLatin1(digest));
        }
        // QDirIterator promises no order, and the two snapshots are compared entry by entry.
        found.sort();
        return found;
    }

    static bool writeFile(const QString& path, const QByteArray& bytes)
    {
        // The parent folders may not exist yet in a fresh profile. A failure here shows up as the
        // open() below failing.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

private Q_SLOTS:
    void demoCatalogueAsJson()
    {
        const Run result = run({u"check"_qs, u"--demo"_qs, u"--json"_qs});
        QVERIFY2(result.exitCode == 0, result.err.constData());
        QJsonParseError error;
        const QJsonObject state = QJsonDocument::fromJson(result.out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);

        // The port is left out of the comparison because the test does not know it in advance.
        QVERIFY(state.value(u"portfolioBaseURL"_qs).toString().startsWith(u"http://127.0.0.1:"));
        // A missing key reads as undefined, which isNull() does not accept, so the key has to be
        // present with an explicit null.
        QVERIFY(state.value(u"errorMessage"_qs).isNull());
        QCOMPARE(state.value(u"remoteWebApps"_qs).toArray().size(), 14);
        QCOMPARE(state.value(u"installableApps"_qs).toArray().size(), 7);
        QCOMPARE(state.value(u"remoteGames"_qs).toArray().size(), 5);
        QCOMPARE(state.value(u"remoteVideos"_qs).toArray().size(), 6);
        QVERIFY(state.value(u"smartCollections"_qs).isArray());

        const QJsonObject app = state.value(u"remoteWebApps"_qs).toArray().first().toObject();
        // Checks that the keys exist, whatever their values: an app without a demo link still has
        // to carry the key.
        for (const char* key : {"slug", "name", "description", "category", "url", "demoURL",
                                "githubURL", "slogans", "highlights", "motivation", "images"})
            QVERIFY2(app.contains(QLatin1StringView(key)), key);
        QCOMPARE(app.value(u"category"_qs).toString(), u"Apps Web"_qs);
        // Image links were rewritten to the demo server's own address.
        const QString image = app.value(u"images"_qs).toArray().first().toString();
        QVERIFY2(image.startsWith(state.value(u"portfolioBaseURL"_qs).toString()),
                 qPrintable(image));

        const QJsonObject video = state.value(u"remoteVideos"_qs).toArray().first().toObject();
        const QString id = video.value(u"id"_qs).toString();
        // 32 hex digits and 4 hyphens make 36, so the id is printed without braces.
        QCOMPARE(id.size(), 36);
        QCOMPARE(id, id.toUpper());
        QCOMPARE(video.value(u"platform"_qs).toString(), u"YouTube"_qs);
        // The default of true makes a missing or non-boolean value fail, so this passes on an
        // explicit false alone.
        QCOMPARE(video.value(u"featured"_qs).toBool(true), false);
    }

    void collectionsAndSearch()
    {
        const Run result =
            run({u"check"_qs, u"--demo"_qs, u"--search"_qs, u"musique"_qs, u"--json"_qs});
        QCOMPARE(result.exitCode, 0);
        const QJsonObject state = QJsonDocument::fromJson(result.out).object();
        // The two flags gather over the whole loop, since the position of a collection in the list
        // is not part of what is tested.
        bool topic = false, theme = false;
        for (const QJsonValue& value : state.value(u"smartCollections"_qs).toArray()) {
            const QJsonObject collection = value.toObject();
            QCOMPARE(collection.value(u"id"_qs), collection.value(u"name"_qs));
            // A collection of a single app is not worth showing, so two is the smallest size
            // accepted.
            QVERIFY(collection.value(u"apps"_qs).toArray().size() >= 2);
            topic |= collection.value(u"name"_qs).toString() == u"Musique & Audio";
            theme |= collection.value(u"icon"_qs).toString() == u"sparkle.magnifyingglass";
        }
        QVERIFY(topic && theme);

        const QJsonObject search = state.value(u"search"_qs).toObject();
        QCOMPARE(search.value(u"query"_qs).toString(), u"musique"_qs);
        // Apps are listed in the search result by slug, as plain strings, which is why contains()
        // can be used directly.
        QVERIFY(search.value(u"apps"_qs).toArray().contains(u"partition-vive"_qs));
        QVERIFY(!search.value(u"videos"_qs).toArray().isEmpty());
    }

    // The check validates the site itself: a catalogue the app kept of it is never read.
    void failedLoadStillPrintsTheStateAndExitsWithOne()
    {
        // Nothing normally listens on this loopback port, so the connection is refused and the
        // load fails without leaving the machine.
        const QString site = u"http://127.0.0.1:1"_qs;
        QTemporaryDir cacheHome;
        // The catalogue is complete, belongs to the same site and is dated now, so there is no
        // reason in its content to turn it down.
        CachedCatalogue kept{.site = site, .loadedAt = QDateTime::currentDateTime(), .feeds = {}};
        const QStringList paths{u"/apps/apps.json"_qs, u"/apps/apps-installables.json"_qs,
                                u"/videos.json"_qs, u"/games/games.json"_qs};
        for (int i = 0; i < 4; ++i) {
            QFile file(QStringLiteral(OLVANE_TEST_DATA "/portfolio") + paths[i]);
            QVERIFY(file.open(QIODevice::ReadOnly));
            kept.feeds[i] = {.body = file.readAll(), .etag = "\"e\"", .lastModified = {}};
        }
        // This has to be the folder the program would use below XDG_CACHE_HOME. Anywhere else, the
        // test would pass merely because no catalogue was found.
        QVERIFY(FeedCache(cacheHome.filePath(u"OlvaneApps/OlvaneApps/catalogues"_qs)).write(kept));

        const Run result =
            run({u"check"_qs, u"--portfolio-url"_qs, site, u"--json"_qs}, cacheHome.path());
        QCOMPARE(result.exitCode, 1);
        const QJsonObject state = QJsonDocument::fromJson(result.out).object();
        QVERIFY(!state.value(u"errorMessage"_qs).toString().isEmpty());
        // 6 and 3 are the nine built-in sample apps, split into installable apps and games. None
        // of those is a web app, so that list is empty; the kept catalogue would have filled it.
        QCOMPARE(state.value(u"installableApps"_qs).toArray().size(), 6);
        QCOMPARE(state.value(u"remoteGames"_qs).toArray().size(), 3);
        QVERIFY(state.value(u"remoteWebApps"_qs).toArray().isEmpty());
    }

    // A check is not a visit: the user's preferences and store (favourites, launches, the record
    // of what is new) are neither read nor written, whether they exist, are missing or no longer
    // parse (a read would set them aside). Three checks would otherwise expire a mark unseen.
    void leavesTheUsersDataAlone_data()
    {
        QTest::addColumn<QByteArray>("settings"); // empty: no file
        QTest::addColumn<QByteArray>("store");
        QTest::newRow("none yet") << QByteArray() << QByteArray();
        QTest::newRow("a user's") << QByteArray(
                                         "[General]\nuserName=Zo\xc3\xa9\nhasSeenOnboarding=true\n")
                                  << QByteArray(R"({"favoriteIDs": ["partition-vive"],
 "launchCounts": {"partition-vive": 3},
 "knownItems": {"partition-vive": 4, "gone-app": 1},
 "newItems": {"partition-vive": 4}})");
        // Neither text parses: the settings hold control bytes and an unclosed section, the store
        // breaks off inside an array.
        QTest::newRow("unreadable")
            << QByteArray("\x01\x02[General\xff\n") << QByteArray("{\"favoriteIDs\": [");
    }

    void leavesTheUsersDataAlone()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QByteArray, store);
        const IsolatedProfile profile;
        if (!settings.isEmpty())
            QVERIFY(writeFile(profile.path() + u"/config/OlvaneApps/OlvaneApps.conf"_qs, settings));
        if (!store.isEmpty())
            QVERIFY(writeFile(profile.cloudDirectory() + u"/olvaneapps-store.json"_qs, store));
        // Taken after the files are planted and before the first run, so the planted files are
        // part of what must stay the same.
        const QStringList before = snapshot(profile.path());

        for (int run = 0; run < 3; ++run) {
            // The loop counter hides the function of the same name, hence the qualified call.
            const Run result = TestCheckCommand::run({u"check"_qs, u"--demo"_qs, u"--json"_qs});
            QVERIFY2(result.exitCode == 0, result.err.constData());
        }
        // Comparing whole lists catches a file that was added, removed, renamed or rewritten with
        // other bytes.
        QCOMPARE(snapshot(profile.path()), before);
    }

    void readableSummaryNamesEachFeed()
    {
        const Run result = run({u"check"_qs, u"--demo"_qs});
        QCOMPARE(result.exitCode, 0);
        // The summary is meant for people, so its wording is left free and the feed paths are all
        // that is required of it.
        for (const char* path : {"/apps/apps.json", "/apps/apps-installables.json", "/videos.json",
                                 "/games/games.json"})
            QVERIFY2(result.out.contains(path), result.out.constData());
    }

    void usageErrorsExitWithTwo()
    {
        // A usage error has its own code, 2, so a script can tell it from a failed load, which
        // gives 1. The message goes to standard error and names the option.
        const Run result = run({u"check"_qs, u"--frobnicate"_qs});
        QCOMPARE(result.exitCode, 2);
        QVERIFY(result.err.contains("--frobnicate"));
        QCOMPARE(run({u"--help"_qs}).exitCode, 0);
        QVERIFY(run({u"--version"_qs}).out.startsWith("olvane-apps 1.0"));
    }
};

QTEST_GUILESS_MAIN(TestCheckCommand)
#include "tst_checkcommand.moc"
