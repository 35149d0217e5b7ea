#pragma once

#include "feedcache.h"
#include "fetcherror.h"
#include "httpdownload.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QNetworkAccessManager;

struct FetchOptions {
    // Abort when nothing arrives for this long (connect, headers or body).
    std::chrono::milliseconds transferTimeout{std::chrono::seconds(60)};
    // A feed still arriving after this long is given up, however steadily it trickles.
    std::chrono::milliseconds deadline{std::chrono::minutes(2)};
    // A feed bigger than this is refused without reading further.
    qint64 maxBodySize = qint64(32) * 1024 * 1024;
    // Smaller bodies decode on the calling thread: a thread hop costs more than the work.
    qint64 offThreadDecodeThreshold = 256 * 1024;
};

// One download-and-decode of a feed document. Emits finished() exactly once, never from inside
// the call that created it, then holds either the records (see FeedFetch) or an error.
class FetchJob : public QObject
{
    Q_OBJECT

public:
    ~FetchJob() override;

    bool isFinished() const { return m_finished; }
    const std::optional<FetchError>& error() const { return m_error; }
    // The document decoded, as the server sent it or, after a 304, the copy given at the start,
    // with the validators to send next time; empty unless the job succeeded.
    const CachedFeed& feed() const { return m_feed; }
    // Whether the server answered that the copy given at the start is still current.
    bool wasNotModified() const { return m_notModified; }
    // Stops the download or ignores a decoding in flight; finishes with a cancellation error.
    void cancel();

Q_SIGNALS:
    void finished();

protected:
    using Decoder = std::function<std::optional<DecodeError>(const QByteArray&)>;
    FetchJob(QNetworkAccessManager& network, QString address, FetchOptions options, Decoder decoder,
             std::optional<CachedFeed> cached, QObject* parent);

private:
    friend class NetworkService;
    void start();
    void onDownloaded();
    void decode(QByteArray body);
    void finish(std::optional<FetchError> error);
    void finishLater(FetchError error);

    QPointer<QNetworkAccessManager> m_network;
    QString m_address;
    FetchOptions m_options;
    Decoder m_decoder;
    std::optional<CachedFeed> m_cached;
    CachedFeed m_feed;
    bool m_notModified = false;
    HttpDownload* m_download = nullptr;
    std::unique_ptr<QFutureWatcher<std::optional<DecodeError>>> m_decoding;
    std::optional<FetchError> m_error;
    bool m_finished = false;
};

template <typename Record>
class FeedFetch final : public FetchJob
{
public:
    // The decoded records, in document order; empty unless the job succeeded.
    const QList<Record>& records() const { return *m_records; }
    // The records, leaving none: whoever takes a large feed's records also frees them.
    QList<Record> takeRecords() { return std::exchange(*m_records, {}); }

private:
    friend class NetworkService;
    FeedFetch(std::shared_ptr<QList<Record>> sink, QNetworkAccessManager& network, QString address,
              FetchOptions options, std::optional<CachedFeed> cached, QObject* parent)
        : FetchJob(network, std::move(address), options, decoderInto(sink), std::move(cached),
                   parent)
        , m_records(std::move(sink))
    {
    }

    // The decoder may run on a worker thread; it writes only into the shared sink, which the
    // job reads after the worker is done (and which outlives a job deleted meanwhile).
    static Decoder decoderInto(std::shared_ptr<QList<Record>> sink)
    {
        return [sink](const QByteArray& body) -> std::optional<DecodeError> {
            DecodeResult<Record> result = decodeFeed<Record>(body);
            if (result.error)
                return result.error;
            *sink = std::move(result.records);
            return std::nullopt;
        };
    }

    std::shared_ptr<QList<Record>> m_records;
};

class NetworkService
{
public:
    // GET the document at an absolute http(s) address and decode it as an array of Record.
    // Fails with NetworkError (invalid address, non-HTTP reply, status outside 200-299), the
    // transport's own error, the decoder's own error, or a refusal of an oversized body.
    // With a copy kept from an earlier load that has validators, the request is conditional and
    // a 304 decodes that copy.
    template <typename Record>
    static FeedFetch<Record>* fetch(QNetworkAccessManager& network, const QString& address,
                                    QObject* parent = nullptr, FetchOptions options = {},
                                    std::optional<CachedFeed> cached = std::nullopt)
    {
        auto* job = new FeedFetch<Record>(std::make_shared<QList<Record>>(), network, address,
                                          options, std::move(cached), parent);
        job->start();
        return job;
    }
};
