/*
 * Checks how favourites and launch counts are kept, mostly by comparing the service's answers with
 * the JSON file its store leaves on disk. The tests share a temporary folder: seed() plants a
 * store file in it, makeService() opens a service over it, and storedFile() reads the result
 * without going through that service. Tests that need earlier content plant it before making the
 * service, which then meets it as a new run would. Changes from elsewhere come from a second store
 * in this process or from child processes, and the last tests cover how the store's folder is
 * chosen and shown.
 */
#include "helperprocess.h"
#include "services/cloudsyncservice.h"
#include "state/appservices.h"
#include "state/portfolioviewmodel.h"
#include "state/preferencestore.h"
#include "testservices.h"

#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Text that does not parse, or whose top level is not an object, gives an empty object instead of
// an error, so a slip in a literal shows up only as a failed comparison.
QJsonObject object(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

} // namespace

class TestCloudSyncService : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_folder;

    // A second call gives a separate service with a store of its own over the same folder, which
    // is how the tests stand in for the next run.
    std::unique_ptr<CloudSyncService> makeService()
    {
        return std::make_unique<CloudSyncService>(
            std::make_unique<KeyValueStore>(m_folder->path()));
    }
    // Opens the file anew at each call, so a comparison sees what was written rather than what a
    // service holds in memory. A missing file gives an empty object, whose values all read as
    // undefined.
    QJsonObject storedFile()
    {
        QFile file(m_folder->filePath(KeyValueStore::fileName()));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    void seed(const QJsonObject& content)
    {
        QSaveFile file(m_folder->filePath(KeyValueStore::fileName()));
        // On failure QVERIFY records it and returns from seed() only, so the calling test goes on
        // with an unseeded folder. That return is also why this helper must stay void.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(content).toJson());
        // QSaveFile writes to a temporary file and renames it here; without the commit nothing
        // would appear under the store's name.
        QVERIFY(file.commit());
    }

private Q_SLOTS:
    // The application's services read a preference: never the real user's.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs before each test function and before each data row. Replacing the pointer deletes the
    // previous folder, so no row sees files left by another.
    void init() { m_folder = std::make_unique<QTemporaryDir>(); }

    void launchesAreCountedPerSlug()
    {
        auto service = makeService();
        QSignalSpy spy(service.get(), &CloudSyncService::launchCountsChanged);
        service->recordLaunch(u"notes"_qs);
        // There is no synchronize() call before this read: recordLaunch() must have written the
        // file by the time it returns.
        QCOMPARE(storedFile().value(u"launchCounts"_qs).toObject(), object(R"({"notes": 1})"));
        service->recordLaunch(u"notes"_qs);
        service->recordLaunch(u"notes"_qs);
        service->recordLaunch(u"meteo"_qs);
        QCOMPARE(storedFile().value(u"launchCounts"_qs).toObject(),
                 object(R"({"notes": 3, "meteo": 1})"));
        QCOMPARE(service->launchCount(u"notes"_qs), 3);
        QCOMPARE(service->launchCount(u"never"_qs), 0);
        // One signal per launch, not per slug: three for notes and one for meteo.
        QCOMPARE(spy.count(), 4);
        // A new run reads them back.
        service.reset();
        // The first service is already destroyed, so these counts can come only from the file.
        QCOMPARE(makeService()->launchCounts(),
                 (IntegerDictionary{{u"notes"_qs, 3}, {u"meteo"_qs, 1}}));
    }

    // A malformed entry is dropped alone; the valid counts survive.
    void malformedEntriesAreDroppedAlone_data()
    {
        // The test records one launch of notes after seeding, so each expected object includes it.
        // In the first row notes goes from 2 to 3, while the text "3" under bad is dropped, not
        // converted.
        QTest::addColumn<QJsonObject>("stored");
        QTest::addColumn<QJsonObject>("expected");
        QTest::newRow("one text among counts")
            << object(R"({"launchCounts": {"meteo": 4, "bad": "3", "notes": 2}})")
            << object(R"({"meteo": 4, "notes": 3})");
        // No notes entry is stored here, so the launch starts from zero and gives 1. The fraction,
        // the boolean and the null all go; only the whole number 7 stays.
        QTest::newRow("fraction and boolean")
            << object(R"({"launchCounts": {"a": 1.5, "b": true, "c": null, "meteo": 7}})")
            << object(R"({"meteo": 7, "notes": 1})");
        // The malformed "many" counts as zero, so the launch replaces it with 1 instead of
        // failing.
        QTest::newRow("the slug itself malformed")
            << object(R"({"launchCounts": {"notes": "many", "meteo": 1}})")
            << object(R"({"meteo": 1, "notes": 1})");
        // An array holds no slugs at all, so the whole value gives way to a new dictionary.
        QTest::newRow("not a dictionary")
            << object(R"({"launchCounts": [1, 2]})") << object(R"({"notes": 1})");
        // JSON has one number type: 2.0 is a whole number and must count as 2, not be dropped as a
        // fraction.
        QTest::newRow("whole number written as decimal")
            << object(R"({"launchCounts": {"notes": 2.0}})") << object(R"({"notes": 3})");
    }
    void malformedEntriesAreDroppedAlone()
    {
        QFETCH(QJsonObject, stored);
        QFETCH(QJsonObject, expected);
        seed(stored);
        auto service = makeService();
        service->recordLaunch(u"notes"_qs);
        QCOMPARE(storedFile().value(u"launchCounts"_qs).toObject(), expected);
    }

    // A toggle keeps every favourite it did not touch, whatever else the stored array holds:
    // the text entries are the favourites, anything else is moved aside, never lost.
    void togglingKeepsTheOtherFavourites_data()
    {
        // stored is the JSON text of the favourites, before is what the service shows from it, and
        // after is the array expected on disk, in order. An empty setAside means that the
        // set-aside key must not exist at all.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QByteArray>("setAside");
        QTest::newRow("add") << QByteArray(R"(["ciel-clair"])") << u"tempo"_qs
                             << QStringList{u"ciel-clair"_qs}
                             << QStringList{u"ciel-clair"_qs, u"tempo"_qs} << QByteArray();
        QTest::newRow("remove") << QByteArray(R"(["ciel-clair", "tempo"])") << u"tempo"_qs
                                << QStringList{u"ciel-clair"_qs, u"tempo"_qs}
                                << QStringList{u"ciel-clair"_qs} << QByteArray();
        // 42 is not shown before the toggle, since it is not a text. The toggle moves it to the
        // set-aside key and appends notes after the two favourites that stay.
        QTest::newRow("a number among them, adding")
            << QByteArray(R"(["ciel-clair", "tempo", 42])") << u"notes"_qs
            << QStringList{u"ciel-clair"_qs, u"tempo"_qs}
            << QStringList{u"ciel-clair"_qs, u"tempo"_qs, u"notes"_qs} << QByteArray("[42]");
        QTest::newRow("a number among them, removing a shown one")
            << QByteArray(R"(["ciel-clair", "tempo", 42])") << u"ciel-clair"_qs
            << QStringList{u"ciel-clair"_qs, u"tempo"_qs} << QStringList{u"tempo"_qs}
            << QByteArray("[42]");
        // Several odd entries are moved in one go and keep their order: the null comes before the
        // object, as in the stored array.
        QTest::newRow("null and an object, removing")
            << QByteArray(R"([null, "ciel-clair", {"a": 1}, "tempo"])") << u"tempo"_qs
            << QStringList{u"ciel-clair"_qs, u"tempo"_qs} << QStringList{u"ciel-clair"_qs}
            << QByteArray(R"([null, {"a": 1}])");
        // A bare text is not read as a list of one. The service shows no favourites, the toggle
        // starts a new array, and nothing is set aside.
        QTest::newRow("not an array") << QByteArray(R"("ciel-clair")") << u"tempo"_qs
                                      << QStringList() << QStringList{u"tempo"_qs} << QByteArray();
    }
    void togglingKeepsTheOtherFavourites()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, key);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QByteArray, setAside);
        // The row's text is spliced in as JSON, not quoted as a string, so a row can store a value
        // of any shape, even one that is not an array.
        const QByteArray content = R"({"favoriteIDs": )" + stored + '}';
        seed(object(content.constData()));
        auto service = makeService();
        // The service answers with a set, so order plays no part here; the comparison with the
        // file below does check the order.
        QCOMPARE(service->favoriteIDs(), QSet<QString>(before.cbegin(), before.cend()));
        service->toggleFavorite(key);
        QCOMPARE(storedFile().value(u"favoriteIDs"_qs).toArray(),
                 QJsonArray::fromStringList(after));
        QCOMPARE(service->favoriteIDs(), QSet<QString>(after.cbegin(), after.cend()));
        const QJsonValue aside = storedFile().value(u"favoriteIDsSetAside"_qs);
        // A missing key reads as undefined, which differs from null and from an empty array, so
        // this also catches an empty list written for nothing.
        if (setAside.isEmpty())
            QVERIFY(aside.isUndefined());
        else
            QCOMPARE(aside.toArray(), QJsonDocument::fromJson(setAside).array());
    }

    // A star shown empty adds the key, even when the store gained it meanwhile elsewhere.
    void settingFollowsWhatIsShown_data()
    {
        QTest::addColumn<bool>("favorite");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("add what is there already") << true << QStringList{u"tempo"_qs};
        QTest::newRow("remove") << false << QStringList();
    }
    void settingFollowsWhatIsShown()
    {
        QFETCH(bool, favorite);
        QFETCH(QStringList, after);
        // Both rows start with tempo stored. Asking for true must leave one entry, neither a
        // duplicate nor the removal a toggle would cause; asking for false must leave an empty
        // array.
        seed(object(R"({"favoriteIDs": ["tempo"]})"));
        auto service = makeService();
        service->setFavorite(u"tempo"_qs, favorite);
        QCOMPARE(storedFile().value(u"favoriteIDs"_qs).toArray(),
                 QJsonArray::fromStringList(after));
    }

    // Entries set aside earlier stay; new ones join them once.
    void settingAsideAddsToWhatWasSetAside()
    {
        // 7 is in both lists and 42 only among the favourites. The result is 7, true, 42: the
        // earlier entries keep their places, 42 joins at the end, and 7 is not repeated.
        seed(object(R"({"favoriteIDs": ["tempo", 42, 7], "favoriteIDsSetAside": [7, true]})"));
        auto service = makeService();
        service->setFavorite(u"notes"_qs, true);
        QCOMPARE(storedFile().value(u"favoriteIDsSetAside"_qs).toArray(),
                 (QJsonArray{7, true, 42}));
        QCOMPARE(storedFile().value(u"favoriteIDs"_qs).toArray(),
                 (QJsonArray{u"tempo"_qs, u"notes"_qs}));
    }

    // The store's own dictionary() answers "absent" for the whole dictionary when one entry is
    // malformed. The service must therefore pick out the valid entries itself, even when nothing
    // is written.
    void readingSkipsMalformedEntries()
    {
        seed(object(R"({"launchCounts": {"meteo": 4, "bad": "3"}})"));
        auto service = makeService();
        QCOMPARE(service->launchCounts(), (IntegerDictionary{{u"meteo"_qs, 4}}));
        // A dropped entry reads as zero, just like a slug that was never launched.
        QCOMPARE(service->launchCount(u"bad"_qs), 0);
    }

    // Other keys of the store are left as they are.
    void countingKeepsTheOtherKeys()
    {
        seed(object(R"({"favoriteIDs": ["notes"], "userName": "Léa"})"));
        // The service is a temporary, destroyed at the end of this statement, before the file is
        // read.
        makeService()->recordLaunch(u"notes"_qs);
        // The whole file is compared, so a key lost or added by the launch fails the test as well
        // as a wrong count.
        QCOMPARE(
            storedFile(),
            object(
                R"({"favoriteIDs": ["notes"], "userName": "Léa", "launchCounts": {"notes": 1}})"));
    }

    // An app named at length by its feed weighs little in the store, and is still the same
    // favourite, with the same count, at the next run; ordinary names stay as they are.
    void longSlugsAreStoredShort()
    {
        // The sibling has the same 32000 characters plus one more. A key shortened by cutting off
        // the end would be the same for both, and the sibling would then wrongly show as a
        // favourite with two launches.
        const QString slug = QString(32000, u'a');
        const QString sibling = slug + u'b';
        // Gives the slugs under either key as a list: the entries of the favourites' array, or the
        // keys of the counts' dictionary.
        const auto stored = [this](QLatin1String key) {
            const QJsonValue value = storedFile().value(key);
            return value.isArray() ? value.toVariant().toStringList() : value.toObject().keys();
        };
        // Only the first run changes anything, and both runs make the same checks. The second
        // passes only if a new run derives the same short key from the long slug.
        for (int run = 0; run < 2; ++run) {
            // Declared before the view model built on its services, so that it is destroyed after
            // it.
            TestServices test({.storeDirectory = m_folder->path()});
            CloudSyncService& cloudSync = test.services().cloudSync();
            PortfolioViewModel state(test.services());
            if (run == 0) {
                state.toggleFavorite(slug);
                state.toggleFavorite(u"notes"_qs);
                cloudSync.recordLaunch(slug);
                cloudSync.recordLaunch(slug);
            }
            QVERIFY(state.isFavorite(slug));
            QVERIFY(state.isFavorite(u"notes"_qs));
            QVERIFY(!state.isFavorite(sibling));
            QCOMPARE(cloudSync.launchCount(slug), 2);
            QCOMPARE(cloudSync.launchCount(sibling), 0);
            const QStringList favourites = stored(CloudKey::favoriteIDs);
            // Two favourites and, below, one counted slug: asking about the sibling must not have
            // stored anything for it.
            QCOMPARE(favourites.size(), 2);
            QVERIFY(favourites.contains(u"notes"_qs));
            const QStringList counted = stored(CloudKey::launchCounts);
            QCOMPARE(counted.size(), 1);
            // Covers favourites and counts alike: the key that stands for the 32000-character slug
            // may have at most 128 characters.
            for (const QString& key : favourites + counted)
                QVERIFY(key.size() <= 128);
        }
        // A third run takes the long slug off again. The toggle has to find the short key stored
        // earlier; otherwise it would add a second one instead of removing it.
        TestServices test({.storeDirectory = m_folder->path()});
        PortfolioViewModel state(test.services());
        state.toggleFavorite(slug);
        QVERIFY(!state.isFavorite(slug));
        QCOMPARE(stored(CloudKey::favoriteIDs), QStringList{u"notes"_qs});
    }

    // Badges hear of counts changed elsewhere; favourites changed elsewhere only update the
    // store, which running windows do not read again.
    void outsideChangesReachTheBadgesOnly()
    {
        auto service = makeService();
        QSignalSpy counts(service.get(), &CloudSyncService::launchCountsChanged);
        QSignalSpy external(&service->store(), &KeyValueStore::didChangeExternally);

        KeyValueStore elsewhere(m_folder->path());
        // This changes only the memory of the second store; the synchronize() below puts it in the
        // file, where the service's store can notice it.
        elsewhere.setArray(u"favoriteIDs"_qs, {u"notes"_qs});
        QVERIFY(elsewhere.synchronize());
        // Runs the event loop until the store announces the change. The count of zero below means
        // something only after that.
        QVERIFY(external.wait(10000));
        QCOMPARE(counts.count(), 0);

        CloudSyncService other(std::make_unique<KeyValueStore>(m_folder->path()));
        other.recordLaunch(u"notes"_qs);
        // The news comes through the file and the event loop, not from a direct call, so the count
        // is polled for up to ten seconds.
        QTRY_COMPARE_WITH_TIMEOUT(counts.count(), 1, 10000);
        QCOMPARE(service->launchCount(u"notes"_qs), 1);
    }

    // Two processes counting launches of one app at once: every launch counts.
    void launchesFromTwoProcessesAllCount()
    {
        const int kEach = 100;
        std::vector<std::unique_ptr<QProcess>> launchers;
        for (int i = 0; i < 2; ++i) {
            launchers.push_back(
                startHelper({u"launch"_qs, m_folder->path(), u"notes"_qs, QString::number(kEach)}));
            // A child prints "ready" once its store is open, then blocks until it gets a line.
            // Both must have reached that point before either gets "go", or the first could finish
            // before the second starts.
            QCOMPARE(readLine(*launchers.back()), QByteArray("ready"));
        }
        for (auto& launcher : launchers)
            launcher->write("go\n");
        for (auto& launcher : launchers) {
            QVERIFY(launcher->waitForFinished(300000));
            QCOMPARE(launcher->exitCode(), 0);
        }
        // A launch counted on top of an outdated value would overwrite the other process's, and
        // the sum would fall short of 200.
        QCOMPARE(makeService()->launchCount(u"notes"_qs), 2 * kEach);
    }

    // Whoever makes the services decides the store's folder; left to them, the environment
    // wins over the preference.
    void servicesChooseTheStoreFolder_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("preference");
        QTest::addColumn<QString>("expected");
        QTest::newRow("given") << u"given"_qs << u"env"_qs << u"pref"_qs << u"given"_qs;
        QTest::newRow("environment") << QString() << u"env"_qs << u"pref"_qs << u"env"_qs;
        QTest::newRow("preference") << QString() << QString() << u"pref"_qs << u"pref"_qs;
    }
    void servicesChooseTheStoreFolder()
    {
        QFETCH(QString, given);
        QFETCH(QString, environment);
        QFETCH(QString, preference);
        QFETCH(QString, expected);
        // An empty name has to stay empty, meaning "not given". Passed to filePath() it would
        // become the path of the temporary folder itself and count as a choice.
        const auto in = [&](const QString& name) {
            return name.isEmpty() ? QString() : m_folder->filePath(name);
        };
        const QString settings = m_folder->filePath(u"settings.ini"_qs);
        // The temporary store is gone after this statement, before AppServices opens the same
        // settings file.
        PreferenceStore(settings).setCloudStoreDirectory(in(preference));
        const QByteArray saved = qgetenv("OLVANE_CLOUD_DIR");
        qputenv("OLVANE_CLOUD_DIR", in(environment).toLocal8Bit());
        // The folder must be settled during construction, since the variable has its old value
        // again by the time the directory is asked for.
        const AppServices services({.settingsFile = settings, .storeDirectory = in(given)});
        qputenv("OLVANE_CLOUD_DIR", saved);
        // Compared only after the variable is restored: a failing QCOMPARE returns at once and
        // would leave the changed environment to later tests.
        QCOMPARE(services.cloudSync().store().directory(), in(expected));
    }

    // The favourites page says where they are: the folder the user chose, or this computer.
    void syncedFolderIsShownFromHome_data()
    {
        // An empty shown text stands for the application's own folder, that is, for favourites
        // kept on this computer.
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the app's own folder")
            << u"/home/ana/.local/share/OlvaneApps"_qs << QString();
        // The trailing slash must not make the application's own folder look like one the user
        // chose.
        QTest::newRow("the same, written otherwise")
            << u"/home/ana/.local/share/OlvaneApps/"_qs << QString();
        QTest::newRow("a folder under home")
            << u"/home/ana/Nextcloud/OlvaneApps"_qs << u"~/Nextcloud/OlvaneApps"_qs;
        QTest::newRow("a folder elsewhere") << u"/mnt/sync/olvane"_qs << u"/mnt/sync/olvane"_qs;
        // /home/anabel begins with the characters of /home/ana. Matching plain text would shorten
        // it, so the match has to end at a folder boundary.
        QTest::newRow("a sibling of home is not under it")
            << u"/home/anabel/Sync"_qs << u"/home/anabel/Sync"_qs;
    }
    void syncedFolderIsShownFromHome()
    {
        QFETCH(QString, store);
        QFETCH(QString, shown);
        // The application's own folder and the home folder are passed in, so the result does not
        // depend on the machine that runs the test.
        QCOMPARE(CloudSyncService::syncedFolderOf(store, u"/home/ana/.local/share/OlvaneApps"_qs,
                                                  u"/home/ana"_qs),
                 shown);
    }
};

// A QCoreApplication is enough: it gives the event loop that the waits on signals need, without a
// display.
QTEST_GUILESS_MAIN(TestCloudSyncService)
#include "tst_cloudsyncservice.moc"
