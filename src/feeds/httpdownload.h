#pragma once

#include "fetcherror.h"

#include <QList>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <chrono>
#include <optional>
#include <variant>

class QNetworkAccessManager;
class QTimer;

struct DownloadOptions {
    // What happens to a body longer than maxBodySize.
    enum class Overflow {
        fail, // the download fails with BodyTooLargeError
        cut,  // the first maxBodySize bytes are kept and the download ends there, successfully
    };

    // Abort when nothing arrives for this long (connect, headers or body).
    std::chrono::milliseconds transferTimeout{std::chrono::seconds(60)};
    // A body bigger than this is not read further, counted as it comes out of any decompression.
    qint64 maxBodySize = qint64(32) * 1024 * 1024;
    QByteArray accept = "*/*";
    // Give up when the whole transfer has not ended after this long, however steadily it
    // trickles; none: no limit.
    std::optional<std::chrono::milliseconds> deadline;
    // When the network fails with no answer from the server (refused, unreachable, timed out,
    // cut off), the copy held by the manager's disk cache is taken, however old. An HTTP error
    // answer is the server's word and stands.
    bool cacheOnTransportFailure = false;
    Overflow overflow = Overflow::fail;
    // None: Qt's own limit.
    std::optional<int> maxRedirects;
    // Whether a redirection may go from https to http; each hop is then checked by us alone.
    bool allowInsecureRedirects = false;
    // Empty: Qt's own.
    QByteArray userAgent;
    // Sent as they are, after the ones above (validators of a conditional request, say); those
    // whose value is no header value (isHeaderValue) are left out.
    QList<std::pair<QByteArray, QByteArray>> headers;
};

// How a picture is downloaded wherever it is shown (screenshots, icons, colours): a feed's
// timeouts, a cap of its own.
inline DownloadOptions pictureDownloadOptions()
{
    return {.maxBodySize = qint64(20) * 1024 * 1024,
            .accept = "image/*",
            .deadline = std::chrono::minutes(2),
            .cacheOnTransportFailure = true};
}

// Whether bytes may go out as a header's value, and come back as they went: not empty, no
// space or tab at either end, and otherwise visible ASCII, spaces, tabs and bytes above ASCII
// only. A carriage return, a line feed or a NUL would end the line, or the request, early.
bool isHeaderValue(QByteArrayView value);

// Whether an address may be downloaded: http or https, with a host. A feed's file:, data: or
// qrc: address would otherwise make the app read local resources.
bool isWebAddress(const QUrl& url);

// One HTTP GET whose body is read as it arrives, so the size limit holds with or without a
// Content-Length, compressed or not. Only web addresses are fetched, and redirections are
// followed to web addresses only. Emits finished() exactly once, never from inside the call
// that started it.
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
    // The final answer's Content-Type, once its headers are in.
    const QByteArray& contentType() const { return m_contentType; }
    // Whether the body was cut at the limit (Overflow::cut).
    bool isCut() const { return m_cut; }
    // A header of the final answer (ETag, Last-Modified...); empty when absent.
    QByteArray responseHeader(const QByteArray& name) const;

    // Changes the limit while the body has not come yet, from headersReceived() typically:
    // what an answer may weigh can depend on what it is. (Qt's inflation check keeps the
    // threshold the options gave.)
    void setBodyLimit(qint64 maxBodySize, DownloadOptions::Overflow mode);

    // Stops the transfer and finishes with a cancellation failure.
    void cancel();

Q_SIGNALS:
    // The headers of the final answer (no redirection, no error status) are in; the receiver
    // may cancel() here rather than take a body it does not want.
    void headersReceived();
    void finished();

private:
    HttpDownload(const DownloadOptions& options, QObject* parent);
    void attach(QNetworkReply* reply);
    bool readFromCache(const Failure& failure);
    void onMetaDataChanged();
    void onRedirected(const QUrl& target);
    void onErrorOccurred(QNetworkReply::NetworkError code);
    void onReadyRead();
    void readBody(qint64 budget);
    void readCached();
    void onReplyFinished();
    void overflowed();
    void finish(std::optional<Failure> failure);
    void dropReply();

    DownloadOptions m_options;
    QPointer<QNetworkAccessManager> m_network;
    QNetworkRequest m_request;
    QPointer<QNetworkReply> m_reply;
    // The cache's copy, read in place of a reply once the network failed.
    QPointer<QIODevice> m_cached;
    bool m_cachedComplete = false;
    QByteArray m_body;
    QByteArray m_contentType;
    QList<QNetworkReply::RawHeaderPair> m_responseHeaders;
    std::optional<qint64> m_status;
    std::optional<Failure> m_failure;
    QTimer* m_deadline = nullptr;
    // Set while the cache is read in place of the network: what the network said.
    std::optional<Failure> m_networkFailure;
    std::optional<qint64> m_networkStatus;
    bool m_finished = false;
    bool m_cut = false;
};
