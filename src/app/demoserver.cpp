#include "demoserver.h"

#include "state/portfoliosite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <httplib.h>

namespace {

const char* contentType(const QString& suffix)
{
    if (suffix == u"json")
        return "application/json; charset=utf-8";
    if (suffix == u"png")
        return "image/png";
    if (suffix == u"jpg" || suffix == u"jpeg")
        return "image/jpeg";
    if (suffix == u"svg")
        return "image/svg+xml";
    if (suffix == u"webp")
        return "image/webp";
    return "application/octet-stream";
}

// Maps a request path to a file inside root, refusing anything that would leave it.
QString resolve(const QString& canonicalRoot, const std::string& requestPath)
{
    const QString path = QString::fromStdString(requestPath);
    if (!path.startsWith(QLatin1Char('/')) || path.contains(u"..") || path.contains(QChar(0)))
        return {};
    const QFileInfo info(canonicalRoot + QDir::cleanPath(path));
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty() || !info.isFile() ||
        !canonical.startsWith(canonicalRoot + QLatin1Char('/')))
        return {};
    return canonical;
}

} // namespace

DemoServer::DemoServer() = default;

DemoServer::~DemoServer()
{
    stop();
}

bool DemoServer::start(const QString& rootFolder)
{
    const QString root = QFileInfo(rootFolder).canonicalFilePath();
    if (root.isEmpty() || !QFileInfo(root).isDir()) {
        m_error =
            QCoreApplication::translate("DemoServer", "Dossier de démonstration introuvable : %1")
                .arg(rootFolder);
        return false;
    }

    m_server = std::make_unique<httplib::Server>();
    const int port = m_server->bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        m_error = QCoreApplication::translate("DemoServer", "Impossible d'ouvrir un port local.");
        m_server.reset();
        return false;
    }
    m_baseURL = QStringLiteral("http://127.0.0.1:%1").arg(port);

    const QByteArray base = m_baseURL.toUtf8();
    m_server->Get(".*", [root, base](const httplib::Request& request, httplib::Response& response) {
        const QString file = resolve(root, request.path);
        QFile f(file);
        if (file.isEmpty() || !f.open(QIODevice::ReadOnly)) {
            response.status = 404;
            response.set_content("Not found", "text/plain");
            return;
        }
        QByteArray body = f.readAll();
        const QString suffix = QFileInfo(file).suffix().toLower();
        if (suffix == u"json")
            body.replace("{{BASE}}", base);
        response.set_content(body.constData(), size_t(body.size()), contentType(suffix));
    });

    m_thread = std::thread([server = m_server.get()] { server->listen_after_bind(); });
    // stop() only reaches a server that is already listening; wait for that moment.
    for (int i = 0; i < 5000 && !m_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void DemoServer::stop()
{
    if (!m_server)
        return;
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
    m_server.reset();
}

QString DemoServer::defaultRootFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("OLVANE_DEMO_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString installed = QCoreApplication::applicationDirPath() + u"/"_qs +
                              QStringLiteral(OLVANE_INSTALLED_DEMO_DIR);
    if (QFileInfo(installed).isDir())
        return installed;
    return QStringLiteral(OLVANE_DEMO_DIR);
}

bool usePortfolio(bool useDemo, const std::optional<QString>& portfolioURL, DemoServer& demo,
                  QString& error)
{
    if (useDemo) {
        if (!demo.start(DemoServer::defaultRootFolder())) {
            error = demo.errorString();
            return false;
        }
        setPortfolioBaseURL(demo.baseURL());
    } else if (portfolioURL) {
        setPortfolioBaseURL(*portfolioURL);
    }
    return true;
}
