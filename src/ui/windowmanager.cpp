#include "windowmanager.h"

#include "ui/navigationcenter.h"
#include "ui/quicklook.h"
#include "ui/windowplacement.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <utility>

Q_LOGGING_CATEGORY(lcWindows, "olvane.windows", QtWarningMsg)

namespace {

// Where an engine keeps its manager, for the singletons it creates.
constexpr char managerProperty[] = "olvaneWindowManager";

WindowManager* managerOf(const QQmlEngine* engine)
{
    return qobject_cast<WindowManager*>(engine->property(managerProperty).value<QObject*>());
}

QUrl moduleFile(const QString& file)
{
    return QUrl(u"qrc:/qt/qml/OlvaneApps/"_qs + file);
}

} // namespace

bool isNewWindowRequest(const QString& request)
{
    const QUrl url(request.trimmed(), QUrl::StrictMode);
    return url.isValid() && url.scheme().compare(u"olvaneapps", Qt::CaseInsensitive) == 0 &&
           url.host().compare(u"new", Qt::CaseInsensitive) == 0 &&
           (url.path().isEmpty() || url.path() == u"/") && !url.hasQuery() && !url.hasFragment() &&
           url.userInfo().isEmpty() && url.port() == -1;
}

WindowManager::WindowManager(QQmlEngine* engine, AppServices& services, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_quickLook(new QuickLook(*this))
    , m_navigation(new NavigationCenter(this))
    , m_services(services)
{
    engine->setProperty(managerProperty, QVariant::fromValue<QObject*>(this));
}

WindowManager::~WindowManager()
{
    // A window deleted while shown reports itself hidden from ~QWindow, when it is no longer a
    // QQuickWindow: stop listening first, and never walk the list while a handler edits it.
    const auto mainWindows = std::exchange(m_mainWindows, {});
    for (const QPointer<QQuickWindow>& window : mainWindows) {
        if (window)
            window->disconnect(this);
        delete window.data();
    }
    delete m_settings.data();
    delete m_about.data();
    delete m_preview.data();
    if (m_engine && managerOf(m_engine) == this)
        m_engine->setProperty(managerProperty, QVariant());
}

WindowManager& WindowManager::of(QQmlEngine* engine)
{
    WindowManager* manager = engine ? managerOf(engine) : nullptr;
    if (!manager)
        qFatal("No WindowManager for this QML engine: whoever makes the engine makes one for it, "
               "with the application's services, before loading anything.");
    return *manager;
}

WindowManager* WindowManager::create(QQmlEngine* engine, QJSEngine*)
{
    WindowManager* manager = &of(engine);
    QJSEngine::setObjectOwnership(manager, QJSEngine::CppOwnership);
    return manager;
}

QList<QQuickWindow*> WindowManager::mainWindows() const
{
    QList<QQuickWindow*> windows;
    for (const QPointer<QQuickWindow>& window : m_mainWindows)
        if (window)
            windows.append(window);
    return windows;
}

QQuickWindow* WindowManager::create(const QString& file, const QVariantMap& properties)
{
    QQmlComponent component(m_engine, moduleFile(file));
    // Qt 6.4 crashes creating from a component that did not load: its errors are reported instead.
    QObject* object =
        component.isReady() ? component.createWithInitialProperties(properties) : nullptr;
    auto* window = qobject_cast<QQuickWindow*>(object);
    if (!window) {
        delete object;
        const QString errors = component.errorString();
        qCWarning(lcWindows).noquote() << "cannot open" << file << ":" << errors;
        Q_EMIT loadFailed(errors);
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(window, QQmlEngine::CppOwnership);
    Q_EMIT windowCreated(window);
    return window;
}

QQuickWindow* WindowManager::openMainWindow(Start start)
{
    const bool shellFirst = start == Start::shellFirst;
    QQuickWindow* window = create(u"MainWindow.qml"_qs, {{u"pageDeferred"_qs, shellFirst}});
    if (!window)
        return nullptr;
    if (shellFirst) {
        // The page is built once the shell is on screen; a window never exposed (another
        // workspace, a stuck compositor) gets it after a second all the same.
        auto startPage = [this, window] {
            if (!window->property("pageDeferred").toBool())
                return;
            window->setProperty("pageDeferred", false);
            Q_EMIT pageStarted(window);
        };
        connect(window, &QQuickWindow::frameSwapped, window, startPage,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
        QTimer::singleShot(1000, window, startPage);
    }
    // Each new window steps down from the one in use, so that it never hides it exactly.
    const QRect available = window->screen() ? window->screen()->availableGeometry() : QRect();
    if (const QQuickWindow* asking = askingWindow())
        window->setPosition(
            WindowPlacement::cascadedFrom(asking->geometry(), window->size(), available));
    else if (window->screen())
        window->setPosition(
            WindowPlacement::centredOn(window->screen()->geometry(), window->size(), available));
    m_mainWindows.append(window);
    connect(window, &QWindow::visibleChanged, this, [this, window](bool visible) {
        if (!visible)
            mainWindowHidden(window);
    });
    window->show();
    window->requestActivate();
    qCInfo(lcWindows) << "main window opened; open:" << mainWindowCount();
    Q_EMIT mainWindowCountChanged();
    return window;
}

void WindowManager::mainWindowHidden(QQuickWindow* window)
{
    m_mainWindows.removeAll(window);
    m_mainWindows.removeAll(nullptr);
    window->deleteLater();
    qCInfo(lcWindows) << "main window closed; open:" << mainWindowCount();
    Q_EMIT mainWindowCountChanged();
    if (m_mainWindows.isEmpty() && m_quitOnLastClosed) {
        if (m_settings)
            m_settings->close();
        if (m_about)
            m_about->close();
        if (m_preview)
            m_preview->close();
        QCoreApplication::quit();
    }
}

QQuickWindow* WindowManager::askingWindow() const
{
    const QWindow* focused = QGuiApplication::focusWindow();
    for (const QPointer<QQuickWindow>& window : m_mainWindows)
        if (window && window == focused)
            return window;
    const QList<QQuickWindow*> windows = mainWindows();
    return windows.isEmpty() ? nullptr : windows.last();
}

QQuickWindow* WindowManager::showSingle(QPointer<QQuickWindow>& slot, const QString& file,
                                        Placement placement)
{
    if (!slot) {
        slot = create(file);
        if (slot && placement == Placement::overAskingWindow) {
            // Closed, it gives the keyboard back to the window it was opened over: not every
            // window manager does, and the keys would go nowhere.
            connect(slot, &QWindow::visibleChanged, this, [this, window = slot.data()](bool shown) {
                const QPointer<QQuickWindow> over = m_openedOver.value(window);
                if (!shown && over && over->isVisible())
                    over->requestActivate();
            });
        }
    }
    if (!slot)
        return nullptr;
    // Opened over the window that asked for it; once open, it stays where the user put it.
    QQuickWindow* asking = askingWindow();
    if (placement == Placement::overAskingWindow && asking)
        m_openedOver.insert(slot, asking);
    if (placement == Placement::overAskingWindow && !slot->isVisible() && asking) {
        const QRect available = asking->screen() ? asking->screen()->availableGeometry() : QRect();
        slot->setPosition(WindowPlacement::centredOn(asking->geometry(), slot->size(), available));
    }
    slot->show();
    slot->raise();
    slot->requestActivate();
    return slot;
}

QQuickWindow* WindowManager::showSettings()
{
    return showSingle(m_settings, u"SettingsWindow.qml"_qs, Placement::asItChooses);
}

QQuickWindow* WindowManager::showAbout()
{
    return showSingle(m_about, u"AboutWindow.qml"_qs, Placement::overAskingWindow);
}

QQuickWindow* WindowManager::showPreview()
{
    return showSingle(m_preview, u"PreviewWindow.qml"_qs, Placement::overAskingWindow);
}

bool WindowManager::handleRequest(const QString& request)
{
    if (!isNewWindowRequest(request)) {
        qCInfo(lcWindows) << "request refused";
        return false;
    }
    // Any process of the user may ask, any number of times: past the cap, the newest window is
    // brought forward instead.
    if (mainWindowCount() >= maxRequestedWindows) {
        qCInfo(lcWindows) << "new window refused; open:" << mainWindowCount();
        if (QQuickWindow* newest = mainWindows().value(mainWindowCount() - 1)) {
            newest->requestActivate();
        }
        return false;
    }
    return openMainWindow() != nullptr;
}
