#include "singleinstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <memory>

using namespace std::chrono_literals;

// A message is one request per line, ended by an empty line; the running instance answers
// "ok" once it has it. A message without requests asks it to come forward.

namespace {

// Where QLocalServer puts a socket given by a bare name.
QString socketPath(const QString& serverName)
{
    return QDir::isAbsolutePath(serverName) ? serverName
                                            : QDir(QDir::tempPath()).filePath(serverName);
}

constexpr char kAnswer[] = "ok";

} // namespace

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent)
    , m_serverName(std::move(serverName))
    , m_lock(socketPath(m_serverName) + u".lock"_qs)
{
}

SingleInstance::~SingleInstance()
{
    stop();
}

QString SingleInstance::defaultServerName()
{
#ifdef Q_OS_UNIX
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return QDir(runtime).filePath(u"olvaneapps.socket"_qs);
#endif
    return u"olvaneapps-"_qs + qEnvironmentVariable("USERNAME", qEnvironmentVariable("USER"));
}

SingleInstance::Start SingleInstance::start(const QStringList& requests)
{
    const QDeadlineTimer deadline(answerTimeout);
    do {
        const bool locked = m_lock.tryLock(0);
        if (!locked && m_lock.error() != QLockFile::LockFailedError) {
            // No lock file can be made here, nor a socket then.
            return sendToRunning(requests) ? Start::handedOver : Start::failed;
        }
        // Asked under the lock as well: an instance whose lock file someone removed still
        // answers on its socket, and keeps it.
        const auto left = std::chrono::milliseconds(std::max<qint64>(deadline.remainingTime(), 1));
        switch (deliver(requests, left)) {
        case Delivery::confirmed:
            if (locked)
                m_lock.unlock();
            return Start::handedOver;
        case Delivery::unanswered:
            if (locked)
                m_lock.unlock();
            return Start::unanswered;
        case Delivery::nobodyListening:
            if (locked) {
                if (listen())
                    return Start::listening;
                m_lock.unlock();
                return Start::failed;
            }
            // The lock's owner is starting (not listening yet) or stopping (no longer): ask
            // again in a moment.
            break;
        }
        QThread::msleep(20);
    } while (!deadline.hasExpired());
    return Start::unanswered;
}

bool SingleInstance::sendToRunning(const QStringList& requests, std::chrono::milliseconds timeout)
{
    return deliver(requests, timeout) == Delivery::confirmed;
}

SingleInstance::Delivery SingleInstance::deliver(const QStringList& requests,
                                                 std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(int(timeout.count()))) {
        // A socket file with nobody behind it, or none. A busy instance's full backlog times out.
        return socket.error() == QLocalSocket::SocketTimeoutError ? Delivery::unanswered
                                                                  : Delivery::nobodyListening;
    }
    QByteArray message;
    for (const QString& request : requests) {
        const QByteArray line = request.toUtf8().replace('\n', ' ').replace('\r', ' ').trimmed();
        if (!line.isEmpty())
            message += line + '\n';
    }
    socket.write(message + '\n');
    socket.flush();
    while (!socket.canReadLine()) {
        // Gone without an answer: it was stopping, and another one may run in a moment.
        if (socket.state() != QLocalSocket::ConnectedState)
            return Delivery::nobodyListening;
        if (deadline.hasExpired())
            return Delivery::unanswered;
        socket.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1)));
    }
    return socket.readLine().trimmed() == kAnswer ? Delivery::confirmed : Delivery::nobodyListening;
}

bool SingleInstance::listen()
{
    // Only the lock's owner listens: a socket file here is a dead instance's.
    QLocalServer::removeServer(m_serverName);
    auto server = std::make_unique<QLocalServer>(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_serverName))
        return false;
    m_server = server.release();
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
    return true;
}

void SingleInstance::stop()
{
    // Connections not answered yet go with the server: their senders ask the next instance.
    delete m_server; // its socket file with it
    m_server = nullptr;
    if (m_lock.isLocked())
        m_lock.unlock();
}

void SingleInstance::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype end = buffer->startsWith('\n') ? 0 : buffer->indexOf("\n\n");
            if (end < 0 || end > maxMessageBytes) {
                if (buffer->size() > maxMessageBytes)
                    socket->abort(); // not one of ours
                return;
            }
            disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
            // Answered before the requests are handled: opening windows takes a while.
            socket->write(QByteArray(kAnswer) + '\n');
            socket->flush();
            socket->disconnectFromServer();

            QStringList requests;
            for (const QByteArray& line : buffer->first(end).split('\n')) {
                if (!line.trimmed().isEmpty() && requests.size() < maxRequests)
                    requests.append(QString::fromUtf8(line.trimmed()));
            }
            if (requests.isEmpty())
                Q_EMIT activationRequested();
            for (const QString& request : requests)
                Q_EMIT requestReceived(request);
        });
    }
}
