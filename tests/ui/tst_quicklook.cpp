// Quick look: the list it shows, the texts and apps it takes, its keys, and the preview window
// its window manager brings forward.

#include "cardapps.h"
#include "testservices.h"
#include "ui/cards/cards.h"
#include "ui/quicklook.h"
#include "ui/windowmanager.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// Checks the quick look through a real WindowManager. Before each test function, and again before
// each of its data rows, a new QML engine and manager are built. The test takes the quick look
// from the manager, gives it addresses, texts, an app or a key, and reads back its list, index,
// visibility and app texts. Window creation is followed through the manager's signal. The services
// are shared by the whole run, while engine and manager live for one row. The plugin import links
// the static QML module in.
Q_IMPORT_QML_PLUGIN(OlvaneAppsPlugin)

namespace {

// Two is the smallest list with distinct ends: index 0 is the start, 1 the end, and one step goes
// from one to the other.
const QList<QUrl> kTwo{QUrl(u"https://example.org/a.png"_qs), QUrl(u"https://example.org/b"_qs)};

} // namespace

using namespace CardApps;

class TestQuickLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each data row too, so no row inherits a list, an index or a window from the one
    // before.
    void init()
    {
        m_engine = std::make_unique<QQmlEngine>();
        // The module compiled into the resources is looked up under this path.
        m_engine->addImportPath(u"qrc:/qt/qml"_qs);
        m_windows = std::make_unique<WindowManager>(m_engine.get(), m_test.services());
        // Windows come and go during the tests, and closing the last one must not ask the
        // application to quit while later functions still have to run.
        m_windows->setQuitOnLastMainWindowClosed(false);
    }
    void cleanup()
    {
        // The manager holds a plain pointer to the engine, so it goes first; the other way round
        // it would outlive the engine its windows were made on.
        m_windows.reset();
        m_engine.reset();
    }

    // Follows one window through its life: none before the first list, one made by it, the same
    // one reused for the second list, then hidden by close.
    void showBringsThePreviewWindowOnTheList()
    {
        QuickLook& quickLook = *m_windows->quickLook();
        QVERIFY(quickLook.items().isEmpty());
        QCOMPARE(quickLook.currentIndex(), -1);
        QVERIFY(!quickLook.isVisible());
        // A spy counts only what is sent after it is attached, so it comes before the first show.
        QSignalSpy created(m_windows.get(), &WindowManager::windowCreated);

        const QList<QUrl> one{QUrl(u"https://example.org/one"_qs)};
        quickLook.show(one);
        QCOMPARE(quickLook.items(), one);
        QCOMPARE(quickLook.currentIndex(), 0);
        QVERIFY(quickLook.isVisible());
        QCOMPARE(created.count(), 1);
        // The signal's first argument is the new window. The pointer is kept to prove below that
        // later calls stay on this same window.
        auto* window = created.first().first().value<QQuickWindow*>();
        QVERIFY(window->isVisible());

        quickLook.show(kTwo); // replaces the first list, in the same window
        QCOMPARE(quickLook.items(), kTwo);
        QCOMPARE(quickLook.currentIndex(), 0);
        QCOMPARE(created.count(), 1);
        // With a window already made, showPreview returns that one.
        QCOMPARE(m_windows->showPreview(), window);

        quickLook.close();
        QVERIFY(!quickLook.isVisible());
        // The window is still read after close: it is hidden, not destroyed, so the next show can
        // use it again.
        QVERIFY(!window->isVisible());
    }

    void emptyAddressesAreLeftOut()
    {
        QuickLook& quickLook = *m_windows->quickLook();
        // Empty addresses on both sides of a good one: three go in, one stays, and it is the
        // current one's only candidate.
        quickLook.show(QList<QUrl>{QUrl(), kTwo[1], QUrl()});
        QCOMPARE(quickLook.items(), QList<QUrl>{kTwo[1]});
        // A list with nothing usable still replaces the earlier one, and the index falls from 0
        // back to -1.
        quickLook.show(QList<QUrl>{QUrl()});
        QVERIFY(quickLook.items().isEmpty());
        QCOMPARE(quickLook.currentIndex(), -1);
    }

    void textsThatDoNotParseAreLeftOut_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<QUrl>>("shown");
        QTest::newRow("two addresses")
            << QStringList{kTwo[0].toString(), kTwo[1].toString()} << kTwo;
        // The sentence is dropped and the rest closes up in order: three texts give two addresses.
        QTest::newRow("a sentence between them")
            << QStringList{kTwo[0].toString(), u"pas une adresse"_qs, kTwo[1].toString()} << kTwo;
        QTest::newRow("broken and empty") << QStringList{broken, u""_qs} << QList<QUrl>{};
    }
    void textsThatDoNotParseAreLeftOut()
    {
        QFETCH(QStringList, texts);
        QFETCH(QList<QUrl>, shown);
        QuickLook& quickLook = *m_windows->quickLook();
        quickLook.show(texts);
        QCOMPARE(quickLook.items(), shown);
        // Holds for the empty result as well: show opens the window whatever is left, whereas
        // showApp stays hidden when it has nothing.
        QVERIFY(quickLook.isVisible());
    }

    // An app's own address comes first, and its demo counts only when there is no address at all.
    void anAppShowsOneAddress_data()
    {
        QTest::addColumn<QVariant>("url");
        QTest::addColumn<QVariant>("demo");
        QTest::addColumn<QList<QUrl>>("shown");
        QTest::newRow("url") << QVariant(good) << QVariant(demo) << QList<QUrl>{QUrl(good)};
        QTest::newRow("demo") << none << QVariant(demo) << QList<QUrl>{QUrl(demo)};
        // A broken address is not the same as a missing one: the demo does not step in, and
        // nothing is shown.
        QTest::newRow("broken url: nothing") << QVariant(broken) << QVariant(demo) << QList<QUrl>{};
        QTest::newRow("no address: nothing") << none << none << QList<QUrl>{};
    }
    void anAppShowsOneAddress()
    {
        QFETCH(QVariant, url);
        QFETCH(QVariant, demo);
        QFETCH(QList<QUrl>, shown);
        QuickLook& quickLook = *m_windows->quickLook();
        QSignalSpy created(m_windows.get(), &WindowManager::windowCreated);
        quickLook.showApp(app(url, demo, none));
        QCOMPARE(quickLook.items(), shown);
        QCOMPARE(quickLook.isVisible(), !shown.isEmpty());
        // With nothing to show, the window is not even created, rather than created and kept
        // hidden.
        QCOMPARE(created.count(), shown.isEmpty() ? 0 : 1);
    }

    // An app shows what it has at hand, its screenshots under its name and description; the page
    // of its address only when it has no screenshot.
    void anAppShowsItsScreenshots_data()
    {
        QTest::addColumn<QStringList>("images");
        QTest::addColumn<QVariant>("url");
        QTest::addColumn<QList<QUrl>>("shown");
        const QString first = u"https://olvane.fr/images/ciel-1.png"_qs;
        const QString second = u"https://olvane.fr/images/ciel-2.png"_qs;
        // The address is not added after the screenshots: two images and a good address give two
        // items, not three.
        QTest::newRow("screenshots before the address")
            << QStringList{first, second} << QVariant(good)
            << QList<QUrl>{QUrl(first), QUrl(second)};
        // A file address parses well but is left out. The one screenshot that remains is enough to
        // keep the page away.
        QTest::newRow("a local file is not a screenshot")
            << QStringList{u"file:///etc/passwd"_qs, second} << QVariant(good)
            << QList<QUrl>{QUrl(second)};
        QTest::newRow("no screenshot: the page")
            << QStringList{} << QVariant(good) << QList<QUrl>{QUrl(good)};
        // The choice is made on what is left after sorting out: one broken image leaves none, so
        // the page is shown as if the list had been empty.
        QTest::newRow("only a broken one: the page")
            << QStringList{broken} << QVariant(good) << QList<QUrl>{QUrl(good)};
    }
    void anAppShowsItsScreenshots()
    {
        QFETCH(QStringList, images);
        QFETCH(QVariant, url);
        QFETCH(QList<QUrl>, shown);
        QuickLook& quickLook = *m_windows->quickLook();
        QSignalSpy changed(&quickLook, &QuickLook::itemsChanged);
        // Designated initializers must follow the order in which the struct declares its fields.
        const AppItem item(AppItemFields{.slug = u"ciel-clair"_qs,
                                         .name = u"Ciel Clair"_qs,
                                         .description = u"La météo, sans le bruit."_qs,
                                         .url = optional(url),
                                         .images = images});
        // The card's menu must offer the quick look in each row, since showApp finds something to
        // show in each.
        QCOMPARE(Cards().menuEntries(item).contains(u"quickLook"_qs), true);
        quickLook.showApp(item);
        QCOMPARE(quickLook.items(), shown);
        QCOMPARE(quickLook.appName(), u"Ciel Clair"_qs);
        QCOMPARE(quickLook.appDescription(), u"La météo, sans le bruit."_qs);
        // One signal for the whole call, not one per screenshot.
        QCOMPARE(changed.count(), 1);
        // Addresses shown alone belong to no app.
        quickLook.show(kTwo);
        QVERIFY(quickLook.appName().isEmpty() && quickLook.appDescription().isEmpty());
    }

    // A description of any length: three lines show, so a bounded start of it is kept, never
    // half of a character.
    void aLongDescriptionIsCutWhole()
    {
        // The emoji takes two UTF-16 units, at positions 999 and 1000. A cut after 1000 units
        // would keep half of the pair, so the expected text ends before it, at 999.
        QString description = QString(999, u'a') + u"😀"_qs + QString(5000, u'b');
        const AppItem item(AppItemFields{
            .slug = u"long"_qs, .name = u"Long"_qs, .description = description, .url = good});
        QuickLook& quickLook = *m_windows->quickLook();
        quickLook.showApp(item);
        QCOMPARE(quickLook.appDescription(), QString(999, u'a'));
    }

    // Each row starts from the two addresses at index 0. The column "taken" is what handleKey
    // returns.
    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("indexAfter");
        QTest::addColumn<bool>("visibleAfter");
        QTest::newRow("space closes") << int(Qt::Key_Space) << true << 0 << false;
        QTest::newRow("escape closes") << int(Qt::Key_Escape) << true << 0 << false;
        QTest::newRow("right moves on") << int(Qt::Key_Right) << true << 1 << true;
        QTest::newRow("down moves on") << int(Qt::Key_Down) << true << 1 << true;
        // A key with nowhere to go is still taken, though index and window stay as they were.
        QTest::newRow("left stays at the start") << int(Qt::Key_Left) << true << 0 << true;
        QTest::newRow("up stays at the start") << int(Qt::Key_Up) << true << 0 << true;
        // False tells the caller that the key was not used, and nothing changes.
        QTest::newRow("a letter") << int(Qt::Key_A) << false << 0 << true;
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(bool, taken);
        QFETCH(int, indexAfter);
        QFETCH(bool, visibleAfter);
        QuickLook& quickLook = *m_windows->quickLook();
        quickLook.show(kTwo);
        QCOMPARE(quickLook.handleKey(key), taken);
        QCOMPARE(quickLook.currentIndex(), indexAfter);
        QCOMPARE(quickLook.isVisible(), visibleAfter);
    }

    // The index goes 0, 1, 1, then 0: a second step right at the end neither wraps to the start
    // nor runs past the list.
    void arrowsStopAtTheEnds()
    {
        QuickLook& quickLook = *m_windows->quickLook();
        quickLook.show(kTwo);
        QVERIFY(quickLook.handleKey(Qt::Key_Right));
        QVERIFY(quickLook.handleKey(Qt::Key_Right));
        QCOMPARE(quickLook.currentIndex(), 1);
        QVERIFY(quickLook.handleKey(Qt::Key_Left));
        QCOMPARE(quickLook.currentIndex(), 0);
        // An empty list has no valid index, so the arrows are taken but must leave -1 alone.
        quickLook.show(QList<QUrl>{});
        QVERIFY(quickLook.handleKey(Qt::Key_Right));
        QVERIFY(quickLook.handleKey(Qt::Key_Left));
        QCOMPARE(quickLook.currentIndex(), -1);
    }

    // The views of an engine reach the quick look of the manager made on it, not another's.
    void eachEngineSeesItsManagersQuickLook()
    {
        // Both names are read as singletons, and the two properties carry the objects back to C++.
        const QByteArray source = "import QtQuick\nimport OlvaneApps\n"
                                  "QtObject { property QtObject quickLook: QuickLook;"
                                  " property QtObject windows: WindowManager }\n";
        const auto read = [&](QQmlEngine& engine) {
            QQmlComponent component(&engine);
            component.setData(source, QUrl());
            std::unique_ptr<QObject> object(component.create());
            // QVERIFY returns without a value, which this lambda cannot do, so a source that fails
            // to load ends the run with the reason.
            if (!object)
                qFatal("%s", qPrintable(component.errorString()));
            return std::pair{object->property("windows").value<WindowManager*>(),
                             object->property("quickLook").value<QuickLook*>()};
        };
        const auto [windows, quickLook] = read(*m_engine);
        QCOMPARE(windows, m_windows.get());
        QCOMPARE(quickLook, m_windows->quickLook());
        // As a child of the manager, the quick look is destroyed with it; views must not keep it
        // longer.
        QCOMPARE(quickLook->parent(), m_windows.get());

        // Both engines are alive at once, or a single shared object could pass unnoticed. This one
        // is declared before its manager and so destroyed after it.
        QQmlEngine other;
        other.addImportPath(u"qrc:/qt/qml"_qs);
        WindowManager otherManager(&other, m_test.services());
        const auto [otherWindows, otherQuickLook] = read(other);
        QCOMPARE(otherWindows, &otherManager);
        QCOMPARE(otherQuickLook, otherManager.quickLook());
        QVERIFY(otherQuickLook != m_windows->quickLook());
    }

private:
    // Members are destroyed in reverse order, so the services outlast the manager and the engine,
    // and the engine outlasts the manager.
    TestServices m_test;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<WindowManager> m_windows;
};

QTEST_MAIN(TestQuickLook)
#include "tst_quicklook.moc"
