#include "httpdownload.h"

#include "replybuffer.h"
#include "replydisposal.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

HttpDownload::HttpDownload(const DownloadOptions& options, QObject* parent)
    : QObject(parent)
    , m_options(options)
{
}

HttpDownload::~HttpDownload()
{
    dropReply();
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
    QNetworkRequest request(url);
    request.setTransferTimeout(int(options.transferTimeout.count()));
    request.setRawHeader("Accept", options.accept);
    download->m_reply = network.get(request);
    download->m_reply->setReadBufferSize(kReplyReadBufferSize);
    connect(download->m_reply, &QNetworkReply::metaDataChanged, download,
            &HttpDownload::onMetaDataChanged);
    connect(download->m_reply, &QNetworkReply::readyRead, download, &HttpDownload::onReadyRead);
    connect(download->m_reply, &QNetworkReply::finished, download, &HttpDownload::onReplyFinished);
    if (options.deadline) {
        // Qt's transfer timeout counts silence only: a server sending a byte now and then
        // would keep the load going for ever.
        download->m_deadline = new QTimer(download);
        download->m_deadline->setSingleShot(true);
        connect(download->m_deadline, &QTimer::timeout, download, [download] {
            download->dropReply();
            download->finish(TransportError{
                QNetworkReply::TimeoutError,
                QCoreApplication::translate("HttpDownload", "La requête a expiré.")});
        });
        download->m_deadline->start(*options.deadline);
    }
    return download;
}

void HttpDownload::cancel()
{
    if (m_finished)
        return;
    dropReply();
    finish(TransportError{QNetworkReply::OperationCanceledError,
                          QCoreApplication::translate("HttpDownload", "annulé")});
}

void HttpDownload::onMetaDataChanged()
{
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > m_options.maxBodySize) {
        dropReply();
        finish(BodyTooLargeError{m_options.maxBodySize});
    }
}

void HttpDownload::onReadyRead()
{
    m_body.append(m_reply->readAll());
    if (m_body.size() > m_options.maxBodySize) {
        dropReply();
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
    if (status.isValid() && !redirectFailed)
        m_status = status.toLongLong();
    // Qt drops the length of a body it decompresses, so one still present counts what we read.
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    const QString message = reply->errorString();
    if (code == QNetworkReply::NoError)
        m_body.append(reply->readAll());
    dropReply();

    const auto tr = [](const char* text) {
        return QCoreApplication::translate("HttpDownload", text);
    };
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

void HttpDownload::finish(std::optional<Failure> failure)
{
    if (m_finished)
        return;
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
}
