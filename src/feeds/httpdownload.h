#pragma once

#include "fetcherror.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <chrono>
#include <optional>
#include <variant>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

struct DownloadOptions {
    // Abort when nothing arrives for this long (connect, headers or body).
    std::chrono::milliseconds transferTimeout{std::chrono::seconds(60)};
    // A body bigger than this is refused without reading further.
    qint64 maxBodySize = qint64(32) * 1024 * 1024;
    QByteArray accept = "*/*";
    // Give up when the whole transfer has not ended after this long, however steadily it
    // trickles; none: no limit.
    std::optional<std::chrono::milliseconds> deadline;
};

// Whether an address may be downloaded: http or https, with a host. A feed's file:, data: or
// qrc: address would otherwise make the app read local resources.
bool isWebAddress(const QUrl& url);

// One HTTP GET whose body is read as it arrives, so the size limit holds with or without a
// Content-Length. Emits finished() exactly once, never from inside the call that started it.
class HttpDownload : public QObject
{
    Q_OBJECT

public:
    using Failure = std::variant<TransportError, BodyTooLargeError>;

    static HttpDownload* get(QNetworkAccessManager& network, const QUrl& url,
                             const DownloadOptions& options, QObject* parent = nullptr);
    ~HttpDownload() override;

    bool isFinished() const { return m_finished; }
    // The status line's code; none when the reply did not come from HTTP or never arrived.
    std::optional<qint64> httpStatus() const { return m_status; }
    const std::optional<Failure>& failure() const { return m_failure; }
    QByteArray takeBody() { return std::exchange(m_body, QByteArray()); }

    // Stops the transfer and finishes with a cancellation failure.
    void cancel();

Q_SIGNALS:
    void finished();

private:
    HttpDownload(const DownloadOptions& options, QObject* parent);
    void onMetaDataChanged();
    void onReadyRead();
    void onReplyFinished();
    void finish(std::optional<Failure> failure);
    void dropReply();

    DownloadOptions m_options;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    std::optional<qint64> m_status;
    std::optional<Failure> m_failure;
    QTimer* m_deadline = nullptr;
    bool m_finished = false;
};
