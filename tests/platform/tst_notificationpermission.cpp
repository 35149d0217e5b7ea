/*
 * Asks for notification permission against a D-Bus session that is unreachable, empty, silent or
 * answering, and checks the single yes or no that comes back. The environment is pointed at a dead
 * bus before any test runs, so tests needing a live one start a private daemon, put a helper
 * process on it as server and connect by its address. The requests go through one function that
 * insists on an asynchronous, unrepeated answer. Cleanup then stops the daemon.
 */
#include "helperprocess.h"
#include "platform/recordingnotificationpermission.h"
#include "state/appservices.h"

#include <QDBusConnection>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Waits for the answer of one request; nothing must come within the call itself.
std::optional<bool> ask(NotificationPermission& permission)
{
    // The callback writes to locals of this function, so the context dies with the call and with
    // it the right to answer a request that timed out.
    QObject context;
    std::optional<bool> answer;
    int answers = 0;
    permission.request(&context, [&](bool granted) {
        answer = granted;
        ++answers;
    });
    // QVERIFY returns without a value and so cannot be used in this function; qFatal ends the
    // whole test program instead.
    if (answer)
        qFatal("answered inside the request");
    // No answer stays distinct from a refusal: an empty optional equals neither true nor false, so
    // a caller expecting false fails on a timeout.
    if (!QTest::qWaitFor([&] { return answers > 0; }, 30000))
        return std::nullopt;
    QTest::qWait(50); // a second answer would be a bug
    if (answers > 1)
        qFatal("answered twice");
    return answer;
}

} // namespace

class TestNotificationPermission : public QObject
{
    Q_OBJECT

    // A private bus of our own, which the tests fill with servers or leave empty.
    std::unique_ptr<QTemporaryDir> m_busFolder;
    // Null unless a test called startBus, which is what cleanup checks.
    std::unique_ptr<QProcess> m_bus;
    QString m_busAddress;

    void startBus()
    {
        m_busFolder = std::make_unique<QTemporaryDir>();
        const QString config = m_busFolder->filePath(u"bus.conf"_qs);
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig><type>session</type><listen>unix:path=" +
            m_busFolder->filePath(u"socket"_qs).toUtf8() +
            "</listen><policy context=\"default\"><allow send_destination=\"*\" "
            "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/>"
            "</policy></busconfig>\n");
        // Closing flushes the buffered text; the daemon started next would otherwise read an
        // incomplete configuration.
        file.close();
        m_bus = std::make_unique<QProcess>();
        // Without forking, the daemon stays the process that m_bus can kill. It prints its address
        // on standard output, where the next read picks it up.
        m_bus->start(u"dbus-daemon"_qs,
                     {u"--config-file="_qs + config, u"--nofork"_qs, u"--print-address=1"_qs});
        QVERIFY(m_bus->waitForStarted());
        m_busAddress = QString::fromUtf8(readLine(*m_bus));
        QVERIFY(!m_busAddress.isEmpty());
    }

    // The bus address goes into the helper's environment only, as this process keeps its dead one.
    // Returning after "ready" keeps the next request from racing the server's start. The caller
    // must hold the result, since destroying a QProcess kills its process.
    std::unique_ptr<QProcess> startServer(const QString& mode)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_qs, m_busAddress);
        auto server = startHelper({mode}, environment);
        if (readLine(*server) != "ready")
            qFatal("the notification server did not start");
        return server;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The session bus is chosen once per process: this one points nowhere.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/olvane-test-bus");
    }
    // Runs after each data row, even a failed one, so no daemon outlives its test.
    void cleanup()
    {
        if (m_bus) {
            m_bus->kill();
            m_bus->waitForFinished();
            m_bus.reset();
        }
    }

    void refusedWhenTheSessionBusPointsNowhere()
    {
        const AppServices services; // the application's own
        QCOMPARE(ask(services.notificationPermission()), false);
        DBusNotificationPermission permission;
        QCOMPARE(ask(permission), false);
    }

    void answerFollowsTheServer_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("granted");
        QTest::newRow("server answers") << u"notification-server"_qs << true;
        QTest::newRow("no server") << QString() << false;
        QTest::newRow("server never answers") << u"silent-notification-server"_qs << false;
    }
    void answerFollowsTheServer()
    {
        QFETCH(QString, server);
        QFETCH(bool, granted);
        if (QStandardPaths::findExecutable(u"dbus-daemon"_qs).isEmpty())
            QSKIP("dbus-daemon is not installed");
        startBus();
        std::unique_ptr<QProcess> serverProcess;
        if (!server.isEmpty())
            serverProcess = startServer(server);
        // Qt keeps connections by name and hands back an existing one for a known name. A name per
        // row, such as "test-no server", avoids getting a connection to an earlier row's daemon.
        const QString name = u"test-"_qs + QString::fromLatin1(QTest::currentDataTag());
        QDBusConnection connection = QDBusConnection::connectToBus(m_busAddress, name);
        QVERIFY(connection.isConnected());
        // Half a second is far below the 30 seconds that ask waits, so the silent server row ends
        // in a refusal and not in an empty answer.
        DBusNotificationPermission permission(connection, 500ms);
        QCOMPARE(ask(permission), granted);
        QDBusConnection::disconnectFromBus(name);
        if (serverProcess) {
            serverProcess->kill();
            serverProcess->waitForFinished();
        }
    }

    void noAnswerOnceTheAskerIsGone()
    {
        DBusNotificationPermission permission;
        int answers = 0;
        {
            // The context is gone before the event loop runs again, so the wait below gives a late
            // answer its chance to show up.
            QObject context;
            permission.request(&context, [&](bool) { ++answers; });
        }
        QTest::qWait(100);
        QCOMPARE(answers, 0);
    }

    void recordingDoubleCountsAndAnswers()
    {
        auto recording = std::make_unique<RecordingNotificationPermission>();
        // Ownership moves to the services on the next line; this pointer stays usable as long as
        // they live.
        RecordingNotificationPermission* permission = recording.get();
        const AppServices services({.notificationPermission = std::move(recording)});

        QObject context;
        std::optional<bool> answer;
        services.notificationPermission().request(&context,
                                                  [&](bool granted) { answer = granted; });
        QCOMPARE(permission->requestCount, 1);
        QCOMPARE(permission->pendingCount(), 1);
        QVERIFY(!answer);
        // The answer is checked right after this call, with no event loop in between, so respond
        // must deliver it directly.
        permission->respond(false);
        QCOMPARE(answer, false);

        permission->automaticAnswer = true;
        QCOMPARE(ask(*permission), true);
        QCOMPARE(permission->requestCount, 2);
    }
};

QTEST_GUILESS_MAIN(TestNotificationPermission)
#include "tst_notificationpermission.moc"
