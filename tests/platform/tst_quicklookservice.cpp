/*
 * Checks how a service keeps a list of addresses and offers it to a preview panel as data source
 * and delegate. show() stores the list, then opens the panel installed with
 * PreviewPanel::setShared(); with none installed the list is still kept. The panel pulls its items
 * from the service, so the tests look at both ends. Where a panel has to open, it is installed
 * before show() is called.
 */
#include "platform/recordingpreviewpanel.h"
#include "services/quicklookservice.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

const QList<QUrl> kTwo{QUrl(u"https://example.org/a.png"_qs), QUrl(u"https://example.org/b"_qs)};

} // namespace

class TestQuickLookService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function and data row, even a failed one. The installed
    // panels live on a test's stack, so the static pointer would otherwise reach the next test
    // dangling.
    void cleanup() { PreviewPanel::setShared(nullptr); }

    void withoutPanelOnlyTheListIsKept()
    {
        QuickLookService service;
        QVERIFY(service.urls().isEmpty());
        service.show(kTwo);
        QCOMPARE(service.urls(), kTwo);
    }

    void showOpensThePanelOnTheList()
    {
        // Declared before the service, so it is destroyed after it.
        RecordingPreviewPanel panel;
        PreviewPanel::setShared(&panel);
        QuickLookService service;
        QSignalSpy raised(&panel, &PreviewPanel::raiseRequested);

        const QList<QUrl> one{QUrl(u"https://example.org/one"_qs)};
        service.show(one);
        // The exact list also fixes the order: the items are loaded before the panel comes to the
        // front.
        QCOMPARE(panel.calls, (QStringList{u"reloadData"_qs, u"makeKeyAndOrderFront"_qs}));
        QCOMPARE(panel.dataSource(), &service);
        QCOMPARE(panel.delegate(), &service);
        QCOMPARE(panel.items(), one); // exactly one item shown
        QVERIFY(panel.isVisible());
        QCOMPARE(raised.count(), 1);

        service.show(kTwo); // replaces the first list
        QCOMPARE(service.urls(), kTwo);
        QCOMPARE(panel.items(), kTwo);
        QCOMPARE(panel.currentIndex(), 0);
    }

    void dataSourceAnswersFromTheList_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QUrl>("expected");
        QTest::newRow("first") << 0 << kTwo[0];
        QTest::newRow("last") << 1 << kTwo[1];
        QTest::newRow("past the end") << 2 << QUrl();
        QTest::newRow("negative") << -1 << QUrl();
    }
    void dataSourceAnswersFromTheList()
    {
        QFETCH(int, index);
        QFETCH(QUrl, expected);
        QuickLookService service;
        // Never installed as the shared panel: it merely fills the parameter, and the answers come
        // from the service's own list.
        PreviewPanel panel;
        service.show(kTwo);
        QCOMPARE(service.numberOfPreviewItems(panel), 2);
        QCOMPARE(service.previewItemAt(panel, index), expected);
    }

    // The service takes no event; the panel then handles its own keys.
    void eventsAreLeftToThePanel_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("takenByPanel");
        QTest::addColumn<int>("indexAfter");
        QTest::addColumn<bool>("visibleAfter");
        QTest::newRow("space closes") << int(Qt::Key_Space) << true << 0 << false;
        QTest::newRow("escape closes") << int(Qt::Key_Escape) << true << 0 << false;
        QTest::newRow("right moves on") << int(Qt::Key_Right) << true << 1 << true;
        QTest::newRow("left stays at the start") << int(Qt::Key_Left) << true << 0 << true;
        QTest::newRow("a letter") << int(Qt::Key_A) << false << 0 << true;
    }
    void eventsAreLeftToThePanel()
    {
        QFETCH(int, key);
        QFETCH(bool, takenByPanel);
        QFETCH(int, indexAfter);
        QFETCH(bool, visibleAfter);
        RecordingPreviewPanel panel;
        PreviewPanel::setShared(&panel);
        QuickLookService service;
        service.show(kTwo);

        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // False means not taken. The service does not pass the key on either, so handleKey() below
        // is the first to move or close the panel.
        QCOMPARE(service.handle(panel, press), false);
        QEvent other(QEvent::MouseButtonPress);
        QCOMPARE(service.handle(panel, other), false);

        QCOMPARE(panel.handleKey(key), takenByPanel);
        QCOMPARE(panel.currentIndex(), indexAfter);
        QCOMPARE(panel.isVisible(), visibleAfter);
    }

    void panelForgetsAServiceThatIsGone()
    {
        PreviewPanel panel;
        PreviewPanel::setShared(&panel);
        {
            // The inner scope ends the service while the panel lives on. Pointers left behind
            // would make reloadData() read a destroyed object; without a source it must end up
            // with no items.
            QuickLookService service;
            service.show(kTwo);
        }
        QCOMPARE(panel.dataSource(), nullptr);
        QCOMPARE(panel.delegate(), nullptr);
        panel.reloadData();
        QVERIFY(panel.items().isEmpty());
    }

    void sharedInstanceIsOne()
    {
        QCOMPARE(&QuickLookService::shared(), &QuickLookService::shared());
    }
};

QTEST_MAIN(TestQuickLookService)
#include "tst_quicklookservice.moc"
