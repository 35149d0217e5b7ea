// Runs every tst_*.qml of this folder. Fails when the QML engine reports a single warning, even
// in a test that passed.

#include "app/demoserver.h"
#include "platform/clipboard.h"
#include "platform/recordingclipboard.h"
#include "platform/recordingworkspace.h"
#include "platform/workspace.h"
#include "state/portfoliosite.h"
#include "state/preferencestore.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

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

public:
    RecordingWorkspace* workspace = nullptr;
    RecordingClipboard* clipboard = nullptr;

    QStringList openedUrls() const
    {
        QStringList urls;
        for (const QUrl& url : workspace->openedUrls)
            urls.append(url.toString());
        return urls;
    }
    QVariant clipboardText() const
    {
        return clipboard->text ? QVariant(*clipboard->text) : QVariant();
    }
    QStringList clipboardOperations() const
    {
        QStringList operations;
        for (const auto& operation : clipboard->operations)
            operations.append(operation.kind == RecordingClipboard::Operation::Kind::clear
                                  ? u"clear"_qs
                                  : u"set:"_qs + operation.text);
        return operations;
    }

    // Forgets what was recorded, and the stored preferences.
    Q_INVOKABLE void reset()
    {
        workspace->openedUrls.clear();
        workspace->shownFolders.clear();
        clipboard->operations.clear();
        clipboard->text.reset();
        for (const auto& key : {u"hasSeenOnboarding"_qs, u"userName"_qs, u"backgroundTintName"_qs,
                                u"enableNotifications"_qs})
            PreferenceStore::shared().removeValue(key);
        Q_EMIT changed();
    }
    Q_INVOKABLE void refresh() { Q_EMIT changed(); }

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

Q_SIGNALS:
    void changed();

private:
    std::unique_ptr<DemoServer> m_demo;
};

class Setup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(u"Basic"_qs);
        auto workspace = std::make_unique<RecordingWorkspace>();
        auto clipboard = std::make_unique<RecordingClipboard>();
        m_seams.workspace = workspace.get();
        m_seams.clipboard = clipboard.get();
        Workspace::setInstance(std::move(workspace));
        Clipboard::setInstance(std::move(clipboard));
        // Never a real site: a view that loads without being told where gets nothing.
        setPortfolioBaseURL(m_seams.deadPortfolio());
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(u"qrc:/qt/qml"_qs);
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
