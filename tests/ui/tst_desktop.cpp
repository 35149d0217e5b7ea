// The desktop actions of the views, through recording platform seams: which addresses leave,
// what reaches the clipboard, what is told of a copy and of what could not be opened or mailed.

#include "cardapps.h"
#include "testservices.h"
#include "ui/desktop.h"

#include <QSignalSpy>
#include <QtTest>

using namespace CardApps;

// Runs Desktop against recording services instead of a real browser, mail program and clipboard.
// Each test builds its own TestServices, sets how the workspace or clipboard will answer, acts,
// then compares the returned value, what the recorder received and the signals its spies caught.
// Nothing recorded carries over between rows, so the counts start from zero.
class TestDesktop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openRefusesWhatIsNotTheWeb_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << good << true;
        QTest::newRow("http") << u"http://olvane.fr"_qs << true;
        QTest::newRow("file") << u"file:///etc/passwd"_qs << false;
        QTest::newRow("unparsable") << broken << false;
        QTest::newRow("empty") << u""_qs << false;
    }
    void openRefusesWhatIsNotTheWeb()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        TestServices test;
        RecordingWorkspace& workspace = *test.workspace;
        Desktop desktop(test.services());
        QSignalSpy failed(&desktop, &Desktop::openFailed);
        QCOMPARE(desktop.openAddress(address), opened);
        // A refused address must stop before the workspace: no URL is recorded and openFailed
        // fires once. For an accepted one the counts swap, so success is silent.
        QCOMPARE(workspace.openedUrls.size(), opened ? 1 : 0);
        QCOMPARE(failed.size(), opened ? 0 : 1);
    }

    // Something took no address (no browser): the view is told, with the address to copy.
    void anAddressNothingTookIsTold()
    {
        TestServices test;
        RecordingWorkspace& workspace = *test.workspace;
        // The recorder still logs the URL it turns down, which tells a failed attempt from an
        // address refused beforehand.
        workspace.takesAddresses = false;
        Desktop desktop(test.services());
        QSignalSpy failed(&desktop, &Desktop::openFailed);
        QVERIFY(!desktop.openAddress(good));
        QCOMPARE(workspace.openedUrls, QList<QUrl>{QUrl(good)});
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), good);
    }

    // A copy replaces what the clipboard held, in one step: the clipboard is never emptied first.
    void copyReplacesTheClipboard_data()
    {
        QTest::addColumn<QVariant>("url");
        QTest::addColumn<QVariant>("demo");
        QTest::addColumn<QStringList>("copied");
        // With both present the url wins over the demo address; the next row shows the demo taking
        // over when there is no url.
        QTest::newRow("url") << QVariant(good) << QVariant(demo) << QStringList{good};
        QTest::newRow("demo") << none << QVariant(demo) << QStringList{demo};
        // Text that openAddress refuses is still copied as it stands, and does not fall back to
        // the demo.
        QTest::newRow("unparsable url as stored")
            << QVariant(broken) << QVariant(demo) << QStringList{broken};
        QTest::newRow("nothing to copy") << none << none << QStringList{};
    }
    void copyReplacesTheClipboard()
    {
        QFETCH(QVariant, url);
        QFETCH(QVariant, demo);
        QFETCH(QStringList, copied);
        TestServices test;
        RecordingClipboard& clipboard = *test.clipboard;
        Desktop desktop(test.services());
        desktop.copyAddress(app(url, demo, none));
        desktop.copyText(u"OlvaneApps v1.0"_qs);
        // The whole list of operations is compared, not just the final text: a clear before a set
        // would add an entry and fail. The url row expects two setText entries, the row with
        // nothing to copy just one.
        QList<RecordingClipboard::Operation> expected;
        for (const QString& text : copied)
            expected.append({RecordingClipboard::Operation::Kind::setText, text});
        expected.append({RecordingClipboard::Operation::Kind::setText, u"OlvaneApps v1.0"_qs});
        QCOMPARE(clipboard.operations, expected);
        QCOMPARE(clipboard.text, u"OlvaneApps v1.0"_qs);
    }

    // Every copy is told, one way for all: confirmed when the clipboard took the text, said when
    // it did not; an app with no address copies and tells nothing.
    void copyIsTold_data()
    {
        QTest::addColumn<Desktop::Copied>("what");
        QTest::addColumn<bool>("takes");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("failure");
        QTest::newRow("link") << Desktop::Copied::Link << true << u"Lien copié"_qs << QString();
        QTest::newRow("version") << Desktop::Copied::Version << true << u"Version copiée"_qs
                                 << QString();
        QTest::newRow("link, no clipboard")
            << Desktop::Copied::Link << false << QString()
            << u"Impossible de copier le lien : le presse-papiers n'est pas disponible."_qs;
        QTest::newRow("version, no clipboard")
            << Desktop::Copied::Version << false << QString()
            << u"Impossible de copier la version : le presse-papiers n'est pas disponible."_qs;
    }
    void copyIsTold()
    {
        QFETCH(Desktop::Copied, what);
        QFETCH(bool, takes);
        QFETCH(QString, confirmation);
        QFETCH(QString, failure);
        TestServices test;
        test.clipboard->takesText = takes;
        Desktop desktop(test.services());
        QSignalSpy copied(&desktop, &Desktop::copied);
        QSignalSpy copyFailed(&desktop, &Desktop::copyFailed);
        QCOMPARE(desktop.copyText(good, what), takes);
        // Gives the first argument of the first signal, or an empty string when none came, since
        // first() needs a spy that is not empty.
        const auto told = [](const QSignalSpy& spy) {
            return spy.isEmpty() ? QString() : spy.first().first().toString();
        };
        QCOMPARE(told(copied), confirmation);
        QCOMPARE(told(copyFailed), failure);
        // The two texts alone would miss a repeated signal, or one sent with an empty text, hence
        // the total: one copy, one signal.
        QCOMPARE(copied.size() + copyFailed.size(), 1);

        // copyAddress reports through the same two signals, so the total goes from one to two
        // whether or not the clipboard takes the text.
        QCOMPARE(desktop.copyAddress(app(none, QVariant(demo), none)), takes);
        QCOMPARE(copied.size() + copyFailed.size(), 2);
        // A GitHub address is no fallback for the link: this app has one, yet the call returns
        // false and the total stays at two.
        QVERIFY(!desktop.copyAddress(app(none, none, QVariant(github))));
        QCOMPARE(copied.size() + copyFailed.size(), 2);
    }

    // No mail program: told as a mail, with its body to copy instead, never as an address.
    void aMailNothingTookIsTold()
    {
        TestServices test;
        test.workspace->takesAddresses = false;
        Desktop desktop(test.services());
        QSignalSpy mailFailed(&desktop, &Desktop::mailFailed);
        QSignalSpy openFailed(&desktop, &Desktop::openFailed);
        QVERIFY(!desktop.composeMail(QString(), good));
        QCOMPARE(mailFailed.size(), 1);
        QCOMPARE(mailFailed.first().first().toString(), good);
        // A mail also reaches the workspace as a URL, so its failure could surface as openFailed
        // too; it must not.
        QCOMPARE(openFailed.size(), 0);
    }

    // Unlike openAddress, openGitHub stays quiet about an address it cannot parse: nothing opens
    // and openFailed does not fire. An app with just a url opens nothing either. The valid call
    // comes last on the same workspace, so the final list must hold that one URL.
    void githubOpensOnlyAParsableAddress()
    {
        TestServices test;
        RecordingWorkspace& workspace = *test.workspace;
        Desktop desktop(test.services());
        QSignalSpy failed(&desktop, &Desktop::openFailed);
        desktop.openGitHub(app(none, none, QVariant(broken)));
        desktop.openGitHub(app(good, none, none));
        QVERIFY(workspace.openedUrls.isEmpty());
        QCOMPARE(failed.size(), 0);
        desktop.openGitHub(app(none, none, QVariant(github)));
        QCOMPARE(workspace.openedUrls, QList<QUrl>{QUrl(github)});
    }

    // When the workspace takes the mail, it receives a single mailto URL and the clipboard is left
    // alone.
    void mailIsComposedByTheWorkspace()
    {
        TestServices test;
        RecordingWorkspace& workspace = *test.workspace;
        RecordingClipboard& clipboard = *test.clipboard;
        Desktop desktop(test.services());
        QVERIFY(desktop.composeMail(QString(), good));
        QCOMPARE(workspace.openedUrls.size(), 1);
        QCOMPARE(workspace.openedUrls.first().scheme(), u"mailto"_qs);
        QVERIFY(clipboard.operations.isEmpty());
    }
};

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
