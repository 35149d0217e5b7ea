// One instance per user, between real processes of the application (tests/platform has the
// socket's own rules).

#include "isolatedprofile.h"
#include "platform/singleinstance.h"
#include "ui/windowmanager.h"

#include <QProcess>
#include <QtTest>

// Runs the real application binary as several processes and follows the first one through its log.
// Later processes, or the test itself through SingleInstance, send requests to that first
// instance; the window counts and refusals it logs show what it did with them. Since everything is
// asynchronous, each check waits for a given text before it draws a conclusion, and the first
// process must have logged its first window before anything is sent.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secondProcessOpensAWindowInTheFirst();
    void laterLaunchBringsTheFirstForward_data();
    void laterLaunchBringsTheFirstForward();
};

void TestSingleInstance::secondProcessOpensAWindowInTheFirst()
{
    IsolatedProfile profile;
    // Copied after the profile is made, so that changes it makes to this process's environment
    // reach the children too.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The checks below read the window messages in the log, so this category's info level has to
    // be on.
    environment.insert(u"QT_LOGGING_RULES"_qs, u"olvane.windows.info=true"_qs);
    environment.insert(u"XDG_CONFIG_HOME"_qs, profile.path() + u"/config"_qs);

    QProcess first;
    first.setProcessEnvironment(environment);
    // Qt may log to standard error; merging the channels lets one readAll see everything.
    first.setProcessChannelMode(QProcess::MergedChannels);
    first.start(QStringLiteral(OLVANE_APP_BINARY), {u"--demo"_qs});
    QVERIFY(first.waitForStarted());
    QString output;
    // Reads in slices of at most 200 ms until the text turns up or 20 seconds have passed. The
    // output is kept from the start of the process, so a text logged earlier matches at once.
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
    // The count rises in the first process's log, which shows that the window opened there and not
    // in the second.
    QVERIFY2(waitFor(u"open: 2"_qs), qPrintable(output));

    // An unknown request opens nothing.
    QProcess third;
    third.setProcessEnvironment(environment);
    third.start(QStringLiteral(OLVANE_APP_BINARY), {u"olvaneapps://format-disk"_qs});
    QVERIFY(third.waitForFinished(20000));
    // Waiting for the refusal comes first: only once the request has been handled does the absence
    // of "open: 3" prove anything.
    QVERIFY2(waitFor(u"request refused"_qs), qPrintable(output));
    QVERIFY(!output.contains(u"open: 3"_qs));

    // A flood over several connections opens no more than the cap allows.
    const QStringList many(SingleInstance::maxRequests, u"olvaneapps://new"_qs);
    // Each waits while the windows of the one before open: a while on a loaded machine.
    const auto patient = std::chrono::seconds(60);
    // Each pass makes its own SingleInstance and so its own connection, with as many requests as
    // maxRequests, three times that in all. A limit kept per connection would not stop this.
    for (int connection = 0; connection < 3; ++connection)
        QVERIFY(SingleInstance().sendToRunning(many, patient));
    QVERIFY(SingleInstance().sendToRunning({u"olvaneapps://end-of-flood"_qs}, patient));
    // The unknown request, sent last, is refused after every other one was handled.
    QElapsedTimer clock;
    clock.start();
    // One refusal is already in the output, from the third process, so waitFor would return at
    // once. The loop counts to two instead, the second being the end of the flood.
    while (output.count(u"request refused"_qs) < 2 && clock.elapsed() < 20000) {
        first.waitForReadyRead(200);
        output += QString::fromUtf8(first.readAll());
    }
    QVERIFY2(output.count(u"request refused"_qs) == 2, qPrintable(output));
    // The refusal must give the cap itself as the number of open windows: the flood filled it and
    // went no further.
    QVERIFY2(
        output.contains(u"new window refused; open: %1"_qs.arg(WindowManager::maxRequestedWindows)),
        qPrintable(output));
    QVERIFY2(!output.contains(u"open: %1"_qs.arg(WindowManager::maxRequestedWindows + 1)),
             qPrintable(output));

    // The first instance keeps running until told to stop; it gets five seconds to leave before it
    // is killed.
    first.terminate();
    if (!first.waitForFinished(5000))
        first.kill();
}

// A later plain launch, of the same site or another, leaves at once and brings the running
// instance's window forward; the socket stays the running instance's.
void TestSingleInstance::laterLaunchBringsTheFirstForward_data()
{
    // The first instance runs with --demo, so the plain row is a launch with other arguments and
    // the demo row one with the same.
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("plain") << QStringList();
    QTest::newRow("demo") << QStringList{u"--demo"_qs};
}

void TestSingleInstance::laterLaunchBringsTheFirstForward()
{
    QFETCH(QStringList, arguments);
    IsolatedProfile profile;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_LOGGING_RULES"_qs, u"olvane.windows.info=true"_qs);

    QProcess first;
    first.setProcessEnvironment(environment);
    first.setProcessChannelMode(QProcess::MergedChannels);
    first.start(QStringLiteral(OLVANE_APP_BINARY), {u"--demo"_qs});
    QVERIFY(first.waitForStarted());
    // Runs on every way out, a failed check included, so that no instance is left to answer the
    // next row's launch. Declared after the process, it acts before the process object is
    // destroyed.
    const auto ending = qScopeGuard([&first] {
        first.terminate();
        if (!first.waitForFinished(5000))
            first.kill();
    });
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

    QProcess later;
    later.setProcessEnvironment(environment);
    later.setProcessChannelMode(QProcess::MergedChannels);
    later.start(QStringLiteral(OLVANE_APP_BINARY), arguments);
    // The result is kept instead of checked at once, so that a process which did not leave can
    // first be killed and waited for, and its output then shown with the failure.
    const bool left = later.waitForFinished(20000);
    if (!left) {
        later.kill();
        later.waitForFinished();
    }
    QVERIFY2(left, later.readAll().constData());
    QCOMPARE(later.exitCode(), 0);
    // The count is still 1: the later launch raised the existing window and opened none.
    QVERIFY2(waitFor(u"main window brought forward; open: 1"_qs), qPrintable(output));

    // The running instance still hears the next request.
    QVERIFY(SingleInstance().sendToRunning({u"olvaneapps://new"_qs}));
    // Going from 1 to 2 in the first process's log shows that the later launch neither took over
    // the socket nor removed it on leaving.
    QVERIFY2(waitFor(u"open: 2"_qs), qPrintable(output));
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
