#include "httpdownload.h"

#include "replybuffer.h"
#include "replydisposal.h"

#include <QAbstractNetworkCache>
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace {

// Inflating takes time: a compressed body is read a few megabytes per turn of the event loop.
constexpr qint64 kInflatedBytesPerTurn = qint64(4) * 1024 * 1024;

// A body cut at the limit is read for its head: Qt's check may stop only what inflates far past
// that, as it would stop it before we read a byte.
constexpr qint64 kCutInflationCeiling = qint64(32) * 1024 * 1024;

// Qt's safety check stops inflating a body past the request's threshold at a bomb's ratio and
// ends the reply with this error, in English. Qt 6.4 gives no detail after the colon, so a body
// that does not inflate at all reads the same; with the threshold at our limit, a bomb is what
// the error is taken for, as it is by far the likelier.
bool isInflationCheck(QNetworkReply::NetworkError code, const QString& message)
{
    return code == QNetworkReply::UnknownContentError &&
           message.startsWith(u"Decompression failed");
}

// The network itself failed, with no answer from the server to stand by. Qt numbers the
// failures of the connection below 100 and those of a proxy below 200; from 200 on, the server
// answered (4xx, 5xx, a protocol it does not speak). A cancellation is the caller's, and a
// redirection loop is the server's doing.
bool isNetworkFailure(const HttpDownload::Failure& failure)
{
    const auto* transport = std::get_if<TransportError>(&failure);
    if (!transport)
        return false;
    switch (transport->code) {
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        return false;
    default:
        return transport->code < QNetworkReply::ContentAccessDenied;
    }
}

// What the server said of a copy: never to be used once stale, even offline.
bool mustRevalidate(const QNetworkCacheMetaData& kept)
{
    const auto headers = kept.rawHeaders();
    return std::any_of(headers.cbegin(), headers.cend(), [](const auto& header) {
        return header.first.compare("Cache-Control", Qt::CaseInsensitive) == 0 &&
               header.second.toLower().contains("must-revalidate");
    });
}

bool isCancellation(const HttpDownload::Failure& failure)
{
    const auto* transport = std::get_if<TransportError>(&failure);
    return transport && transport->code == QNetworkReply::OperationCanceledError;
}

} // namespace

HttpDownload::HttpDownload(const DownloadOptions& options, QObject* parent)
    : QObject(parent)
    , m_options(options)
{
}

HttpDownload::~HttpDownload()
{
    dropReply();
}

bool isHeaderValue(QByteArrayView value)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    if (value.isEmpty() || isSpace(value.front()) || isSpace(value.back()))
        return false;
    return std::all_of(value.begin(), value.end(), [&](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return isSpace(c) || (byte > 0x20 && byte != 0x7f);
    });
}

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

HttpDownload* HttpDownload::get(QNetworkAccessManager& network, const QUrl& url,
                                const DownloadOptions& options, QObject* parent)
{
    auto* download = new HttpDownload(options, parent);
    if (!isWebAddress(url)) {
        // Callers check first with their own words; this is the last line, never a file read.
        QTimer::singleShot(0, download, [download] {
            download->finish(
                TransportError{QNetworkReply::ProtocolUnknownError,
                               tr("Seules les adresses web (http, https) sont téléchargées.")});
        });
        return download;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(int(options.transferTimeout.count()));
    request.setRawHeader("Accept", options.accept);
    if (!options.userAgent.isEmpty())
        request.setRawHeader("User-Agent", options.userAgent);
    for (const auto& [name, value] : options.headers) {
        if (isHeaderValue(value))
            request.setRawHeader(name, value);
    }
    // Every hop is checked here too: a redirection to a file: or data: address is never followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         options.allowInsecureRedirects
                             ? QNetworkRequest::UserVerifiedRedirectPolicy
                             : QNetworkRequest::NoLessSafeRedirectPolicy);
    if (options.maxRedirects)
        request.setMaximumRedirectsAllowed(*options.maxRedirects);
    // Qt counts what a compressed body inflates to as it arrives, inflating it whole; past this
    // threshold, at a bomb's ratio, it stops with an error. At the limit, that error means "too
    // large", and Qt's counting never goes far past the limit.
    request.setDecompressedSafetyCheckThreshold(
        options.overflow == DownloadOptions::Overflow::cut
            ? std::max(options.maxBodySize, kCutInflationCeiling)
            : options.maxBodySize);
    download->m_network = &network;
    download->m_request = request;
    download->attach(network.get(request));
    if (options.deadline) {
        // Qt's transfer timeout counts silence only: a server sending a byte now and then
        // would keep the load going for ever.
        download->m_deadline = new QTimer(download);
        download->m_deadline->setSingleShot(true);
        connect(download->m_deadline, &QTimer::timeout, download, [download] {
            download->dropReply();
            download->finish(
                TransportError{QNetworkReply::TimeoutError, tr("La requête a expiré.")});
        });
        download->m_deadline->start(*options.deadline);
    }
    return download;
}

