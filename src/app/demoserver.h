#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

class QThread;

// Serves the bundled demo portfolio from a folder on 127.0.0.1, on a fixed port while it is free
// and an ephemeral one otherwise, on a thread of its own. Answers carry an ETag and honour
// If-None-Match. JSON documents have their "{{BASE}}" placeholder replaced by the server's address,
// so image and demo links point back at it. Plain HTTP/1.1 GET, one request per connection.
class DemoServer
{
public:
    // Chosen once, outside the ranges systems hand out for ephemeral ports.
    static constexpr quint16 preferredPort = 28417;

    DemoServer();
    ~DemoServer();
    DemoServer(const DemoServer&) = delete;
    DemoServer& operator=(const DemoServer&) = delete;

    // False (with errorString()) when the folder is missing or no port could be bound.
    bool start(const QString& rootFolder);
    void stop();

    QString baseURL() const { return m_baseURL; }
    QString errorString() const { return m_error; }

    // The folder of the bundled demo: $OLVANE_DEMO_DIR, else the installed copy, else the source.
    static QString defaultRootFolder();

private:
    std::unique_ptr<QThread> m_thread;
    QString m_baseURL;
    QString m_error;
};

// Points the catalogue at the portfolio the command line chose: the bundled demo, served by
// `demo` (started here), or the given site; the built-in address otherwise. False, with the
// reason in `error`, when the demo cannot be served.
bool usePortfolio(bool useDemo, const std::optional<QString>& portfolioURL, DemoServer& demo,
                  QString& error);
