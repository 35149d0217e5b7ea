/*
 * Runs a cpp-httplib server on a loopback port in its own thread and answers GET requests as
 * configured per path. A request is recorded, its Response copied, an optional delay slept out,
 * and then the mode decides the reply. Streaming modes install content providers that run after
 * the handler has returned, so they capture what they need by value. One mutex guards the
 * responses, the records and the stop flag that ends every sleep at shutdown.
 */
#include "testhttpserver.h"

#include <QHash>
#include <condition_variable>
#include <httplib.h>
#include <mutex>
#include <thread>

struct TestHttpServer::Private {
    httplib::Server server;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable stopping;
    bool stopped = false;
    QHash<QString, Response> responses;
    QHash<QString, int> requests;
    QHash<QString, int> disconnects;
    QHash<QString, int> notModified;
    QHash<QString, QHash<QByteArray, QByteArray>> lastHeaders;

    // Sleeps up to the given time; returns false when the server is shutting down.
    bool wait(std::chrono::milliseconds duration)
    {
        std::unique_lock lock(mutex);
        return !stopping.wait_for(lock, duration, [this] { return stopped; });
    }

    // Runs on the library's worker threads, so several requests can be in here at once.
    void handle(const httplib::Request& request, httplib::Response& reply)
    {
        const QString path = QString::fromStdString(request.path);
        Response response;
        {
            // Covers only the records and the copy. It has to be released before wait(), which
            // locks the same non-recursive mutex.
            std::lock_guard lock(mutex);
            ++requests[path];
            QHash<QByteArray, QByteArray>& headers = lastHeaders[path];
            // Cleared so that a header sent only by an earlier request does not linger. Names are
            // stored in lower case to match lastRequestHeader(), and a repeated name keeps its
            // last value.
            headers.clear();
            for (const auto& [name, value] : request.headers)
                headers.insert(QByteArray::fromStdString(name).toLower(),
                               QByteArray::fromStdString(value));
            const auto it = responses.constFind(path);
            if (it == responses.constEnd()) {
                reply.status = 404;
                return;
            }
            response = *it;
        }

        // Applies to every mode, but a path without a response has already had its 404 by now.
        if (response.delay.count() > 0 && !wait(response.delay))
            return;

        const std::string type = response.contentType.toStdString();
        switch (response.mode) {
        case Response::Mode::hang:
            // The hour is only a ceiling: shutdown wakes the sleep early.
            wait(std::chrono::hours(1));
            reply.status = 503;
            return;
        case Response::Mode::normal:
            // Set before the comparison below, so a 304 carries the validators too.
            if (!response.etag.isEmpty())
                reply.set_header("ETag", response.etag.toStdString());
            if (!response.lastModified.isEmpty())
                reply.set_header("Last-Modified", response.lastModified.toStdString());
            // Either validator is enough, compared as exact text with no date ordering or tag
            // lists. The isEmpty() checks matter because a missing request header reads as an
            // empty string, which would equal an unset field.
            if ((!response.etag.isEmpty() &&
                 request.get_header_value("If-None-Match") == response.etag.toStdString()) ||
                (!response.lastModified.isEmpty() &&
                 request.get_header_value("If-Modified-Since") ==
                     response.lastModified.toStdString())) {
                std::lock_guard lock(mutex);
                ++notModified[path];
                reply.status = 304;
                return;
            }
            reply.status = response.status;
            if (response.declaredLength < 0) {
                reply.set_content(response.body.toStdString(), type);
                return;
            }
            // Announce more than is sent, then keep the connection open until the client leaves.
            reply.set_content_provider(size_t(response.declaredLength), type,
                                       [this, body = response.body.toStdString()](
                                           size_t offset, size_t, httplib::DataSink& sink) {
                                           // offset counts the bytes already sent. With a 10-byte
                                           // body declared as 100, the first call writes 10 and
                                           // later calls arrive at offset 10, where they send
                                           // nothing and just watch for the client leaving.
                                           if (offset == 0)
                                               return sink.write(body.data(), body.size());
                                           return wait(std::chrono::milliseconds(20)) &&
                                                  sink.is_writable();
                                       });
            return;
        // Announces twice the body: 10 bytes are declared as 20, the first call sends 10, and the
        // second, at offset 10, returns false.
        case Response::Mode::cutOff: {
            const std::string body = response.body.toStdString();
            reply.status = 200;
            reply.set_content_provider(
                body.size() * 2, type, [body](size_t offset, size_t, httplib::DataSink& sink) {
                    if (offset == 0)
                        sink.write(body.data(), body.size());
                    return offset == 0; // false closes the connection mid-body
                });
            return;
        }
        case Response::Mode::drip:
            reply.status = 200;
            // Chunked framing announces no length, so the client cannot tell that the spaces never
            // end. A shutdown returns before the disconnect is counted.
            reply.set_chunked_content_provider(type, [this, path](size_t, httplib::DataSink& sink) {
                if (!wait(std::chrono::milliseconds(20)))
                    return false;
                if (!sink.is_writable() || !sink.write(" ", 1)) {
                    std::lock_guard lock(mutex);
                    ++disconnects[path];
                    return false;
                }
                return true;
            });
            return;
        case Response::Mode::stream: {
            reply.status = 200;
            const qint64 total = response.streamBytes;
            // Not a compressible type: the client must see every byte, not a gzip bomb.
            reply.set_chunked_content_provider(
                "application/octet-stream",
                [this, path, total](size_t offset, httplib::DataSink& sink) {
                    static const std::string chunk(64 * 1024, ' ');
                    // done() sends the final chunk that marks a complete body. For 150,000 bytes
                    // the calls write 65,536, 65,536 and 18,928, and the next one ends here.
                    if (qint64(offset) >= total) {
                        sink.done();
                        return true;
                    }
                    const size_t n =
                        size_t(std::min<qint64>(qint64(chunk.size()), total - qint64(offset)));
                    if (!sink.write(chunk.data(), n)) {
                        std::lock_guard lock(mutex);
                        ++disconnects[path];
                        return false;
                    }
                    return true;
                });
            return;
        }
        }
    }
};