void HttpDownload::attach(QNetworkReply* reply)
{
    m_reply = reply;
    m_reply->setReadBufferSize(kReplyReadBufferSize);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &HttpDownload::onMetaDataChanged);
    connect(m_reply, &QNetworkReply::redirected, this, &HttpDownload::onRedirected);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpDownload::onReadyRead);
    connect(m_reply, &QNetworkReply::errorOccurred, this, &HttpDownload::onErrorOccurred);
    connect(m_reply, &QNetworkReply::finished, this, &HttpDownload::onReplyFinished);
}

void HttpDownload::setBodyLimit(qint64 maxBodySize, DownloadOptions::Overflow mode)
{
    m_options.maxBodySize = maxBodySize;
    m_options.overflow = mode;
}

QByteArray HttpDownload::responseHeader(const QByteArray& name) const
{
    for (const auto& [key, value] : m_responseHeaders) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

void HttpDownload::cancel()
{
    if (m_finished)
        return;
    dropReply();
    finish(TransportError{QNetworkReply::OperationCanceledError, tr("annulé")});
}

void HttpDownload::onMetaDataChanged()
{
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int code = status.isValid() ? status.toInt() : 0;
    if (code >= 300 && code < 400)
        return; // a redirection: its body is not ours
    if (m_reply->error() == QNetworkReply::NoError && code < 300) {
        m_contentType = m_reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        Q_EMIT headersReceived(); // may change the limit, or cancel
        if (m_finished)
            return;
    }
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (m_options.overflow == DownloadOptions::Overflow::fail && length.isValid() &&
        length.toLongLong() > m_options.maxBodySize) {
        dropReply();
        finish(BodyTooLargeError{m_options.maxBodySize});
    }
}

void HttpDownload::onRedirected(const QUrl& target)
{
    if (!isWebAddress(target)) {
        dropReply();
        finish(TransportError{QNetworkReply::ProtocolUnknownError,
                              tr("Redirection vers une adresse qui n'est pas sur le web.")});
        return;
    }
    // Otherwise Qt has already refused a step down from https to http.
    if (m_options.allowInsecureRedirects)
        Q_EMIT m_reply->redirectAllowed();
}

void HttpDownload::onErrorOccurred(QNetworkReply::NetworkError code)
{
    // After this one, Qt lets the transfer run on until the transfer timeout before the reply
    // finishes: the verdict is taken now.
    if (isInflationCheck(code, m_reply->errorString()))
        overflowed();
}

void HttpDownload::onReadyRead()
{
    if (!m_finished)
        readBody(kInflatedBytesPerTurn);
}

void HttpDownload::readBody(qint64 budget)
{
    // Reads are bounded: what Qt inflates for us never goes far past the limit, and one turn of
    // the event loop takes no more than the budget. They go straight into the body: a copy of
    // each chunk on its way would double what the main thread moves.
    QIODevice* source = m_reply ? static_cast<QIODevice*>(m_reply) : m_cached.get();
    qint64 read = 0;
    while (source && read < budget && m_body.size() <= m_options.maxBodySize) {
        const qint64 wanted =
            std::min<qint64>(m_options.maxBodySize - m_body.size() + 1, kReplyReadBufferSize);
        const qsizetype before = m_body.size();
        m_body.resize(before + wanted);
        const qint64 got = source->read(m_body.data() + before, wanted);
        m_body.resize(before + std::max<qint64>(got, 0));
        if (got <= 0)
            break;
        read += got;
    }
    if (m_body.size() > m_options.maxBodySize) {
        overflowed();
    } else if (source && read >= budget) {
        // More may be waiting to be inflated, and readyRead will not say so again.
        QMetaObject::invokeMethod(
            this, [this] { m_reply ? onReadyRead() : readCached(); }, Qt::QueuedConnection);
    }
}

void HttpDownload::overflowed()
{
    dropReply();
    if (m_options.overflow == DownloadOptions::Overflow::cut) {
        m_body.truncate(m_options.maxBodySize);
        m_cut = true;
        finish(std::nullopt);
    } else {
        finish(BodyTooLargeError{m_options.maxBodySize});
    }
}

void HttpDownload::onReplyFinished()
{
    QNetworkReply* reply = m_reply;
    const QNetworkReply::NetworkError code = reply->error();
    // The status of a redirection followed until Qt gave up is not the server's answer: the
    // failure is the transport's.
    const bool redirectFailed = code == QNetworkReply::TooManyRedirectsError ||
                                code == QNetworkReply::InsecureRedirectError;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && !redirectFailed) {
        m_status = status.toLongLong();
        m_responseHeaders = reply->rawHeaderPairs();
    }
    // Qt drops the length of a body it decompresses, so one still present counts what we read.
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    const QString message = reply->errorString();
    if (code == QNetworkReply::NoError) {
        readBody(std::numeric_limits<qint64>::max());
        if (m_finished)
            return;
    }
    if (isInflationCheck(reply->error(), reply->errorString())) {
        overflowed();
        return;
    }
    dropReply();

    const bool cutShort =
        code == QNetworkReply::NoError && length.isValid() && m_body.size() < length.toLongLong();
    if (cutShort || code == QNetworkReply::RemoteHostClosedError) {
        // A reset in the middle of a body ends the reply now with this error, now with none.
        finish(TransportError{QNetworkReply::RemoteHostClosedError,
                              tr("La connexion a été coupée avant la fin de la réponse.")});
    } else if (code == QNetworkReply::NoError) {
        finish(std::nullopt);
    } else if (code == QNetworkReply::OperationCanceledError) {
        // We never abort without finishing first, so this is the transfer timeout firing.
        finish(TransportError{QNetworkReply::TimeoutError, tr("La requête a expiré.")});
    } else if (code == QNetworkReply::TooManyRedirectsError) {
        // Qt has no French words for these two.
        finish(TransportError{code, tr("Trop de redirections.")});
    } else if (code == QNetworkReply::InsecureRedirectError) {
        finish(TransportError{code, tr("Redirection vers une adresse non sécurisée.")});
    } else {
        finish(TransportError{code, message});
    }
}

