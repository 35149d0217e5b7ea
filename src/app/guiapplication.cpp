#include "guiapplication.h"

#include "app/demoserver.h"
#include "app/selftest.h"
#include "app/translations.h"
#include "platform/graphics.h"
#include "platform/quitsignals.h"
#include "platform/singleinstance.h"
#include "state/appservices.h"
#include "state/portfolioviewmodel.h"
#include "ui/pages/picturecache.h"
#include "ui/windowmanager.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QIcon>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtQml/qqmlextensionplugin.h>
#include <optional>

Q_IMPORT_QML_PLUGIN(OlvaneAppsPlugin)

namespace {

// The context of this file's texts, for tr() and for lupdate alike.
struct GuiApplicationTexts {
    Q_DECLARE_TR_FUNCTIONS(GuiApplication)
};

Q_LOGGING_CATEGORY(lcStartup, "olvane.startup", QtWarningMsg)
Q_LOGGING_CATEGORY(lcFrames, "olvane.frames", QtWarningMsg)

// With QT_LOGGING_RULES=olvane.startup.info=true, tells when the first frame and the first
// frame showing the catalogue (loaded, and the page built) are on screen;
// olvane.frames.info=true tells every frame. Times are milliseconds since the epoch, so the
// benchmark compares them with the moment it spawned us.
void traceStartup(QQuickWindow* window, WindowManager& windows)
{
    if (lcFrames().isInfoEnabled()) {
        // Direct: stamped on the thread that swapped, even while the main thread is busy.
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [] { qCInfo(lcFrames) << "frame" << QDateTime::currentMSecsSinceEpoch(); },
            Qt::DirectConnection);
    }
    if (!lcStartup().isInfoEnabled())
        return;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] { qCInfo(lcStartup) << "first frame" << QDateTime::currentMSecsSinceEpoch(); },
        Qt::SingleShotConnection);
    auto* state = window->property("viewModel").value<PortfolioViewModel*>();
    if (!state)
        return;
    // Stamped by whichever comes last: the catalogue in, or the page built after the shell.
    auto stampWhenShown = [window, state] {
        if (state->isLoading() || window->property("pageDeferred").toBool())
            return;
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [] { qCInfo(lcStartup) << "catalogue painted" << QDateTime::currentMSecsSinceEpoch(); },
            Qt::SingleShotConnection);
        window->update();
    };
    // The catalogue is in when the loading ends: kept from the last visit, or loaded.
    QObject::connect(state, &PortfolioViewModel::isLoadingChanged, window, stampWhenShown,
                     Qt::SingleShotConnection);
    QObject::connect(&windows, &WindowManager::pageStarted, window,
                     [window, stampWhenShown](QQuickWindow* started) {
                         if (started == window)
                             stampWhenShown();
                     });
}

QIcon applicationIcon()
{
    const QString applicationId = QStringLiteral(OLVANE_APP_ID);
    return QIcon::fromTheme(applicationId, QIcon(u":/icons/"_qs + applicationId + u".svg"_qs));
}

// The icon theme lookup and the picture's drawing take a while: the first window shows first.
void setWindowIconAfterFirstFrame(QQuickWindow* window)
{
    QObject::connect(
        window, &QQuickWindow::frameSwapped, qApp,
        [] { QGuiApplication::setWindowIcon(applicationIcon()); },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

// Launched again without a request (the menu, the dock, a terminal), the application comes forward
// as it was rather than multiplying windows; "Nouvelle fenêtre" asks for another one.
void bringForward(WindowManager& windows)
{
    const QList<QQuickWindow*> open = windows.mainWindows();
    if (open.isEmpty()) {
        windows.openMainWindow();
        return;
    }
    QQuickWindow* window = open.last();
    window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->requestActivate();
    qCInfo(lcWindows) << "main window brought forward; open:" << windows.mainWindowCount();
}

} // namespace

int runGuiApplication(int& argc, char** argv, const CommandLine& command)
{
    const bool selfTest = command.mode == CommandLine::Mode::selfTest;
    if (selfTest) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        WarningCounter::install();
    }
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND") && !hasRenderingGpu())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);

    QGuiApplication app(argc, argv);
    // A logout sends SIGTERM: leave through the event loop, so that the store writes what is
    // still pending when its owner is destroyed.
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &app, &QCoreApplication::quit);
    const QString applicationId = QStringLiteral(OLVANE_APP_ID);
    QGuiApplication::setDesktopFileName(applicationId);
    // Closing the settings or about window must not quit; the last main window does.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    installTranslations(app);
    QQuickStyle::setStyle(u"Basic"_qs);

    QTextStream out(stdout);
    QTextStream err(stderr);

    std::optional<SingleInstance> instance;
    if (!selfTest) {
        instance.emplace();
        switch (instance->start(command.requests)) {
        case SingleInstance::Start::handedOver:
            return 0; // the running instance opens the window, or comes forward
        case SingleInstance::Start::unanswered:
            err << "olvane-apps: "
                << GuiApplicationTexts::tr("OlvaneApps est déjà ouvert mais ne répond pas.")
                << "\n";
            return 1;
        case SingleInstance::Start::listening:
        case SingleInstance::Start::failed: // alone, as where no socket can be made
            break;
        }
        // Leaving: the next launch becomes the running instance rather than hand over to us.
        QObject::connect(&app, &QCoreApplication::aboutToQuit, &*instance, &SingleInstance::stop);
    }

    DemoServer demo;
    if (QString error; !usePortfolio(command.demo, command.portfolioURL, demo, error)) {
        err << "olvane-apps: " << error << "\n";
        return 1;
    }

    // Outlives the engine and its windows; going, it writes what the store still holds. The
    // self-test starts from nothing kept, as on a first start.
    AppServices services({.feedCacheDirectory = selfTest ? QString()
                                                         : QStandardPaths::writableLocation(
                                                               QStandardPaths::CacheLocation) +
                                                               u"/catalogues"_qs});
    // Pictures seen once stay at hand offline. A self-test keeps them in a folder of its own,
    // gone when it ends, and leaves the user's cache alone.
    std::optional<QTemporaryDir> selfTestCache;
    if (selfTest)
        selfTestCache.emplace();
    PictureCache pictureCache(!selfTest                  ? PictureCache::defaultFolder()
                              : selfTestCache->isValid() ? selfTestCache->filePath(u"images"_qs)
                                                         : QString());
    QQmlEngine engine;
    engine.setNetworkAccessManagerFactory(&pictureCache);
    engine.addImportPath(u"qrc:/qt/qml"_qs); // where our module lives (not a default before 6.5)
    QObject::connect(&engine, &QQmlEngine::quit, &app, &QCoreApplication::quit);
    WindowManager windows(&engine, services);
    if (instance) {
        QObject::connect(&*instance, &SingleInstance::requestReceived, &windows,
                         &WindowManager::handleRequest);
        QObject::connect(&*instance, &SingleInstance::activationRequested, &windows,
                         [&windows] { bringForward(windows); });
    }

    if (selfTest) {
        QGuiApplication::setWindowIcon(applicationIcon());
        return runSelfTest(windows, out);
    }

    QQuickWindow* window = windows.openMainWindow(WindowManager::Start::shellFirst);
    if (!window)
        return 1;
    setWindowIconAfterFirstFrame(window);
    traceStartup(window, windows);
    return QGuiApplication::exec();
}
