/*
 * Checks what the application hands to the desktop: addresses to open, mails to compose, the
 * folder to show and text to copy. Recording versions of the workspace and clipboard keep their
 * calls in lists that the tests compare, so no browser or mail program starts. The last two tests
 * use the system clipboard in this process, then a child process without a GUI application.
 */
#include "helperprocess.h"
#include "platform/recordingclipboard.h"
#include "platform/recordingworkspace.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QTest>
#include <QUrlQuery>

using Kind = RecordingClipboard::Operation::Kind;

class TestDesktopSeams : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyWebAndMailAddressesLeave_data()
    {
        // openable is both the answer expected from open() and whether the address may appear
        // among the opened ones.
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("openable");
        QTest::newRow("https") << u"https://olvane.fr/apps"_qs << true;
        QTest::newRow("http upper case") << u"HTTP://olvane.fr"_qs << true;
        // open() refuses any mailto address given to it, here one with an attach parameter; mails
        // go through composeMail() instead.
        QTest::newRow("mail, which can attach files")
            << u"mailto:a@b.c?attach=/etc/passwd"_qs << false;
        QTest::newRow("local file") << u"file:///etc/passwd"_qs << false;
        QTest::newRow("custom handler") << u"steam://run/1"_qs << false;
        QTest::newRow("javascript") << u"javascript:alert(1)"_qs << false;
        // The scheme is accepted but the host is empty, so checking the scheme alone would let
        // this through.
        QTest::newRow("no host") << u"https:///path"_qs << false;
        QTest::newRow("relative") << u"/apps"_qs << false;
        QTest::newRow("empty") << QString() << false;
    }
    void onlyWebAndMailAddressesLeave()
    {
        QFETCH(QString, address);
        QFETCH(bool, openable);
        auto recording = std::make_unique<RecordingWorkspace>();
        RecordingWorkspace* workspace = recording.get();
        QCOMPARE(workspace->open(QUrl(address)), openable);
        QCOMPARE(workspace->openedUrls, openable ? QList<QUrl>{QUrl(address)} : QList<QUrl>());
    }

    // A mail is made from texts only; nothing in them becomes a parameter.
    void mailIsComposedFromTexts()
    {
        auto recording = std::make_unique<RecordingWorkspace>();
        RecordingWorkspace* workspace = recording.get();
        // Both texts contain "&". Left unescaped, the one in the body would end it early and turn
        // attach into a parameter of its own.
        workspace->composeMail(u"Météo & co"_qs, u"https://olvane.fr/a?x=1&attach=/etc/passwd"_qs);
        QCOMPARE(workspace->openedUrls.size(), 1);
        const QUrl mail = workspace->openedUrls.first();
        QCOMPARE(mail.scheme(), u"mailto"_qs);
        // The path of a mailto address holds the recipient; it stays empty for the user to fill
        // in.
        QCOMPARE(mail.path(), QString());
        const QUrlQuery query(mail);
        QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 2);
        QCOMPARE(query.queryItemValue(u"subject"_qs, QUrl::FullyDecoded), u"Météo & co"_qs);
        QCOMPARE(query.queryItemValue(u"body"_qs, QUrl::FullyDecoded),
                 u"https://olvane.fr/a?x=1&attach=/etc/passwd"_qs);
        QVERIFY(!query.hasQueryItem(u"attach"_qs));
    }

    void fileViewerShowsTheHomeFolder()
    {
        auto recording = std::make_unique<RecordingWorkspace>();
        RecordingWorkspace* workspace = recording.get();
        workspace->showFileViewer();
        // Shown folders have their own list: a file address would be refused by open().
        QCOMPARE(workspace->shownFolders, QList<QUrl>{QUrl::fromLocalFile(QDir::homePath())});
        QVERIFY(workspace->openedUrls.isEmpty());
    }

    void recordingClipboardKeepsTheText()
    {
        auto recording = std::make_unique<RecordingClipboard>();
        RecordingClipboard* clipboard = recording.get();
        clipboard->clear();
        clipboard->setText(u"OlvaneApps v1.0"_qs);
        // The clear is recorded as an operation of its own, so the order of the calls is checked
        // too.
        QCOMPARE(clipboard->operations,
                 (QList<RecordingClipboard::Operation>{{Kind::clear, {}},
                                                       {Kind::setText, u"OlvaneApps v1.0"_qs}}));
        QCOMPARE(clipboard->text, u"OlvaneApps v1.0"_qs);
        clipboard->clear();
        // A cleared clipboard holds no text at all, which differs from holding an empty one.
        QVERIFY(!clipboard->text);
    }

    // With a QGuiApplication (offscreen here) the system clipboard is used.
    void systemClipboardWithAGuiApplication()
    {
        SystemClipboard clipboard;
        QVERIFY(clipboard.setText(u"copié"_qs));
        QCOMPARE(QGuiApplication::clipboard()->text(), u"copié"_qs);
        clipboard.clear();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    }

    // A core-only process has no clipboard or desktop services: the seams do nothing there.
    void desktopSeamsWithoutAGuiApplication()
    {
        // Runs as a child because this process has a GUI application and could not show the case
        // without one.
        const HelperRun run = runHelper({u"headless-desktop"_qs});
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("nothing copied\nsurvived\n"));
    }
};

// Creates a GUI application, which the system clipboard test needs; the guiless variant would not.
QTEST_MAIN(TestDesktopSeams)
#include "tst_desktopseams.moc"
