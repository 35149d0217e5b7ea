#pragma once

#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>

class AppServices;
class NavigationCenter;
class QuickLook;

Q_DECLARE_LOGGING_CATEGORY(lcWindows)

// Whether a request handed to the application (command line, another process) asks for a new
// main window: "olvaneapps://new", with or without a trailing slash.
bool isNewWindowRequest(const QString& request);

// The windows of the process: any number of main windows, one settings window, one about window,
// one preview window. Closing the last main window quits, whatever else is open. The engine's
// views reach the manager, its quick look and its navigation through their singletons.
class WindowManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int mainWindowCount READ mainWindowCount NOTIFY mainWindowCountChanged)

public:
    // The manager of the engine, and the services its windows use, until it is destroyed.
    WindowManager(QQmlEngine* engine, AppServices& services, QObject* parent = nullptr);
    ~WindowManager() override;

    // The manager made for the engine; an engine without one is a programming error (fatal).
    static WindowManager& of(QQmlEngine* engine);
    static WindowManager* create(QQmlEngine* engine, QJSEngine*);

    QQmlEngine* engine() const { return m_engine; }
    QuickLook* quickLook() const { return m_quickLook; }
    NavigationCenter* navigation() const { return m_navigation; }
    AppServices& services() const { return m_services; }
    int mainWindowCount() const { return int(m_mainWindows.size()); }
    QList<QQuickWindow*> mainWindows() const;

    // How a new main window comes on screen: whole, or its shell (sidebar, background, window
    // controls) in the first frame and the page built right after, so the window shows sooner.
    enum class Start { whole, shellFirst };

    // Opens a new, independent main window with its own state and catalogue load.
    Q_INVOKABLE QQuickWindow* openMainWindow() { return openMainWindow(Start::whole); }
    QQuickWindow* openMainWindow(Start start);
    Q_INVOKABLE QQuickWindow* showSettings();
    Q_INVOKABLE QQuickWindow* showAbout();
    // The preview window of the process (quick look), created on first use.
    Q_INVOKABLE QQuickWindow* showPreview();
    // Handles a request from outside the window; false (and nothing done) for an unknown one,
    // or for a new window while maxRequestedWindows are open.
    Q_INVOKABLE bool handleRequest(const QString& request);
    static constexpr int maxRequestedWindows = 8;

    // When false the last main window closing does not quit (tests open and close windows).
    void setQuitOnLastMainWindowClosed(bool quit) { m_quitOnLastClosed = quit; }

Q_SIGNALS:
    void mainWindowCountChanged();
    void windowCreated(QQuickWindow* window);
    // A window failed to load: the QML error messages.
    void loadFailed(const QString& errors);
    // A window opened shell first now builds its page.
    void pageStarted(QQuickWindow* window);

private:
    QQuickWindow* create(const QString& file, const QVariantMap& properties = {});
    enum class Placement { asItChooses, overAskingWindow };
    QQuickWindow* showSingle(QPointer<QQuickWindow>& slot, const QString& file,
                             Placement placement);
    // The main window a request comes from: the one with the focus, else the newest.
    QQuickWindow* askingWindow() const;
    void mainWindowHidden(QQuickWindow* window);

    QPointer<QQmlEngine> m_engine;
    QuickLook* m_quickLook = nullptr;
    NavigationCenter* m_navigation = nullptr;
    AppServices& m_services;
    QList<QPointer<QQuickWindow>> m_mainWindows;
    QPointer<QQuickWindow> m_settings;
    QPointer<QQuickWindow> m_about;
    QPointer<QQuickWindow> m_preview;
    // The main window each of the about and preview windows was last opened over.
    QHash<const QQuickWindow*, QPointer<QQuickWindow>> m_openedOver;
    bool m_quitOnLastClosed = true;
};
