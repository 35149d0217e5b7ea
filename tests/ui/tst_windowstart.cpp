// The first window of the process comes on screen as its shell (sidebar, window controls, an empty
// detail area) and builds its page right after that frame; a window opened later comes whole, a
// step down from the one in use. The about and preview windows open over the window that asked.

#include "demowindows.h"
#include "isolatedprofile.h"
#include "state/portfolioviewmodel.h"
#include "ui/quicklook.h"
#include "ui/windowplacement.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(OlvaneAppsPlugin)

namespace {

QQuickItem* contentOf(QQuickWindow* window)
{
    return window->property("content").value<QQuickItem*>();
}

QQuickItem* pageOf(QQuickWindow* window)
{
    return contentOf(window)->property("currentScreen").value<QQuickItem*>();
}

} // namespace

class TestWindowStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void shellComesFirst();
    void laterWindowsComeWhole();
    void cascade_data();
    void cascade();
    void centring_data();
    void centring();
    void windowsOpenWhereTheyBelong();

private:
    IsolatedProfile m_profile;
    DemoWindows m_app;
};

void TestWindowStart::initTestCase()
{
    // Frames are drawn on this thread, so the first one can be looked at as it is swapped.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    const QString failure = m_app.start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestWindowStart::cleanup()
{
    for (QQuickWindow* window : m_app.windows->mainWindows())
        window->close();
    QTRY_COMPARE(m_app.windows->mainWindowCount(), 0);
}

void TestWindowStart::shellComesFirst()
{
    QSignalSpy started(m_app.windows.get(), &WindowManager::pageStarted);
    QQuickWindow* window = m_app.windows->openMainWindow(WindowManager::Start::shellFirst);
    QVERIFY(window);
    QVERIFY(window->property("pageDeferred").toBool());
    QVERIFY(!pageOf(window));

    struct FirstFrame {
        bool seen = false;
        bool hadPage = true;
        bool hadSidebar = false;
    } first;
    connect(
        window, &QQuickWindow::frameSwapped, this,
        [&first, window] {
            first.seen = true;
            first.hadPage = pageOf(window) != nullptr;
            auto* sidebar = contentOf(window)->property("sidebar").value<QQuickItem*>();
            first.hadSidebar = sidebar && sidebar->isVisible() && sidebar->width() > 0;
        },
        Qt::SingleShotConnection);

    QTRY_VERIFY(first.seen);
    QVERIFY2(!first.hadPage, "the first frame waits for the page");
    QVERIFY(first.hadSidebar);

    QTRY_VERIFY(pageOf(window));
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.first().first().value<QQuickWindow*>(), window);
    QVERIFY(!window->property("pageDeferred").toBool());

    // The page built after the shell is the one a whole window shows: the home page, with the
    // catalogue once it is in.
    auto* state = window->property("viewModel").value<PortfolioViewModel*>();
    QTRY_VERIFY_WITH_TIMEOUT(!state->isLoading(), 30000);
    QTRY_COMPARE(pageOf(window)->property("body").toString(), u"sections"_qs);
    QCOMPARE(started.count(), 1);
}

void TestWindowStart::laterWindowsComeWhole()
{
    QSignalSpy started(m_app.windows.get(), &WindowManager::pageStarted);
    QQuickWindow* window = m_app.windows->openMainWindow();
    QVERIFY(window);
    QVERIFY(!window->property("pageDeferred").toBool());
    QVERIFY(pageOf(window));
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::qWait(50);
    QCOMPARE(started.count(), 0);
}

void TestWindowStart::cascade_data()
{
    QTest::addColumn<QRect>("previous");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("opened");
    // A 2 560 × 1 440 screen under a 25-point bar.
    QTest::newRow("a step down and right")
        << QRect(680, 340, 1200, 760) << QSize(1200, 760) << QPoint(708, 368);
    QTest::newRow("past the bottom: back to the top-left")
        << QRect(1300, 660, 1200, 760) << QSize(1200, 760) << QPoint(0, 25);
    QTest::newRow("already at the top-left: a step all the same")
        << QRect(0, 25, 1200, 760) << QSize(1200, 760) << QPoint(28, 53);
    QTest::newRow("larger than the screen: never on top")
        << QRect(0, 25, 2600, 1500) << QSize(2600, 1500) << QPoint(28, 53);
}

void TestWindowStart::cascade()
{
    QFETCH(QRect, previous);
    QFETCH(QSize, size);
    QFETCH(QPoint, opened);
    const QRect available(0, 25, 2560, 1415);
    QCOMPARE(WindowPlacement::cascadedFrom(previous, size, available), opened);
}

void TestWindowStart::centring_data()
{
    QTest::addColumn<QRect>("over");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("opened");
    QTest::newRow("over the middle")
        << QRect(100, 100, 1200, 760) << QSize(300, 230) << QPoint(550, 365);
    QTest::newRow("kept on screen at the right")
        << QRect(1900, 100, 1200, 760) << QSize(560, 540) << QPoint(2000, 210);
    QTest::newRow("larger than the screen: top-left on it")
        << QRect(0, 0, 2560, 1440) << QSize(3000, 2000) << QPoint(0, 25);
}

void TestWindowStart::centring()
{
    QFETCH(QRect, over);
    QFETCH(QSize, size);
    QFETCH(QPoint, opened);
    const QRect available(0, 25, 2560, 1415);
    QCOMPARE(WindowPlacement::centredOn(over, size, available), opened);
}

// A second window steps down from the first instead of covering it exactly; the about and
// preview windows open over the window in use, and give it the keyboard back when they close.
void TestWindowStart::windowsOpenWhereTheyBelong()
{
    QQuickWindow* first = m_app.windows->openMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(first));
    const QRect available = first->screen()->availableGeometry();
    QCOMPARE(first->position(),
             WindowPlacement::centredOn(first->screen()->geometry(), first->size(), available));

    QQuickWindow* second = m_app.windows->openMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(second));
    QVERIFY(second->position() != first->position());
    QCOMPARE(second->position(),
             WindowPlacement::cascadedFrom(first->geometry(), second->size(), available));

    first->requestActivate();
    QTRY_COMPARE(QGuiApplication::focusWindow(), first);
    QQuickWindow* about = m_app.windows->showAbout();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QCOMPARE(about->position(),
             WindowPlacement::centredOn(first->geometry(), about->size(), available));
    QTRY_COMPARE(QGuiApplication::focusWindow(), about);
    about->close();
    // Closed, it gives the keyboard back to the window it was opened over.
    QTRY_COMPARE(QGuiApplication::focusWindow(), first);

    second->requestActivate();
    QTRY_COMPARE(QGuiApplication::focusWindow(), second);
    m_app.windows->quickLook()->show(QList<QUrl>{QUrl(u"https://example.org/"_qs)});
    QQuickWindow* preview = m_app.windows->showPreview(); // the one just opened, as it is
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    QCOMPARE(preview->position(),
             WindowPlacement::centredOn(second->geometry(), preview->size(), available));
    QTRY_COMPARE(QGuiApplication::focusWindow(), preview);
    m_app.windows->quickLook()->close();
    QTRY_COMPARE(QGuiApplication::focusWindow(), second);
}

QTEST_MAIN(TestWindowStart)
#include "tst_windowstart.moc"