bool HttpDownload::readFromCache(const Failure& failure)
{
    if (!m_options.cacheOnTransportFailure || m_networkFailure || !m_network ||
        !m_network->cache() || !isNetworkFailure(failure))
        return false;
    // Taken from the cache itself rather than through a reply that asks for the cache alone:
    // that one ends as soon as the cache hands over its copy, so a cache that reads its copies
    // off the main thread (the pictures') would give an empty body.
    QAbstractNetworkCache* cache = m_network->cache();
    const QNetworkCacheMetaData kept = cache->metaData(m_request.url());
    if (!kept.isValid() || mustRevalidate(kept))
        return false;
    QIODevice* body = cache->data(m_request.url());
    if (!body)
        return false;
    m_networkFailure = failure;
    m_networkStatus = m_status;
    dropReply();
    // The cache answers at once; the deadline was the network's.
    if (m_deadline)
        m_deadline->stop();
    m_body = QByteArray();
    m_cut = false;
    const QVariant status = kept.attributes().value(QNetworkRequest::HttpStatusCodeAttribute);
    m_status = status.isValid() ? std::optional(status.toLongLong()) : std::nullopt;
    m_responseHeaders = kept.rawHeaders();
    m_contentType = responseHeader("Content-Type");
    body->setParent(this);
    m_cached = body;
    m_cachedComplete = !body->isSequential();
    connect(body, &QIODevice::readyRead, this, &HttpDownload::readCached);
    connect(body, &QIODevice::readChannelFinished, this, [this] {
        m_cachedComplete = true;
        readCached();
    });
    // From the event loop, as a reply's signals come: the receiver may cancel on the headers.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_finished)
                return;
            Q_EMIT headersReceived();
            readCached();
        },
        Qt::QueuedConnection);
    return true;
}

void HttpDownload::readCached()
{
    if (m_finished || !m_cached)
        return;
    readBody(kInflatedBytesPerTurn);
    if (m_finished || !m_cached)
        return;
    // A copy read aside is whole once its channel has finished; one at hand, from the start.
    if (m_cachedComplete && m_cached->bytesAvailable() == 0) {
        dropReply();
        finish(std::nullopt);
    }
}

void HttpDownload::finish(std::optional<Failure> failure)
{
    if (m_finished)
        return;
    if (failure && readFromCache(*failure))
        return;
    if (failure && m_networkFailure && !isCancellation(*failure)) {
        // Nothing usable in the cache: the network's failure is the one to tell.
        failure = m_networkFailure;
        m_status = m_networkStatus;
    }
    m_finished = true;
    if (m_deadline)
        m_deadline->stop();
    m_failure = std::move(failure);
    if (m_failure)
        m_body = QByteArray();
    Q_EMIT finished();
}

void HttpDownload::dropReply()
{
    discardReply(std::exchange(m_reply, nullptr), this);
    if (QIODevice* cached = std::exchange(m_cached, nullptr)) {
        cached->disconnect(this);
        cached->deleteLater();
    }
}
