// The first window of the process comes on screen as its shell (sidebar, window controls, an empty
// detail area) and builds its page right after that frame; a window opened later comes whole.

#include "demowindows.h"
#include "isolatedprofile.h"
#include "state/portfolioviewmodel.h"

#include <QQuickItem>
#include <QQuickWindow>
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

QTEST_MAIN(TestWindowStart)
#include "tst_windowstart.moc"
