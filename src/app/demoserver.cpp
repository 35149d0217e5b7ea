#include "demoserver.h"

#include "state/portfoliosite.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>
#include <future>
#include <memory>

namespace {

// A request head larger than this is not one of ours.
constexpr qsizetype kMaxRequestHead = 16 * 1024;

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
QString resolve(const QString& canonicalRoot, const QString& path)
{
    if (!path.startsWith(QLatin1Char('/')) || path.contains(u"..") || path.contains(QChar(0)))
        return {};
    const QFileInfo info(canonicalRoot + QDir::cleanPath(path));
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty() || !info.isFile() ||
        !canonical.startsWith(canonicalRoot + QLatin1Char('/')))
        return {};
    return canonical;
}

QByteArray response(const QByteArray& status, const QByteArray& type, const QByteArray& body,
                    const QByteArray& etag = {})
{
    const QByteArray validator = etag.isEmpty() ? QByteArray() : "\r\nETag: " + etag;
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + type +
           "\r\nContent-Length: " + QByteArray::number(body.size()) + validator +
           "\r\nConnection: close\r\n\r\n" + body;
}

// The value of a request header, trimmed; empty when absent.
QByteArray headerValue(const QByteArray& head, const QByteArray& name)
{
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

// The answer to a complete request head.
QByteArray answer(const QString& root, const QByteArray& base, const QByteArray& head)
{
    const qsizetype lineEnd = head.indexOf("\r\n");
    const QList<QByteArray> requestLine = (lineEnd < 0 ? head : head.left(lineEnd)).split(' ');
    if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/1."))
        return response("400 Bad Request", "text/plain", "Bad request");
    if (requestLine.at(0) != "GET")
        return response("405 Method Not Allowed", "text/plain", "Method not allowed");
    const QByteArray path = requestLine.at(1).split('?').first(); // a query names no file
    const QString file = resolve(root, QUrl::fromPercentEncoding(path));
    QFile f(file);
    if (file.isEmpty() || !f.open(QIODevice::ReadOnly))
        return response("404 Not Found", "text/plain", "Not found");
    QByteArray body = f.readAll();
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == u"json")
        body.replace("{{BASE}}", base);
    // Validators as a web server gives them, so an unchanged document costs a 304.
    const QByteArray etag =
        '"' + QCryptographicHash::hash(body, QCryptographicHash::Sha1).toHex().left(20) + '"';
    const QList<QByteArray> asked = headerValue(head, "If-None-Match").split(',');
    if (std::any_of(asked.cbegin(), asked.cend(),
                    [&etag](const QByteArray& tag) { return tag.trimmed() == etag; }))
        return response("304 Not Modified", contentType(suffix), {}, etag);
    return response("200 OK", contentType(suffix), body, etag);
}

// Reads one request head from the connection, answers it and closes.
void serve(QTcpSocket* socket, const QString& root, const QByteArray& base)
{
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    auto head = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, head, root, base] {
        head->append(socket->readAll());
        const qsizetype end = head->indexOf("\r\n\r\n");
        if (end < 0 && head->size() <= kMaxRequestHead)
            return;
        // One request per connection: what follows is not read.
        QObject::disconnect(socket, &QTcpSocket::readyRead, socket, nullptr);
        socket->write(end < 0 ? response("431 Request Header Fields Too Large", "text/plain",
                                         "Request too large")
                              : answer(root, base, head->left(end)));
        socket->disconnectFromHost(); // once everything is written
    });
}

// The server lives and dies on this thread: made in run(), it and its connections go when the
// event loop ends, with no object left for another thread to delete.
class ServerThread : public QThread
{
public:
    explicit ServerThread(const QString& root)
        : m_root(root)
    {
        setObjectName(u"demo server"_qs);
    }

    // The port listened on, once run() got that far; 0 when no port could be bound.
    quint16 waitForPort() { return m_port.get_future().get(); }

protected:
    void run() override
    {
        QTcpServer server;
        // The same address from one run to the next, while it is free, so that what the app
        // keeps of a site (its catalogue, its pictures) serves the demo's next run too.
        if (!server.listen(QHostAddress::LocalHost, DemoServer::preferredPort) &&
            !server.listen(QHostAddress::LocalHost, 0)) {
            m_port.set_value(0);
            return;
        }
        const QByteArray base =
            QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()).toUtf8();
        QObject::connect(&server, &QTcpServer::newConnection, &server,
                         [&server, root = m_root, base] {
                             while (QTcpSocket* socket = server.nextPendingConnection())
                                 serve(socket, root, base);
                         });
        m_port.set_value(server.serverPort());
        exec();
    }

private:
    const QString m_root;
    std::promise<quint16> m_port;
};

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

    auto thread = std::make_unique<ServerThread>(root);
    thread->start();
    const quint16 port = thread->waitForPort();
    m_thread = std::move(thread);
    if (port == 0) {
        m_error = QCoreApplication::translate("DemoServer", "Impossible d'ouvrir un port local.");
        stop();
        return false;
    }
    m_baseURL = QStringLiteral("http://127.0.0.1:%1").arg(port);
    return true;
}

void DemoServer::stop()
{
    if (!m_thread)
        return;
    m_thread->quit();
    m_thread->wait();
    m_thread.reset();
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
