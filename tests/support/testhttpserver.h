#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <chrono>
#include <memory>

// An HTTP server on 127.0.0.1 (ephemeral port) for tests: each path answers as configured, on
// the server's own threads, and the server counts requests and clients that went away.
class TestHttpServer
{
public:
    struct Response {
        enum class Mode {
            normal, // status + body after the delay
            hang,   // never answers, not even headers
            drip,   // 200 with a chunked body of spaces, one every 20 ms, until the client leaves
            cutOff, // announces twice the body length, sends the body, then closes
            stream, // 200 with a chunked body of streamBytes bytes and no Content-Length
        };

        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        std::chrono::milliseconds delay{0};
        Mode mode = Mode::normal;
        qint64 streamBytes = 0;
        qint64 declaredLength = -1; // a Content-Length header that overrides the real one
        // Validators sent with a normal answer; a request that sends one of them back gets a 304.
        QByteArray etag;
        QByteArray lastModified;
    };

    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    void setResponse(const QString& path, Response response);
    QString baseURL() const;
    QString url(const QString& path) const { return baseURL() + path; }

    int requestCount(const QString& path) const;
    // Requests of the path answered 304 Not Modified.
    int notModifiedCount(const QString& path) const;
    // A header of the last request of the path; empty when absent.
    QByteArray lastRequestHeader(const QString& path, const QByteArray& name) const;
    // Chunked answers (drip, stream) whose client closed the connection before the end.
    int disconnectCount(const QString& path) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
Q_DECLARE_METATYPE(TestHttpServer::Response)
