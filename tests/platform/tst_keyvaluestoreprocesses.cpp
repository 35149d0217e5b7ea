#include "helperprocess.h"
#include "platform/keyvaluestore.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#include <sys/stat.h>

// Several processes on one store folder: killed writers, concurrent writers.
class TestKeyValueStoreProcesses : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_folder;

    QJsonObject readStoreFile()
    {
        QFile file(m_folder->filePath(KeyValueStore::fileName()));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        if (error.error != QJsonParseError::NoError || !document.isObject())
            qFatal("the store file does not parse: %s", qPrintable(error.errorString()));
        return document.object();
    }

private Q_SLOTS:
    void init() { m_folder = std::make_unique<QTemporaryDir>(); }

    // A writer killed at any point of its synchronisation loop leaves a file that parses and
    // holds every key it reported synchronised; the next writer takes over the stale lock.
    void killedWriterLosesNothingSynchronised()
    {
        const int kKills = 16;
        int killsDuringLoop = 0;
        int keysChecked = 0;
        for (int run = 0; run < kKills; ++run) {
            const QString prefix = u"run%1-key"_qs.arg(run);
            auto writer = startHelper({u"sync-loop"_qs, m_folder->path(), prefix});
            // Vary the point of the kill from run to run.
            const int target = 2 + (run * 7) % 13;
            int lastReported = -1;
            while (lastReported < target) {
                const QByteArray line = readLine(*writer);
                QVERIFY2(line.startsWith("synced "),
                         qPrintable(u"run %1: \"%2\", exit %3, %4"_qs.arg(run)
                                        .arg(QString::fromUtf8(line))
                                        .arg(writer->exitCode())
                                        .arg(QString::fromUtf8(writer->readAllStandardError()))));
                lastReported = line.mid(7).toInt();
            }
            // A varying pause moves the kill across the phases of the next synchronisation (one
            // takes a few milliseconds here): lock, read, write, rename.
            QThread::usleep((unsigned long)(run * 650) % 7000);
            writer->kill(); // SIGKILL
            QVERIFY(writer->waitForFinished(30000));
            if (writer->exitStatus() == QProcess::CrashExit)
                ++killsDuringLoop;
            // Lines written just before the kill still count as reported.
            for (const QByteArray& line : writer->readAllStandardOutput().split('\n'))
                if (line.startsWith("synced "))
                    lastReported = line.mid(7).toInt();

            const QJsonObject content = readStoreFile();
            for (int i = 0; i <= lastReported; ++i) {
                QVERIFY2(content.value(prefix + QString::number(i)) == QString::number(i),
                         qPrintable(u"run %1 lost key %2"_qs.arg(run).arg(i)));
                ++keysChecked;
            }
            // Every earlier run's keys are still there too.
            QVERIFY(content.contains(u"run0-key0"_qs));
        }
        QCOMPARE(killsDuringLoop, kKills);
        qInfo("%d writers killed, %d synchronised keys checked after the kills", killsDuringLoop,
              keysChecked);

        // The next writer takes over and clears what the killed ones left.
        KeyValueStore after(m_folder->path());
        after.setLockTimeout(std::chrono::seconds(10)); // an empty lock goes after a while
        after.setString(u"after"_qs, u"ok"_qs);
        QVERIFY(after.synchronize());
        QCOMPARE(QDir(m_folder->path())
                     .entryList({KeyValueStore::fileName() + u".*"_qs}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    void storePathThatIsNotAFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a FIFO") << u"fifo"_qs;
        QTest::newRow("a link to a FIFO") << u"link"_qs;
        QTest::newRow("a folder") << u"folder"_qs;
    }

    // Opening a FIFO for reading waits for a writer that never comes: start-up must not. The
    // path is left as it is, said once, and the store works in memory.
    void storePathThatIsNotAFile()
    {
        QFETCH(QString, kind);
        const QString path = m_folder->filePath(KeyValueStore::fileName());
        const QString fifo = kind == u"link" ? m_folder->filePath(u"elsewhere"_qs) : path;
        if (kind == u"folder") {
            QVERIFY(QDir().mkdir(path));
        } else {
            QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
            if (kind == u"link")
                QVERIFY(QFile::link(fifo, path));
        }

        auto child = startHelper({u"open-store"_qs, m_folder->path(), u"atlas"_qs});
        const bool ended = child->waitForFinished(30000); // a hang guard, not a speed check
        if (!ended) {
            child->kill();
            child->waitForFinished();
        }
        QVERIFY2(ended, "start-up hangs on the store path");
        QCOMPARE(child->exitStatus(), QProcess::NormalExit);
        QCOMPARE(child->exitCode(), 0);
        QCOMPARE(child->readAllStandardOutput().trimmed(), QByteArray("favourites: atlas"));
        const QByteArray err = child->readAllStandardError();
        QVERIFY2(err.count('\n') == 1 && err.contains(QFile::encodeName(path)), err.constData());
        const QFileInfo after(path);
        QVERIFY(kind == u"folder" ? after.isDir() : !after.isFile() && after.exists());
        QCOMPARE(QDir(m_folder->path())
                     .entryList({KeyValueStore::fileName() + u".corrupt-*"_qs},
                                QDir::AllEntries | QDir::System),
                 QStringList());
    }

    void quitSignalWritesPendingChanges_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QString>("change");
        QTest::newRow("SIGTERM, never synchronised") << int(SIGTERM) << u"unsynchronised"_qs;
        QTest::newRow("SIGINT, never synchronised") << int(SIGINT) << u"unsynchronised"_qs;
        // The lock held by a live writer when the star was clicked, released after the signal.
        QTest::newRow("SIGTERM, lock held") << int(SIGTERM) << u"lock held"_qs;
    }

    // A logout (SIGTERM) or Ctrl+C (SIGINT) ends the application cleanly, and what it had not
    // written yet reaches the file.
    void quitSignalWritesPendingChanges()
    {
        QFETCH(int, signalNumber);
        QFETCH(QString, change);
        QLockFile held(m_folder->filePath(u"."_qs + KeyValueStore::fileName() + u".lock"_qs));
        if (change == u"lock held")
            QVERIFY(held.tryLock(0));

        auto child = startHelper({u"quit-on-signal"_qs, m_folder->path(), change});
        QCOMPARE(readLine(*child), QByteArray("pending"));
        QCOMPARE(::kill(pid_t(child->processId()), signalNumber), 0);
        held.unlock();
        QVERIFY(child->waitForFinished(30000));
        QVERIFY2(child->exitStatus() == QProcess::NormalExit && child->exitCode() == 0,
                 child->readAllStandardError().constData());
        const QJsonObject content = readStoreFile();
        if (change == u"unsynchronised")
            QCOMPARE(content.value(u"userName"_qs), QJsonValue(u"Zoé"_qs));
        else
            QCOMPARE(content.value(u"favoriteIDs"_qs), QJsonValue(QJsonArray{u"atlas"_qs}));
    }

    // Two processes each add 300 favourites to one array at the same time, one locked
    // read-modify-write per favourite: none is lost.
    void concurrentTogglesKeepEveryFavourite()
    {
        const int kEach = 300;
        std::vector<std::unique_ptr<QProcess>> writers;
        for (const QString& prefix : {u"alpha-"_qs, u"beta-"_qs}) {
            writers.push_back(
                startHelper({u"toggle"_qs, m_folder->path(), prefix, QString::number(kEach)}));
            QCOMPARE(readLine(*writers.back()), QByteArray("ready"));
        }
        for (auto& writer : writers)
            writer->write("go\n");
        for (auto& writer : writers) {
            QVERIFY(writer->waitForFinished(300000));
            QVERIFY2(writer->exitStatus() == QProcess::NormalExit && writer->exitCode() == 0,
                     writer->readAllStandardError().constData());
        }

        const QJsonArray ids = readStoreFile().value(u"favoriteIDs"_qs).toArray();
        QSet<QString> distinct;
        for (const QJsonValue& id : ids)
            distinct.insert(id.toString());
        QCOMPARE(ids.size(), 2 * kEach);
        QCOMPARE(distinct.size(), 2 * kEach);
        for (int i = 0; i < kEach; ++i) {
            QVERIFY(distinct.contains(u"alpha-"_qs + QString::number(i)));
            QVERIFY(distinct.contains(u"beta-"_qs + QString::number(i)));
        }
        qInfo("2 processes, %d locked writes, %d favourites kept", 2 * kEach, int(distinct.size()));
    }
};

QTEST_GUILESS_MAIN(TestKeyValueStoreProcesses)
#include "tst_keyvaluestoreprocesses.moc"
