/*
 * Accepts connections on a raw loopback socket and plays the answer configured for the requested
 * path. The accept loop hands each client to a thread that reads the request, copies the matching
 * Answer under the lock and branches on its kind. One mutex guards the stop flag, the answers, the
 * counters and the lists of sockets and threads, and it is released before any blocking send or
 * receive. Shutdown sets the flag, wakes whatever is blocked, then joins the acceptor before the
 * connections.
 */
#include "faultyhttpserver.h"

#include <QHash>
#include <arpa/inet.h>
#include <condition_variable>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <set>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;

namespace {

// A status without a case still gets a word, so 503 goes out as "HTTP/1.1 503 Status"; clients act
// on the number.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

} // namespace

// listener and port are set before the acceptor starts, so threads read them without the lock. The
// fields below mutex need it, except that the destructor walks connections unlocked once the
// acceptor has ended.
struct FaultyHttpServer::Private {
    int listener = -1;
    int port = 0;
    std::thread acceptor;

    mutable std::mutex mutex;
    std::condition_variable stopping;
    bool stopped = false;
    std::vector<std::thread> connections;
    // Sockets the destructor may have to shut down. Each is erased and closed under one lock, so a
    // descriptor number the system has reused is never shut down by mistake.
    std::set<int> openSockets;
    QHash<QString, Answer> answers;
    QHash<QString, int> requests;
    QHash<QString, qint64> sent;
    QHash<QString, int> abandoned;

    bool isStopped() const
    {
        std::lock_guard lock(mutex);
        return stopped;
    }

    // Sleeps up to the given time; false when the server is shutting down.
    bool wait(std::chrono::milliseconds duration)
    {
        std::unique_lock lock(mutex);
        // wait_for() returns the predicate's value, so a stop set before the call or during the
        // sleep both give false.
        return !stopping.wait_for(lock, duration, [this] { return stopped; });
    }

    void acceptLoop()
    {
        while (!isStopped()) {
            pollfd entry{listener, POLLIN, 0};
            // Nothing wakes this poll at shutdown; the 50 ms timeout bounds how long the loop
            // takes to notice the flag.
            if (::poll(&entry, 1, 50) <= 0)
                continue;
            const int client = ::accept(listener, nullptr, nullptr);
            if (client < 0)
                continue;
            std::lock_guard lock(mutex);
            // The flag may have been set since the loop's check. A client added now would miss the
            // destructor's shutdown pass.
            if (stopped) {
                ::close(client);
                break;
            }
            openSockets.insert(client);
            connections.emplace_back([this, client] {
                // Every return from serve() leads here, so its branches simply return and leave
                // the closing to this thread.
                serve(client);
                std::lock_guard closing(mutex);
                openSockets.erase(client);
                ::close(client);
            });
        }
    }

    // The request's path, once its headers are in; empty when the client or the server left.
    QString readRequest(int client)
    {
        QByteArray request;
        char buffer[4096];
        // Headers can arrive in several pieces, so they are gathered until the blank line that
        // ends them.
        while (!request.contains("\r\n\r\n")) {
            pollfd entry{client, POLLIN, 0};
            const int ready = ::poll(&entry, 1, 50);
            if (isStopped())
                return {};
            if (ready <= 0)
                continue;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                return {};
            request.append(buffer, n);
        }
        // "GET /a?x=1 HTTP/1.1" yields "/a?x=1": the query stays in the path and must be part of
        // the key given to setAnswer().
        const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
        return words.size() >= 2 ? QString::fromLatin1(words.at(1)) : QString();
    }

    bool sendAll(int client, const char* data, qint64 size)
    {
        while (size > 0) {
            // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to
            // a closed connection into an error instead of a SIGPIPE that would end the test
            // process.
            const ssize_t n = ::send(client, data, size_t(size), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            data += n;
            size -= n;
        }
        return true;
    }

    bool sendBody(int client, const QString& path, const char* data, qint64 size)
    {
        if (!sendAll(client, data, size))
            return false;
        // Locked only after the send, which can block on a slow client while the destructor needs
        // the mutex to shut that socket down.
        std::lock_guard lock(mutex);
        sent[path] += size;
        return true;
    }

    void leftEarly(const QString& path)
    {
        std::lock_guard lock(mutex);
        ++abandoned[path];
    }

    // A negative length leaves Content-Length out, and the client then takes the close as the end
    // of the body.
    static QByteArray head(int status, const Answer& answer, qint64 length)
    {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) +
                          "\r\nConnection: close\r\nContent-Type: " + answer.contentType + "\r\n";
        if (length >= 0)
            head += "Content-Length: " + QByteArray::number(length) + "\r\n";
        for (const auto& [name, value] : answer.headers)
            head += name + ": " + value + "\r\n";
        return head + "\r\n";
    }

