#include "networkservice.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent>

namespace {

std::optional<FetchError> asFetchError(std::optional<DecodeError> error)
{
    if (!error)
        return std::nullopt;
    return FetchError(std::move(*error));
}

} // namespace

FetchJob::FetchJob(QNetworkAccessManager& network, QString address, FetchOptions options,
                   Decoder decoder, QObject* parent)
    : QObject(parent)
    , m_network(&network)
    , m_address(std::move(address))
    , m_options(options)
    , m_decoder(std::move(decoder))
{
}

FetchJob::~FetchJob()
{
    dropReply();
}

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

    QNetworkRequest request(url);
    request.setTransferTimeout(int(m_options.transferTimeout.count()));
    request.setRawHeader("Accept", "application/json");
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &FetchJob::onMetaDataChanged);
    connect(m_reply, &QNetworkReply::readyRead, this, &FetchJob::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &FetchJob::onReplyFinished);
}

void FetchJob::cancel()
{
    if (m_finished)
        return;
    if (m_decoding)
        m_decoding->disconnect(this);
    dropReply();
    fail(TransportError{QNetworkReply::OperationCanceledError,
                        QCoreApplication::translate("FetchJob", "annulé")});
}

void FetchJob::onMetaDataChanged()
{
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > m_options.maxBodySize) {
        dropReply();
        fail(BodyTooLargeError{m_options.maxBodySize});
    }
}

void FetchJob::onReadyRead()
{
    // Read as it arrives so the limit holds for bodies without a Content-Length too.
    m_body.append(m_reply->readAll());
    if (m_body.size() > m_options.maxBodySize) {
        dropReply();
        m_body = QByteArray();
        fail(BodyTooLargeError{m_options.maxBodySize});
    }
}

void FetchJob::onReplyFinished()
{
    QNetworkReply* reply = m_reply;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError code = reply->error();
    const QString message = reply->errorString();
    if (code == QNetworkReply::NoError)
        m_body.append(reply->readAll());
    dropReply();

    if (status.isValid() && (status.toLongLong() < 200 || status.toLongLong() > 299)) {
        m_body = QByteArray();
        fail(NetworkError::httpError(status.toLongLong()));
        return;
    }
    if (code == QNetworkReply::OperationCanceledError) {
        // We never abort without finishing first, so this is the transfer timeout firing.
        m_body = QByteArray();
        fail(TransportError{QNetworkReply::TimeoutError,
                            QCoreApplication::translate("FetchJob", "La requête a expiré.")});
        return;
    }
    if (code != QNetworkReply::NoError) {
        m_body = QByteArray();
        fail(TransportError{code, message});
        return;
    }
    if (!status.isValid()) {
        m_body = QByteArray();
        fail(NetworkError::noData());
        return;
    }
    decode(std::exchange(m_body, QByteArray()));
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
    m_decoding->setFuture(
        QtConcurrent::run([decoder = m_decoder, body = std::move(body)] { return decoder(body); }));
}

void FetchJob::finish(std::optional<FetchError> error)
{
    if (m_finished)
        return;
    m_finished = true;
    m_error = std::move(error);
    m_body = QByteArray();
    Q_EMIT finished();
}

void FetchJob::fail(FetchError error)
{
    finish(std::move(error));
}

void FetchJob::finishLater(FetchError error)
{
    QTimer::singleShot(0, this, [this, error = std::move(error)] { finish(error); });
}

void FetchJob::dropReply()
{
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply.data();
    m_reply = nullptr;
    reply->disconnect(this);
    // Abort after the events already queued for the reply: aborting a reply whose error is still
    // in the queue makes Qt report that error twice.
    QMetaObject::invokeMethod(
        reply,
        [reply] {
            if (!reply->isFinished())
                reply->abort();
            reply->deleteLater();
        },
        Qt::QueuedConnection);
}
