// One instance per user, between real processes: the running one keeps its socket whoever starts
// next, a dead one's socket is taken over, and of processes starting together one runs.

#include "helperprocess.h"
#include "platform/singleinstance.h"

#include <QDateTime>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;

class TestSingleInstanceProcesses : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString socketPath(const QString& name) const { return m_dir.filePath(name); }

    // A helper started as an instance of the socket, once it told how it started.
    static std::unique_ptr<QProcess> startInstance(const QString& socket,
                                                   const QByteArray& expected,
                                                   const QStringList& requests = {})
    {
        auto process = startHelper(QStringList{u"instance"_qs, socket} + requests);
        const QByteArray outcome = readLine(*process);
        if (outcome != expected)
            qWarning("instance: %s, expected %s", outcome.constData(), expected.constData());
        return process;
    }

    static bool endInstance(QProcess& process)
    {
        process.terminate();
        return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

private Q_SLOTS:
    void requestsReachTheRunningInstanceInOrder()
    {
        const QString path = socketPath(u"order.socket"_qs);
        const auto running = startInstance(path, "listening");
        QVERIFY(
            SingleInstance(path).sendToRunning({u"olvaneapps://new"_qs, u"olvaneapps://new/"_qs}));
        QCOMPARE(readLine(*running), QByteArray("request olvaneapps://new"));
        QCOMPARE(readLine(*running), QByteArray("request olvaneapps://new/"));

        // The socket is private to the user.
        const QFile::Permissions permissions = QFile::permissions(path);
        QVERIFY(!(permissions &
                  (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup)));
        QVERIFY(endInstance(*running));
    }

    void noRunningInstance()
    {
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!SingleInstance(socketPath(u"nobody.socket"_qs))
                     .sendToRunning({u"olvaneapps://new"_qs}));
        QVERIFY(clock.elapsed() < 2000);
    }

    void oversizedMessageIsDropped()
    {
        const QString path = socketPath(u"oversized.socket"_qs);
        const auto running = startInstance(path, "listening");
        QLocalSocket socket;
        socket.connectToServer(path);
        QVERIFY(socket.waitForConnected(2000));
        socket.write(QByteArray(SingleInstance::maxMessageBytes + 10, 'x') +
                     "\nolvaneapps://oversized\n\n");
        socket.waitForBytesWritten(2000);
        // Cut off without an answer.
        QVERIFY(!socket.waitForReadyRead(5000) || !socket.canReadLine());

        // Still answering afterwards, and nothing of the oversized message came through.
        QVERIFY(SingleInstance(path).sendToRunning({u"olvaneapps://after"_qs}));
        QCOMPARE(readLine(*running), QByteArray("request olvaneapps://after"));
        QVERIFY(endInstance(*running));
    }

    // A later launch, plain or with a request, hands it to the running instance and leaves; the
    // socket stays the running one's. A lock held that long that it looks old stays held.
    void laterLaunchHandsOver_data()
    {
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<bool>("oldLock");
        QTest::addColumn<QByteArray>("received");
        QTest::newRow("plain") << QStringList() << false << QByteArray("activate");
        QTest::newRow("a request") << QStringList{u"olvaneapps://new"_qs} << false
                                   << QByteArray("request olvaneapps://new");
        QTest::newRow("an old lock") << QStringList() << true << QByteArray("activate");
    }

    void laterLaunchHandsOver()
    {
        QFETCH(QStringList, requests);
        QFETCH(bool, oldLock);
        QFETCH(QByteArray, received);
        const QString path = socketPath(u"later.socket"_qs);
        const auto running = startInstance(path, "listening");
        if (oldLock) {
            QFile lock(path + u".lock"_qs);
            QVERIFY(lock.open(QIODevice::ReadWrite));
            QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                     QFileDevice::FileModificationTime));
        }

        const HelperRun later = runHelper(QStringList{u"instance"_qs, path} + requests);
        QCOMPARE(later.exitCode, 0);
        QCOMPARE(later.out.trimmed(), QByteArray("handed over"));
        QCOMPARE(readLine(*running), received);

        // Gone, it left the socket to the running instance.
        QVERIFY(QFile::exists(path));
        QVERIFY(SingleInstance(path).sendToRunning({u"olvaneapps://still-first"_qs}));
        QCOMPARE(readLine(*running), QByteArray("request olvaneapps://still-first"));
        QVERIFY(endInstance(*running));
    }

    // A socket file nobody answers on, left by a killed instance (with its lock) or something
    // else in its place, is replaced.
    void deadInstanceIsReplaced_data()
    {
        QTest::addColumn<bool>("killed");
        QTest::newRow("a killed instance") << true;
        QTest::newRow("a file in its place") << false;
    }

    void deadInstanceIsReplaced()
    {
        QFETCH(bool, killed);
        const QString path = socketPath(killed ? u"killed.socket"_qs : u"file.socket"_qs);
        if (killed) {
            const auto dead = startInstance(path, "listening");
            dead->kill();
            QVERIFY(dead->waitForFinished(10000));
            QVERIFY(QFile::exists(path + u".lock"_qs));
        } else {
            QFile stale(path);
            QVERIFY(stale.open(QIODevice::WriteOnly));
        }
        QVERIFY(QFile::exists(path));

        const auto running = startInstance(path, "listening");
        QVERIFY(SingleInstance(path).sendToRunning({u"olvaneapps://new"_qs}));
        QCOMPARE(readLine(*running), QByteArray("request olvaneapps://new"));
        QVERIFY(endInstance(*running));
    }

    void stoppedInstanceLeavesTheSocketToTheNext()
    {
        const QString path = socketPath(u"stopped.socket"_qs);
        const auto first = startInstance(path, "listening");
        QVERIFY(endInstance(*first));
        QVERIFY(!QFile::exists(path));

        const auto next = startInstance(path, "listening");
        QVERIFY(SingleInstance(path).sendToRunning({u"olvaneapps://new"_qs}));
        QCOMPARE(readLine(*next), QByteArray("request olvaneapps://new"));
        QVERIFY(endInstance(*next));
    }

    // Its main thread busy a moment (a big catalogue arriving), the running instance is waited
    // for, never replaced.
    void busyInstanceIsWaitedFor()
    {
        const QString path = socketPath(u"busy.socket"_qs);
        const auto busy = startHelper({u"busy-instance"_qs, path, u"1500"_qs});
        QCOMPARE(readLine(*busy), QByteArray("listening"));

        const HelperRun later = runHelper({u"instance"_qs, path});
        QCOMPARE(later.out.trimmed(), QByteArray("handed over"));
        QCOMPARE(readLine(*busy), QByteArray("activate"));
        QVERIFY(endInstance(*busy));
    }

    // Whoever holds the lock is the running instance, starting (not listening yet) or with its
    // socket gone: a launch meanwhile never listens, and says that nobody answered.
    void heldLockIsNeverTakenOver()
    {
        const QString path = socketPath(u"held.socket"_qs);
        QLockFile held(path + u".lock"_qs);
        QVERIFY(held.tryLock(0));
        const auto later = startHelper({u"instance"_qs, path});
        const QByteArray outcome = readLine(*later);
        later->kill(); // when it listens after all
        later->waitForFinished();
        QCOMPARE(outcome, QByteArray("unanswered"));
        QVERIFY(!QFile::exists(path));
    }

    // Launched at the same moment, one becomes the running instance and the others hand over.
    void launchesAtOnceMakeOneInstance()
    {
        const QString path = socketPath(u"together.socket"_qs);
        constexpr int count = 4;
        std::vector<std::unique_ptr<QProcess>> launches;
        for (int i = 0; i < count; ++i) {
            launches.push_back(startHelper({u"instance-at-time"_qs, path}));
            QCOMPARE(readLine(*launches.back()), QByteArray("ready"));
        }
        const QByteArray startTime =
            QByteArray::number(QDateTime::currentMSecsSinceEpoch() + 300) + '\n';
        for (const auto& launch : launches)
            launch->write(startTime);

        QProcess* running = nullptr;
        int handedOver = 0;
        for (const auto& launch : launches) {
            const QByteArray outcome = readLine(*launch);
            if (outcome == "listening") {
                QVERIFY2(!running, "two instances listen");
                running = launch.get();
            } else {
                QCOMPARE(outcome, QByteArray("handed over"));
                QVERIFY(launch->waitForFinished(10000));
                ++handedOver;
            }
        }
        QVERIFY(running);
        QCOMPARE(handedOver, count - 1);
        for (int i = 0; i < handedOver; ++i)
            QCOMPARE(readLine(*running), QByteArray("activate"));
        QVERIFY(endInstance(*running));
    }
};

QTEST_GUILESS_MAIN(TestSingleInstanceProcesses)
#include "tst_singleinstanceprocesses.moc"
