#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <chrono>
#include <memory>

// A bare-socket HTTP server on 127.0.0.1 for fault cases that a well-behaved server library
// cannot play: a connection accepted and never answered, a body dripped byte by byte, a reset in
// the middle of a body, a huge body. One thread per connection; each path answers as configured.
class FaultyHttpServer
{
public:
    struct Answer {
        enum class Kind {
            respond, // status line, headers, then the body (or filler), then close
            silent,  // reads the request and never answers, not even a status line
            drip,    // 200 without a length, then the body one byte per interval, then close
            reset,   // announces the body, sends its first half, then resets the connection
        };

        Kind kind = Kind::respond;
        int status = 200;
        QByteArray contentType = "application/json";
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        // respond: when positive, this many filler bytes are sent instead of the body.
        qint64 fillerBytes = 0;
        // respond: whether Content-Length announces the size (otherwise the close ends it).
        bool announceLength = true;
        // drip: the pause before each byte (an empty body drips spaces until the client leaves);
        // reset: the pause between the first half of the body and the reset.
        std::chrono::milliseconds interval{1000};
    };

    FaultyHttpServer();
    ~FaultyHttpServer();
    FaultyHttpServer(const FaultyHttpServer&) = delete;
    FaultyHttpServer& operator=(const FaultyHttpServer&) = delete;

    void setAnswer(const QString& path, Answer answer);
    QString baseURL() const;
    QString url(const QString& path) const { return baseURL() + path; }

    int requestCount(const QString& path) const;
    // Body bytes the kernel accepted for this path (what a client could have read at most).
    qint64 bytesSent(const QString& path) const;
    // Connections of this path that the client closed before the answer was complete.
    int abandonedCount(const QString& path) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
Q_DECLARE_METATYPE(FaultyHttpServer::Answer)