TestHttpServer::TestHttpServer()
    : d(std::make_unique<Private>())
{
    // The pattern matches any path, leaving the choice between an answer and a 404 to handle().
    d->server.Get(".*", [this](const httplib::Request& request, httplib::Response& reply) {
        d->handle(request, reply);
    });
    // One request per connection: idle keep-alive connections would hold up stop() for seconds.
    d->server.set_keep_alive_max_count(1);
    // A client that connects and sends nothing holds a worker for about a second at most.
    d->server.set_read_timeout(1, 0);
    // Binding before the thread starts means the port is known as soon as the constructor returns.
    d->port = d->server.bind_to_any_port("127.0.0.1");
    d->thread = std::thread([this] { d->server.listen_after_bind(); });
    // stop() acts only on a running server, so without this wait a prompt destructor could join a
    // thread that goes on listening.
    while (!d->server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestHttpServer::~TestHttpServer()
{
    {
        // The flag is set under the lock so a thread about to sleep in wait() cannot miss it. This
        // and the notify come before stop(), since the join waits for running handlers.
        std::lock_guard lock(d->mutex);
        d->stopped = true;
    }
    d->stopping.notify_all();
    d->server.stop();
    d->thread.join();
}

void TestHttpServer::setResponse(const QString& path, Response response)
{
    // A request already past its lookup keeps the copy it took.
    std::lock_guard lock(d->mutex);
    d->responses.insert(path, std::move(response));
}

QString TestHttpServer::baseURL() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(d->port);
}

int TestHttpServer::requestCount(const QString& path) const
{
    std::lock_guard lock(d->mutex);
    return d->requests.value(path);
}

int TestHttpServer::notModifiedCount(const QString& path) const
{
    std::lock_guard lock(d->mutex);
    return d->notModified.value(path);
}

QByteArray TestHttpServer::lastRequestHeader(const QString& path, const QByteArray& name) const
{
    std::lock_guard lock(d->mutex);
    // Empty when the path was never requested or its latest request lacked the header.
    return d->lastHeaders.value(path).value(name.toLower());
}

int TestHttpServer::disconnectCount(const QString& path) const
{
    std::lock_guard lock(d->mutex);
    // Only the drip and stream modes add to this count.
    return d->disconnects.value(path);
}
