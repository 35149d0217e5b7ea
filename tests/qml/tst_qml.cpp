// Runs every tst_*.qml of this folder. Fails when the QML engine reports a single warning, even
// in a test that passed.

#include "app/demoserver.h"
#include "app/translations.h"
#include "model/appitem.h"
#include "services/cloudsyncservice.h"
#include "services/systemservices.h"
#include "state/portfoliosite.h"
#include "state/preferencestore.h"
#include "testservices.h"
#include "ui/softshapes.h"
#include "ui/windowmanager.h"

#include <QGuiApplication>
#include <QPalette>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>
#include <map>
#include <optional>

Q_IMPORT_QML_PLUGIN(OlvaneAppsPlugin)

namespace {

QStringList s_qmlWarnings;

} // namespace

// What the views asked of the desktop, and fixtures, for the QML tests.
class TestSeams : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList openedUrls READ openedUrls NOTIFY changed)
    Q_PROPERTY(QVariant clipboardText READ clipboardText NOTIFY changed)
    Q_PROPERTY(QStringList clipboardOperations READ clipboardOperations NOTIFY changed)
    // Whether the clipboard takes texts and the desktop addresses and mails (reset: both do).
    Q_PROPERTY(
        bool clipboardTakesText READ clipboardTakesText WRITE setClipboardTakesText NOTIFY changed)
    Q_PROPERTY(bool workspaceTakesAddresses READ workspaceTakesAddresses WRITE
                   setWorkspaceTakesAddresses NOTIFY changed)
    // What was asked of the login item ("register", "unregister"), and its state.
    Q_PROPERTY(QStringList loginItemCalls READ loginItemCalls NOTIFY changed)
    Q_PROPERTY(bool loginItemEnabled READ loginItemEnabled WRITE setLoginItemEnabled NOTIFY changed)
    // Permission requests for notifications, and those not answered yet.
    Q_PROPERTY(int notificationRequests READ notificationRequests NOTIFY changed)
    Q_PROPERTY(int pendingNotificationRequests READ pendingNotificationRequests NOTIFY changed)

