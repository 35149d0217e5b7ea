// One instance per user: requests handed over a private local socket, in process and between
// two real processes of the application.

#include "isolatedprofile.h"
#include "platform/singleinstance.h"
#include "ui/windowmanager.h"

#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requestsReachTheRunningInstanceInOrder();
    void noRunningInstance();
    void oversizedMessageIsDropped();
    void staleSocketFileIsReplaced();
    void secondProcessOpensAWindowInTheFirst();

private:
    QString socketPath(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

void TestSingleInstance::requestsReachTheRunningInstanceInOrder()
{
    SingleInstance running(socketPath(u"a.socket"_qs));
    QVERIFY(running.listen());
    QSignalSpy received(&running, &SingleInstance::requestReceived);

    SingleInstance later(socketPath(u"a.socket"_qs));
    QVERIFY(later.sendToRunning({u"olvaneapps://new"_qs, u"olvaneapps://new/"_qs}));
    QTRY_COMPARE(received.size(), 2);
    QCOMPARE(received.at(0).at(0).toString(), u"olvaneapps://new"_qs);
    QCOMPARE(received.at(1).at(0).toString(), u"olvaneapps://new/"_qs);

    // The socket is private to the user.
    const QFile::Permissions permissions = QFile::permissions(socketPath(u"a.socket"_qs));
    QVERIFY(!(permissions &
              (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup)));
}

void TestSingleInstance::noRunningInstance()
{
    SingleInstance later(socketPath(u"nobody.socket"_qs));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!later.sendToRunning({u"olvaneapps://new"_qs}, 500));
    QVERIFY(clock.elapsed() < 2000);
}

void TestSingleInstance::oversizedMessageIsDropped()
{
    SingleInstance running(socketPath(u"b.socket"_qs));
    QVERIFY(running.listen());
    QSignalSpy received(&running, &SingleInstance::requestReceived);

    QLocalSocket socket;
    socket.connectToServer(socketPath(u"b.socket"_qs));
    QVERIFY(socket.waitForConnected(2000));
    socket.write(QByteArray(SingleInstance::maxMessageBytes + 10, 'x') + "\nolvaneapps://new\n");
    socket.waitForBytesWritten(2000);
    socket.disconnectFromServer();
    QTest::qWait(300);
    QCOMPARE(received.size(), 0);

    // Still answering afterwards.
    SingleInstance later(socketPath(u"b.socket"_qs));
    QVERIFY(later.sendToRunning({u"olvaneapps://new"_qs}));
    QTRY_COMPARE(received.size(), 1);
}

void TestSingleInstance::staleSocketFileIsReplaced()
{
    const QString path = socketPath(u"stale.socket"_qs);
    {
        QFile stale(path);
        QVERIFY(stale.open(QIODevice::WriteOnly));
    }
    SingleInstance running(path);
    QVERIFY(running.listen());
    QSignalSpy received(&running, &SingleInstance::requestReceived);
    QVERIFY(SingleInstance(path).sendToRunning({u"olvaneapps://new"_qs}));
    QTRY_COMPARE(received.size(), 1);
}

void TestSingleInstance::secondProcessOpensAWindowInTheFirst()
{
    IsolatedProfile profile;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_LOGGING_RULES"_qs, u"olvane.windows.info=true"_qs);
    environment.insert(u"XDG_CONFIG_HOME"_qs, profile.path() + u"/config"_qs);

    QProcess first;
    first.setProcessEnvironment(environment);
    first.setProcessChannelMode(QProcess::MergedChannels);
    first.start(QStringLiteral(OLVANE_APP_BINARY), {u"--demo"_qs});
    QVERIFY(first.waitForStarted());
    QString output;
    const auto waitFor = [&](const QString& text) {
        QElapsedTimer clock;
        clock.start();
        while (!output.contains(text) && clock.elapsed() < 20000) {
            first.waitForReadyRead(200);
            output += QString::fromUtf8(first.readAll());
        }
        return output.contains(text);
    };
    QVERIFY2(waitFor(u"open: 1"_qs), qPrintable(output));

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(OLVANE_APP_BINARY), {u"olvaneapps://new"_qs});
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(waitFor(u"open: 2"_qs), qPrintable(output));

    // An unknown request opens nothing.
    QProcess third;
    third.setProcessEnvironment(environment);
    third.start(QStringLiteral(OLVANE_APP_BINARY), {u"olvaneapps://format-disk"_qs});
    QVERIFY(third.waitForFinished(20000));
    QVERIFY2(waitFor(u"request refused"_qs), qPrintable(output));
    QVERIFY(!output.contains(u"open: 3"_qs));

    // A flood over several connections opens no more than the cap allows.
    const QStringList many(SingleInstance::maxRequests, u"olvaneapps://new"_qs);
    for (int connection = 0; connection < 3; ++connection)
        QVERIFY(SingleInstance().sendToRunning(many));
    QVERIFY(SingleInstance().sendToRunning({u"olvaneapps://end-of-flood"_qs}));
    // The unknown request, sent last, is refused after every other one was handled.
    QElapsedTimer clock;
    clock.start();
    while (output.count(u"request refused"_qs) < 2 && clock.elapsed() < 20000) {
        first.waitForReadyRead(200);
        output += QString::fromUtf8(first.readAll());
    }
    QVERIFY2(output.count(u"request refused"_qs) == 2, qPrintable(output));
    QVERIFY2(
        output.contains(u"new window refused; open: %1"_qs.arg(WindowManager::maxRequestedWindows)),
        qPrintable(output));
    QVERIFY2(!output.contains(u"open: %1"_qs.arg(WindowManager::maxRequestedWindows + 1)),
             qPrintable(output));

    first.terminate();
    if (!first.waitForFinished(5000))
        first.kill();
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
