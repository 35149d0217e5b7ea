#include "eventloopprobe.h"
#include "filesizelimit.h"
#include "isolatedprofile.h"
#include "services/cloudsyncservice.h"
#include "services/noveltytracker.h"
#include "smallfilesystem.h"
#include "state/portfolioviewmodel.h"
#include "state/preferencestore.h"
#include "testservices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLockFile>
#include <QProcess>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

constexpr auto kStall = 1500ms;

const QByteArray kGarbage("\x00\x13\xff{\"favoriteIDs\": [\"at", 20);

QJsonObject fileContent(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Overwrites in place, as a crashed editor or a confused sync tool would.
void scribble(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QSet<QString> set(const QStringList& list)
{
    return QSet<QString>(list.cbegin(), list.cend());
}

QSet<QString> storedFavourites(const QString& path)
{
    QStringList ids;
    for (const QJsonValue& value : fileContent(path).value(u"favoriteIDs"_qs).toArray())
        ids << value.toString();
    return set(ids);
}

qint64 storedLaunches(const QString& path, const QString& slug)
{
    return fileContent(path).value(u"launchCounts"_qs).toObject().value(slug).toInteger(-1);
}

} // namespace

class TestStoreFaults : public QObject
{
    Q_OBJECT

    IsolatedProfile m_profile;
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<TestServices> m_test;

    CloudSyncService& cloudSync() const { return m_test->services().cloudSync(); }

    QString cloudFolder() const { return m_root->filePath(u"cloud"_qs); }
    QString storeFile() const { return cloudFolder() + u'/' + KeyValueStore::fileName(); }
    QString lockFile() const
    {
        return cloudFolder() + u"/."_qs + KeyValueStore::fileName() + u".lock"_qs;
    }
    QStringList keptAside() const
    {
        return QDir(cloudFolder())
            .entryList({KeyValueStore::fileName() + u".corrupt-*"_qs}, QDir::Files);
    }

    // A store holding two favourites, two launches of atlas and a name, then a window over it.
    std::unique_ptr<PortfolioViewModel> populatedState()
    {
        m_test =
            std::make_unique<TestServices>(AppServices::Parts{.storeDirectory = cloudFolder()});
        auto state = std::make_unique<PortfolioViewModel>(m_test->services());
        state->toggleFavorite(u"atlas"_qs);
        state->toggleFavorite(u"carnet"_qs);
        cloudSync().recordLaunch(u"atlas"_qs);
        cloudSync().recordLaunch(u"atlas"_qs);
        return state;
    }

    // What the user had before the fault, in the window and on disk.
    void verifyNothingLost(const PortfolioViewModel& state, const QSet<QString>& extra = {})
    {
        const QSet<QString> favourites = QSet<QString>{u"atlas"_qs, u"carnet"_qs} + extra;
        QCOMPARE(state.favoriteIDs(), favourites);
        QCOMPARE(storedFavourites(storeFile()), favourites);
        QVERIFY(storedLaunches(storeFile(), u"atlas"_qs) >= 2);
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(cloudFolder()));
    }
    void cleanup() { m_test.reset(); }

    void storeFileTurnsToGarbage_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("then a favourite is added") << u"favourite"_qs;
        QTest::newRow("then an app is launched") << u"launch"_qs;
        QTest::newRow("then the name changes") << u"name"_qs;
    }

    // The file goes bad under a running window. What the window knew is written again at the
    // next change; the bad file is kept aside as it was.
    void storeFileTurnsToGarbage()
    {
        QFETCH(QString, action);
        auto state = populatedState();
        scribble(storeFile(), kGarbage);
        QTest::qWait(100); // the store notices the change and cannot read it
        QCOMPARE(state->favoriteIDs(), (QSet<QString>{u"atlas"_qs, u"carnet"_qs}));

        EventLoopProbe probe;
        QSet<QString> extra;
        if (action == u"favourite") {
            state->toggleFavorite(u"bulles"_qs);
            extra.insert(u"bulles"_qs);
        } else if (action == u"launch") {
            cloudSync().recordLaunch(u"carnet"_qs);
            QCOMPARE(storedLaunches(storeFile(), u"carnet"_qs), 1);
        } else {
            state->setUserName(u"Zoé"_qs);
            QCOMPARE(fileContent(storeFile()).value(u"userName"_qs).toString(), u"Zoé"_qs);
        }
        QVERIFY(probe.longestGap() < kStall);

        verifyNothingLost(*state, extra);
        QCOMPARE(storedLaunches(storeFile(), u"atlas"_qs), 2);
        QCOMPARE(keptAside().size(), 1);
        QCOMPARE(fileBytes(cloudFolder() + u'/' + keptAside().first()), kGarbage);
    }

    void storeFolderRefusesWrites_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("knownItems");
        // A file larger than Qt's write buffer goes to the disk in one write, which a full disk
        // cuts short without an error: only the count of bytes written tells.
        for (const int known : {0, 800}) {
            const char* size = known ? "large store" : "small store";
            QTest::addRow("read-only file system, %s", size) << u"read-only"_qs << known;
            QTest::addRow("full file system, %s", size) << u"full"_qs << known;
            QTest::addRow("file size limit, %s", size) << u"file size limit"_qs << known;
        }
    }

    // Changes made while the folder refuses writes stay in the window and reach the file once
    // it can be written again; the file meanwhile keeps its last good content.
    void storeFolderRefusesWrites()
    {
        QFETCH(QString, fault);
        QFETCH(int, knownItems);
        std::unique_ptr<SmallFileSystem> fileSystem;
        if (fault != u"file size limit") {
            fileSystem = std::make_unique<SmallFileSystem>(cloudFolder(), 256 * 1024);
            if (!fileSystem->isMounted())
                QSKIP(qPrintable(u"no small file system here (%1); the file size limit row "
                                 "covers refused writes"_qs.arg(fileSystem->why())));
        }
        auto state = populatedState();
        if (knownItems > 0) {
            // The novelty record of a catalogue of a few hundred apps.
            QStringList catalogue;
            for (int i = 0; i < knownItems; ++i)
                catalogue << u"application-%1"_qs.arg(i);
            m_test->services().novelty().observe(catalogue);
        }
        const QByteArray before = fileBytes(storeFile());
        QVERIFY(!before.isEmpty());
        QVERIFY(knownItems == 0 || before.size() > 16 * 1024);

        const QString filler = cloudFolder() + u"/filler"_qs;
        std::unique_ptr<FileSizeLimit> limit;
        if (fault == u"read-only") {
            QVERIFY(fileSystem->setReadOnly(true));
        } else if (fault == u"full") {
            // Full; for the large file, then room for half of it: the write stops midway.
            QFile file(filler);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(4096, 'x');
            while (file.write(block) == block.size()) {
            }
            if (knownItems > 0)
                QVERIFY(file.resize(file.size() - before.size() / 2));
        } else {
            limit = std::make_unique<FileSizeLimit>(rlim_t(before.size()) / 2);
        }

        KeyValueStore& store = cloudSync().store();
        QSignalSpy told(&store, &KeyValueStore::problemOccurred);
        EventLoopProbe probe;
        state->toggleFavorite(u"bulles"_qs);
        cloudSync().recordLaunch(u"atlas"_qs);
        QVERIFY(probe.longestGap() < kStall);
        QCOMPARE(state->favoriteIDs(), (QSet<QString>{u"atlas"_qs, u"carnet"_qs, u"bulles"_qs}));
        QCOMPARE(cloudSync().launchCount(u"atlas"_qs), 3);
        QTest::qWait(500); // retries meanwhile
        QCOMPARE(fileBytes(storeFile()), before);
        // Not pretended saved: pending, and said once whatever the number of attempts.
        QVERIFY(store.hasPendingChanges());
        QCOMPARE(store.problem(), KeyValueStore::Problem::notWritable);
        QCOMPARE(told.count(), 1);

        if (fault == u"read-only")
            QVERIFY(fileSystem->setReadOnly(false));
        else if (fault == u"full")
            QVERIFY(QFile::remove(filler));
        else
            limit.reset();
        // Written by the store's own retry, without another change.
        QTRY_VERIFY_WITH_TIMEOUT(!store.hasPendingChanges(), 10000);
        QCOMPARE(store.problem(), KeyValueStore::Problem::none);
        verifyNothingLost(*state, {u"bulles"_qs});
        QCOMPARE(storedLaunches(storeFile(), u"atlas"_qs), 3);
        QVERIFY(keptAside().isEmpty());
    }

    void lockLeftByOthers_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<bool>("copiedWithItsTime");
        // A sync tool brought the lock along from a machine where a write was under way.
        QTest::newRow("another machine, just copied") << u"elsewhere"_qs << false;
        QTest::newRow("another machine, an old copy") << u"elsewhere"_qs << true;
        QTest::newRow("a process of this machine that is gone") << u"gone"_qs << false;
        // A live writer here that takes long: waited for, never taken over.
        QTest::newRow("a live writer here") << u"live"_qs << false;
    }

    // A star click while someone else's lock is in the way neither freezes the window nor stays
    // in memory: the change is written once the lock is released or recognised as abandoned.
    void lockLeftByOthers()
    {
        QFETCH(QString, holder);
        QFETCH(bool, copiedWithItsTime);
        auto state = populatedState();

        QLockFile live(lockFile());
        if (holder == u"live") {
            QVERIFY(live.tryLock(0));
        } else {
            qint64 pid = 4242;
            QString host = u"atelier-de-lea"_qs;
            if (holder == u"gone") {
                QProcess finished;
                finished.start(u"true"_qs, QStringList());
                QVERIFY(finished.waitForStarted());
                pid = finished.processId(); // 0 once it ended
                QVERIFY(finished.waitForFinished());
                host = QSysInfo::machineHostName();
            }
            QFile lock(lockFile());
            QVERIFY(lock.open(QIODevice::WriteOnly));
            lock.write(u"%1\nolvane-apps\n%2\n"_qs.arg(pid).arg(host).toUtf8());
            QVERIFY(lock.flush());
            if (copiedWithItsTime)
                QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                         QFileDevice::FileModificationTime));
            lock.close();
        }

        EventLoopProbe probe;
        state->toggleFavorite(u"bulles"_qs);
        cloudSync().recordLaunch(u"atlas"_qs);
        QVERIFY2(probe.longestGap() < kStall,
                 qPrintable(u"stalled %1 ms"_qs.arg(probe.longestGap().count())));
        QCOMPARE(state->favoriteIDs(), (QSet<QString>{u"atlas"_qs, u"carnet"_qs, u"bulles"_qs}));

        // Meanwhile the sync tool brings the other machine's file: a favourite and a launch more.
        QJsonObject theirs = fileContent(storeFile());
        QJsonArray ids = theirs.value(u"favoriteIDs"_qs).toArray();
        ids.append(u"dune"_qs);
        theirs.insert(u"favoriteIDs"_qs, ids);
        QJsonObject counts = theirs.value(u"launchCounts"_qs).toObject();
        counts.insert(u"atlas"_qs, counts.value(u"atlas"_qs).toInteger() + 1);
        theirs.insert(u"launchCounts"_qs, counts);
        QSaveFile delivered(storeFile());
        QVERIFY(delivered.open(QIODevice::WriteOnly));
        delivered.write(QJsonDocument(theirs).toJson());
        QVERIFY(delivered.commit());

        if (holder == u"live") {
            QTest::qWait(300); // retries meanwhile leave the live lock alone
            QVERIFY(!storedFavourites(storeFile()).contains(u"bulles"_qs));
            live.unlock();
        }
        // Without another click: retried until written, over what the other machine wrote.
        QTRY_VERIFY_WITH_TIMEOUT(!cloudSync().store().hasPendingChanges(), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(storedLaunches(storeFile(), u"atlas"_qs), 4, 5000);
        QTRY_COMPARE(state->favoriteIDs().size(), 4);
        verifyNothingLost(*state, {u"bulles"_qs, u"dune"_qs});
        QVERIFY(!QFile::exists(lockFile()));
    }

    void preferencesFileTurnsToGarbage_data()
    {
        QTest::addColumn<bool>("shared");
        QTest::newRow("a file of its own") << false;
        // Qt files these under its test-mode folder and, with no organisation name set here,
        // reports every read of them as an access error.
        QTest::newRow("the app's preferences") << true;
    }

    void preferencesFileTurnsToGarbage()
    {
        QFETCH(bool, shared);
        std::unique_ptr<PreferenceStore> own;
        std::unique_ptr<AppServices> application;
        if (shared)
            application = std::make_unique<AppServices>();
        else
            own = std::make_unique<PreferenceStore>(m_root->filePath(u"prefs.conf"_qs));
        PreferenceStore& store = shared ? application->preferences() : *own;
        const QString path = store.fileName();
        const auto cleanup = qScopeGuard([&] {
            if (!shared)
                return;
            const QFileInfo file(path);
            for (const QString& name : file.dir().entryList({file.fileName() + u"*"_qs}))
                QFile::remove(file.dir().filePath(name));
        });
        store.setUserName(u"Zoé"_qs);
        store.setBackgroundTintName(u"teal"_qs);
        store.setHasSeenOnboarding(true);
        scribble(path, kGarbage);
        QTest::qWait(100);

        store.setEnableNotifications(true);
        PreferenceStore reader(path);
        QCOMPARE(reader.userName(), u"Zoé"_qs);
        QCOMPARE(reader.backgroundTintName(), u"teal"_qs);
        QVERIFY(reader.hasSeenOnboarding());
        QVERIFY(reader.enableNotifications());
    }

    void preferencesFolderRefusesWrites()
    {
        const QString folder = m_root->filePath(u"config"_qs);
        QVERIFY(QDir().mkpath(folder));
        SmallFileSystem fileSystem(folder, 64 * 1024);
        if (!fileSystem.isMounted())
            QSKIP(qPrintable(fileSystem.why()));
        const QString path = folder + u"/prefs.conf"_qs;
        PreferenceStore store(path);
        store.setUserName(u"Zoé"_qs);
        QVERIFY(fileSystem.setReadOnly(true));

        EventLoopProbe probe;
        store.setBackgroundTintName(u"teal"_qs);
        QVERIFY(probe.longestGap() < kStall);
        QCOMPARE(store.userName(), u"Zoé"_qs);
        QCOMPARE(store.backgroundTintName(), u"teal"_qs);

        QVERIFY(fileSystem.setReadOnly(false));
        store.setEnableNotifications(true);
        PreferenceStore reader(path);
        QCOMPARE(reader.userName(), u"Zoé"_qs);
        QCOMPARE(reader.backgroundTintName(), u"teal"_qs);
        QVERIFY(reader.enableNotifications());
    }
};

QTEST_GUILESS_MAIN(TestStoreFaults)
#include "tst_storefaults.moc"