    void serve(int client)
    {
        const QString path = readRequest(client);
        if (path.isEmpty())
            return;
        // An unknown path keeps the default kind and empty body, so it answers 404 with
        // Content-Length: 0. It is counted as a request all the same.
        Answer answer;
        {
            std::lock_guard lock(mutex);
            ++requests[path];
            const auto it = answers.constFind(path);
            if (it == answers.constEnd())
                answer.status = 404;
            else
                answer = *it;
        }

        switch (answer.kind) {
        case Answer::Kind::respond:
            respond(client, path, answer);
            return;
        case Answer::Kind::silent:
            // Until the client gives up (end of stream) or the server stops.
            for (;;) {
                pollfd entry{client, POLLIN, 0};
                const int ready = ::poll(&entry, 1, 50);
                // Checked before recv(), because the destructor's shutdown() also reads as end of
                // stream and must not count as a client leaving.
                if (isStopped())
                    return;
                char byte;
                if (ready > 0 && ::recv(client, &byte, 1, 0) <= 0) {
                    leftEarly(path);
                    return;
                }
            }
        case Answer::Kind::drip: {
            const QByteArray start = head(200, answer, -1);
            if (!sendAll(client, start.constData(), start.size()))
                return;
            const bool endless = answer.body.isEmpty();
            for (qsizetype i = 0; endless || i < answer.body.size(); ++i) {
                // The pause comes before the byte, so a three-byte body at 1000 ms takes about
                // three seconds after the headers.
                if (!wait(answer.interval))
                    return;
                const char byte = endless ? ' ' : answer.body.at(i);
                // The first write after a client closes often still succeeds, so its leaving may
                // show only at a later byte.
                if (!sendBody(client, path, &byte, 1)) {
                    leftEarly(path);
                    return;
                }
            }
            return;
        }
        case Answer::Kind::reset: {
            const QByteArray start = head(answer.status, answer, answer.body.size());
            // Rounds down: a 9-byte body is announced as 9 and 4 bytes are sent.
            const qint64 half = answer.body.size() / 2;
            if (!sendAll(client, start.constData(), start.size()) ||
                !sendBody(client, path, answer.body.constData(), half))
                return;
            wait(answer.interval); // the client has the first half before the connection goes
            // Takes effect at the close() in acceptLoop()'s thread, after this function returns.
            const linger hard{1, 0};
            ::setsockopt(client, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
            return; // closing with a zero linger sends a reset
        }
        }
    }

    void respond(int client, const QString& path, const Answer& answer)
    {
        // A positive fillerBytes replaces the body in both the announced length and what is sent.
        const qint64 size = answer.fillerBytes > 0 ? answer.fillerBytes : answer.body.size();
        const QByteArray start = head(answer.status, answer, answer.announceLength ? size : -1);
        if (!sendAll(client, start.constData(), start.size()))
            return;
        if (answer.fillerBytes <= 0) {
            if (!sendBody(client, path, answer.body.constData(), answer.body.size()))
                leftEarly(path);
            return;
        }
        // Built once and only read, so connection threads share it. 100,000 filler bytes go out as
        // 65,536 and then 34,464.
        static const QByteArray chunk(64 * 1024, ' ');
        for (qint64 left = size; left > 0;) {
            const qint64 n = std::min<qint64>(left, chunk.size());
            if (isStopped())
                return;
            if (!sendBody(client, path, chunk.constData(), n)) {
                leftEarly(path);
                return;
            }
            left -= n;
        }
    }
};

FaultyHttpServer::FaultyHttpServer()
    : d(std::make_unique<Private>())
{
    d->listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    // The port stays zero, which lets the kernel pick a free one; getsockname() then writes the
    // choice back into address.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(d->listener, reinterpret_cast<sockaddr*>(&address), length);
    ::listen(d->listener, 64);
    ::getsockname(d->listener, reinterpret_cast<sockaddr*>(&address), &length);
    d->port = ntohs(address.sin_port);
    // Started last, since the loop reads the listener at once.
    d->acceptor = std::thread([this] { d->acceptLoop(); });
}

FaultyHttpServer::~FaultyHttpServer()
{
    {
        // Setting the flag and shutting the sockets down under one lock keeps the acceptor from
        // adding a client in between. The lock must be gone before the joins, as connection
        // threads take it to finish.
        std::lock_guard lock(d->mutex);
        d->stopped = true;
        // Wakes connection threads blocked in send() on a client that stopped reading.
        for (const int socket : d->openSockets)
            ::shutdown(socket, SHUT_RDWR);
    }
    d->stopping.notify_all();
    d->acceptor.join();
    // No connection is added once stopped is set, so the list is final.
    for (std::thread& connection : d->connections)
        connection.join();
    ::close(d->listener);
}

void FaultyHttpServer::setAnswer(const QString& path, Answer answer)
{
    // Replaces any earlier answer for the path; a connection already being served keeps its own
    // copy.
    std::lock_guard lock(d->mutex);
    d->answers.insert(path, std::move(answer));
}

QString FaultyHttpServer::baseURL() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(d->port);
}

int FaultyHttpServer::requestCount(const QString& path) const
{
    std::lock_guard lock(d->mutex);
    // value() gives 0 for a path nobody asked for, without adding an entry.
    return d->requests.value(path);
}

qint64 FaultyHttpServer::bytesSent(const QString& path) const
{
    std::lock_guard lock(d->mutex);
    return d->sent.value(path);
}

int FaultyHttpServer::abandonedCount(const QString& path) const
{
    std::lock_guard lock(d->mutex);
    return d->abandoned.value(path);
}