public:
    // Made once the application exists; every engine's windows use them.
    std::unique_ptr<TestServices> test;

    AppServices& services() const { return test->services(); }

    QStringList loginItemCalls() const { return test->loginItem->calls; }
    bool loginItemEnabled() const
    {
        return test->loginItem->currentStatus == LoginItem::Status::enabled;
    }
    // As if the user changed it outside the application.
    void setLoginItemEnabled(bool enabled)
    {
        test->loginItem->currentStatus =
            enabled ? LoginItem::Status::enabled : LoginItem::Status::notRegistered;
        Q_EMIT services().system().launchAtLoginChanged();
        Q_EMIT changed();
    }
    // The next login-item changes fail with this description; empty: they succeed again.
    Q_INVOKABLE void failLoginItem(const QString& description)
    {
        test->loginItem->failure =
            description.isEmpty() ? std::nullopt : std::optional(description);
    }
    int notificationRequests() const { return test->notificationPermission->requestCount; }
    int pendingNotificationRequests() const
    {
        return int(test->notificationPermission->pendingCount());
    }
    // Answers the permission requests still waiting.
    Q_INVOKABLE void answerNotificationRequests(bool granted)
    {
        test->notificationPermission->respond(granted);
        Q_EMIT changed();
    }

    bool clipboardTakesText() const { return test->clipboard->takesText; }
    void setClipboardTakesText(bool takes)
    {
        test->clipboard->takesText = takes;
        Q_EMIT changed();
    }
    bool workspaceTakesAddresses() const { return test->workspace->takesAddresses; }
    void setWorkspaceTakesAddresses(bool takes)
    {
        test->workspace->takesAddresses = takes;
        Q_EMIT changed();
    }

    QStringList openedUrls() const
    {
        QStringList urls;
        for (const QUrl& url : test->workspace->openedUrls)
            urls.append(url.toString());
        return urls;
    }
    QVariant clipboardText() const
    {
        return test->clipboard->text ? QVariant(*test->clipboard->text) : QVariant();
    }
    QStringList clipboardOperations() const
    {
        QStringList operations;
        for (const auto& operation : test->clipboard->operations)
            operations.append(operation.kind == RecordingClipboard::Operation::Kind::clear
                                  ? u"clear"_qs
                                  : u"set:"_qs + operation.text);
        return operations;
    }

    // Forgets what was recorded, and the stored preferences.
    Q_INVOKABLE void reset()
    {
        test->workspace->openedUrls.clear();
        test->workspace->shownFolders.clear();
        test->workspace->takesAddresses = true;
        test->clipboard->operations.clear();
        test->clipboard->text.reset();
        test->clipboard->takesText = true;
        test->loginItem->calls.clear();
        test->loginItem->currentStatus = LoginItem::Status::notRegistered;
        test->loginItem->failure.reset();
        test->notificationPermission->forget();
        Q_EMIT services().system().launchAtLoginChanged();
        for (const auto& key : {u"hasSeenOnboarding"_qs, u"userName"_qs, u"backgroundTintName"_qs,
                                u"enableNotifications"_qs})
            services().preferences().removeValue(key);
        Q_EMIT changed();
    }
    Q_INVOKABLE void refresh() { Q_EMIT changed(); }

    // "light" or "dark" as if the system palette turned so; anything else puts the system's own
    // palette back.
    Q_INVOKABLE void setColorScheme(const QString& scheme)
    {
        if (!m_systemPalette)
            m_systemPalette = QGuiApplication::palette();
        QPalette palette = *m_systemPalette;
        if (scheme == u"dark")
            palette.setColor(QPalette::Window, QColor(0x1e1e20));
        else if (scheme == u"light")
            palette.setColor(QPalette::Window, QColor(0xececee));
        QGuiApplication::setPalette(palette);
    }

    // The bundled demo portfolio, served on 127.0.0.1; its base address.
    Q_INVOKABLE QString demoPortfolio()
    {
        if (!m_demo) {
            m_demo = std::make_unique<DemoServer>();
            if (!m_demo->start(DemoServer::defaultRootFolder()))
                qFatal("demo server: %s", qPrintable(m_demo->errorString()));
        }
        return m_demo->baseURL();
    }
    // An address where nothing answers.
    Q_INVOKABLE QString deadPortfolio() const { return u"http://127.0.0.1:9"_qs; }
    // A fixture portfolio of tests/data, served on 127.0.0.1 like the demo; its base address.
    Q_INVOKABLE QString portfolio(const QString& name)
    {
        std::unique_ptr<DemoServer>& server = m_fixtures[name];
        if (!server) {
            server = std::make_unique<DemoServer>();
            const QString folder = QUICK_TEST_SOURCE_DIR u"/../data/"_qs + name;
            if (!server->start(folder))
                qFatal("fixture server: %s", qPrintable(server->errorString()));
        }
        return server->baseURL();
    }
    // An app made of the given fields (slug, name, description, category raw value, url,
    // demoURL, githubURL, slogans, highlights, motivation, images), for a page to show. An "id"
    // gives it the identity of an app made before, as a reload that changed it would.
    Q_INVOKABLE QVariant app(const QVariantMap& fields) const
    {
        AppItemFields f;
        f.slug = fields.value(u"slug"_qs).toString();
        f.name = fields.value(u"name"_qs).toString();
        f.description = fields.value(u"description"_qs).toString();
        f.category = AppCategory::fromRawValue(fields.value(u"category"_qs).toString())
                         .value_or(AppCategory::web);
        const auto optional = [&](const QString& key) -> std::optional<QString> {
            return fields.contains(key) ? std::optional(fields.value(key).toString())
                                        : std::nullopt;
        };
        f.url = optional(u"url"_qs);
        f.demoURL = optional(u"demoURL"_qs);
        f.githubURL = optional(u"githubURL"_qs);
        f.slogans = fields.value(u"slogans"_qs).toStringList();
        f.highlights = fields.value(u"highlights"_qs).toStringList();
        f.motivation = fields.value(u"motivation"_qs).toStringList();
        f.images = fields.value(u"images"_qs).toStringList();
        const QUuid id = fields.contains(u"id"_qs) ? QUuid(fields.value(u"id"_qs).toString())
                                                   : QUuid::createUuid();
        return QVariant::fromValue(AppItem(std::move(f), id));
    }
    // Forgets the launch counts and favourites of the cloud store.
    Q_INVOKABLE void clearCloudStore() const
    {
        KeyValueStore& store = services().cloudSync().store();
        store.removeValue(u"launchCounts"_qs);
        store.removeValue(u"favoriteIDs"_qs);
        store.synchronize();
    }

    // Marks these keys new (none: no mark left) as another copy of the app sharing the store's
    // folder would: the windows follow once their catalogue is loaded.
    Q_INVOKABLE void markNewElsewhere(const QStringList& keys) const
    {
        KeyValueStore elsewhere(services().cloudSync().store().directory());
        IntegerDictionary marks;
        for (const QString& key : keys)
            marks.insert(key, 1);
        elsewhere.setDictionary(CloudKey::newItems, marks);
        elsewhere.synchronize();
    }

Q_SIGNALS:
    void changed();

private:
    std::unique_ptr<DemoServer> m_demo;
    std::optional<QPalette> m_systemPalette;
    std::map<QString, std::unique_ptr<DemoServer>> m_fixtures;
};

class Setup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(u"Basic"_qs);
        // As the application does: counts read "1 app", not "1 apps".
        installTranslations(*qApp);
        m_seams.test = std::make_unique<TestServices>();
        // Never a real site: a view that loads without being told where gets nothing.
        setPortfolioBaseURL(m_seams.deadPortfolio());
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(u"qrc:/qt/qml"_qs);
        // Gone with the root context, first thing when the engine goes, so its windows go
        // while the engine is whole.
        new WindowManager(engine, m_seams.services(), engine->rootContext());
        // Successive test files get engines at the same address, which Qt 6.4 takes for the
        // engine it already set up; give each one the soft-shape images here.
        if (!engine->imageProvider(u"soft"_qs))
            engine->addImageProvider(u"soft"_qs, new SoftShapeProvider);
        QJSEngine::setObjectOwnership(&m_seams, QJSEngine::CppOwnership);
        qmlRegisterSingletonInstance("OlvaneTest", 1, 0, "Seams", &m_seams);
        connect(engine, &QQmlEngine::warnings, this, [](const QList<QQmlError>& warnings) {
            for (const QQmlError& warning : warnings)
                s_qmlWarnings.append(warning.toString());
        });
    }

private:
    TestSeams m_seams;
};

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    Setup setup;
    int result = quick_test_main_with_setup(argc, argv, "qml", QUICK_TEST_SOURCE_DIR, &setup);
    if (!s_qmlWarnings.isEmpty()) {
        QTextStream err(stderr);
        err << "FAIL: " << s_qmlWarnings.size() << " QML warning(s):\n";
        for (const QString& warning : std::as_const(s_qmlWarnings))
            err << "  " << warning << "\n";
        result = result ? result : 1;
    }
    return result;
}

#include "tst_qml.moc"
