#include "networkservice.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent>

namespace {

// A validator is kept to be sent back only when it can go out as it came.
QByteArray validator(const HttpDownload& download, const QByteArray& header)
{
    QByteArray value = download.responseHeader(header);
    return isHeaderValue(value) ? value : QByteArray();
}

// Feeds decode on threads of their own, never on Qt's global pool: the software renderer splits
// its drawing over that pool and waits for it, so seconds of decoding there freeze the window.
QThreadPool& decodingPool()
{
    static QThreadPool* pool = [] {
        auto* threads = new QThreadPool(QCoreApplication::instance());
        threads->setMaxThreadCount(2);
        return threads;
    }();
    return *pool;
}

std::optional<FetchError> asFetchError(std::optional<DecodeError> error)
{
    if (!error)
        return std::nullopt;
    return FetchError(std::move(*error));
}

} // namespace

FetchJob::FetchJob(QNetworkAccessManager& network, QString address, FetchOptions options,
                   Decoder decoder, std::optional<CachedFeed> cached, QObject* parent)
    : QObject(parent)
    , m_network(&network)
    , m_address(std::move(address))
    , m_options(options)
    , m_decoder(std::move(decoder))
    , m_cached(std::move(cached))
{
    if (m_cached) {
        // One kept by an older version may hold anything: what cannot go out is no validator.
        for (QByteArray* value : {&m_cached->etag, &m_cached->lastModified}) {
            if (!isHeaderValue(*value))
                value->clear();
        }
        if (!m_cached->hasValidators())
            m_cached.reset(); // nothing to ask the server about
    }
}

FetchJob::~FetchJob() = default;

void FetchJob::start()
{
    const QUrl url(m_address, QUrl::StrictMode);
    if (m_address.isEmpty() || !url.isValid() || url.isRelative()) {
        finishLater(NetworkError::invalidURL());
        return;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https") {
        // Only HTTP gives a response we accept; nothing else is read (no local files).
        finishLater(NetworkError::noData());
        return;
    }
    if (url.host().isEmpty()) {
        finishLater(NetworkError::invalidURL());
        return;
    }

    DownloadOptions options{.transferTimeout = m_options.transferTimeout,
                            .maxBodySize = m_options.maxBodySize,
                            .accept = "application/json",
                            .deadline = m_options.deadline};
    if (m_cached && !m_cached->etag.isEmpty())
        options.headers.append({"If-None-Match", m_cached->etag});
    if (m_cached && !m_cached->lastModified.isEmpty())
        options.headers.append({"If-Modified-Since", m_cached->lastModified});
    m_download = HttpDownload::get(*m_network, url, options, this);
    connect(m_download, &HttpDownload::finished, this, &FetchJob::onDownloaded);
}

void FetchJob::cancel()
{
    if (m_finished)
        return;
    if (m_decoding)
        m_decoding->disconnect(this);
    if (m_download) {
        m_download->disconnect(this);
        m_download->cancel();
    }
    finish(TransportError{QNetworkReply::OperationCanceledError,
                          QCoreApplication::translate("FetchJob", "annulé")});
}

void FetchJob::onDownloaded()
{
    HttpDownload* download = std::exchange(m_download, nullptr);
    download->deleteLater();
    const std::optional<qint64> status = download->httpStatus();
    if (status == 304 && m_cached && !download->failure()) {
        // Unchanged: the copy we hold is the document. A 304 may bring fresher validators.
        m_notModified = true;
        CachedFeed feed = *std::exchange(m_cached, std::nullopt);
        if (const QByteArray etag = validator(*download, "ETag"); !etag.isEmpty())
            feed.etag = etag;
        if (const QByteArray date = validator(*download, "Last-Modified"); !date.isEmpty())
            feed.lastModified = date;
        m_feed = std::move(feed);
        decode(m_feed.body);
        return;
    }
    if (status && (*status < 200 || *status > 299)) {
        finish(NetworkError::httpError(*status));
        return;
    }
    if (const auto& failure = download->failure()) {
        std::visit([this](const auto& cause) { finish(FetchError(cause)); }, *failure);
        return;
    }
    if (!status) {
        finish(NetworkError::noData());
        return;
    }
    m_feed = CachedFeed{.body = download->takeBody(),
                        .etag = validator(*download, "ETag"),
                        .lastModified = validator(*download, "Last-Modified")};
    decode(m_feed.body);
}

void FetchJob::decode(QByteArray body)
{
    if (body.size() < m_options.offThreadDecodeThreshold) {
        finish(asFetchError(m_decoder(body)));
        return;
    }
    m_decoding = std::make_unique<QFutureWatcher<std::optional<DecodeError>>>();
    connect(m_decoding.get(), &QFutureWatcherBase::finished, this,
            [this] { finish(asFetchError(m_decoding->result())); });
    m_decoding->setFuture(QtConcurrent::run(
        &decodingPool(), [decoder = m_decoder, body = std::move(body)] { return decoder(body); }));
}

void FetchJob::finish(std::optional<FetchError> error)
{
    if (m_finished)
        return;
    m_finished = true;
    m_error = std::move(error);
    if (m_error)
        m_feed = {}; // a document that failed is never kept
    m_cached.reset();
    Q_EMIT finished();
}

void FetchJob::finishLater(FetchError error)
{
    QTimer::singleShot(0, this, [this, error = std::move(error)] { finish(error); });
}
