/*
 * Loads a web address and ends with a parsed page preview, a picture, or an error message. Setting
 * the address drops whatever was running, clears the former result and schedules the load; the
 * headers then choose the size limit, and the finished body is handled by its type. A page is
 * announced as ready as soon as it is parsed, and the picture it names follows through a second
 * download. Each download sits in its own slot, emptied when the download ends or is dropped.
 */
#include "linkpreview.h"

#include "feeds/httpdownload.h"
#include "services/picturedecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>

namespace {

// Only the start is compared, so parameters after the type do not matter: " Image/PNG; q=1" counts
// as a picture.
bool isImageType(const QByteArray& contentType)
{
    return contentType.trimmed().toLower().startsWith("image/");
}

// Servers that label everything application/octet-stream (or nothing) still serve pages: the
// start of the body says what it is, as a browser would guess.
bool looksLikeHtml(const QByteArray& body)
{
    const QByteArray start = body.left(1024).trimmed().toLower();
    return start.startsWith("<!doctype html") || start.startsWith("<html") ||
           start.contains("<head") || start.contains("<meta") || start.contains("<title");
}

// Forgets a download: no more signals to us, its transfer stopped.
void drop(QPointer<HttpDownload>& slot, QObject* receiver)
{
    // The slot is emptied and the signals cut before cancelling, so nothing the cancel sets off
    // can reach the receiver or find the old download. deleteLater() keeps the object alive for a
    // caller still inside one of its signals.
    if (HttpDownload* download = std::exchange(slot, nullptr)) {
        download->disconnect(receiver);
        download->cancel();
        download->deleteLater();
    }
}

} // namespace

LinkPreviewLoader::LinkPreviewLoader(QObject* parent)
    : QObject(parent)
{
    // A zero delay runs load() from the event loop. Addresses set one after the other stop and
    // restart the timer, so only the last one is fetched.
    m_start.setSingleShot(true);
    m_start.setInterval(0);
    connect(&m_start, &QTimer::timeout, this, &LinkPreviewLoader::load);
}

LinkPreviewLoader::~LinkPreviewLoader()
{
    stop();
}

bool LinkPreviewLoader::isWebAddress(const QUrl& url)
{
    return ::isWebAddress(url);
}

void LinkPreviewLoader::setUrl(const QUrl& url)
{
    if (url == m_url)
        return;
    m_url = url;
    Q_EMIT urlChanged();
    stop();
    m_preview = {};
    m_error.clear();
    m_kind = Kind::Page;
    setImage({});
    if (m_url.isEmpty()) {
        m_status = Status::Null;
    } else if (!isWebAddress(m_url)) {
        m_status = Status::Error;
        m_error = tr("Seules les adresses web (http, https) ont un aperçu.");
    } else {
        m_status = Status::Loading;
        m_start.start(); // once the caller is done setting us up
    }
    Q_EMIT statusChanged();
}

// A manager set on the loader goes before the QML engine's. Null when there is neither, which
// start() passes on as a null download.
QNetworkAccessManager* LinkPreviewLoader::network() const
{
    if (m_network)
        return m_network;
    QQmlEngine* engine = qmlEngine(this);
    return engine ? engine->networkAccessManager() : nullptr;
}

HttpDownload* LinkPreviewLoader::start(const QUrl& url, const QByteArray& accept, qint64 maxBytes,
                                       DownloadOptions::Overflow overflow)
{
    QNetworkAccessManager* manager = network();
    if (!manager)
        return nullptr;
    // The timeout bounds both the silence and the whole transfer.
    return HttpDownload::get(*manager, url,
                             {.transferTimeout = m_limits.timeout,
                              .maxBodySize = maxBytes,
                              .accept = accept,
                              .deadline = m_limits.timeout,
                              .overflow = overflow,
                              .maxRedirects = m_limits.maxRedirects,
                              .allowInsecureRedirects = true,
                              .userAgent = "OlvaneApps (link preview)"},
                             this);
}

void LinkPreviewLoader::load()
{
    // One page download at a time, and only while an address is waiting for it.
    if (m_status != Status::Loading || m_pageDownload)
        return;
    // Emptied here because a transfer that fails before its headers never reaches pageHeaders(),
    // and the type of the former page would stay.
    m_contentType.clear();
    // Meta tags live in the head: a page longer than the limit is read from its start.
    m_pageDownload = start(m_url, "text/html,application/xhtml+xml,image/*;q=0.9,*/*;q=0.5",
                           m_limits.maxPageBytes, DownloadOptions::Overflow::cut);
    if (!m_pageDownload) {
        fail(tr("Aucune connexion au réseau."));
        return;
    }
    connect(m_pageDownload, &HttpDownload::headersReceived, this, &LinkPreviewLoader::pageHeaders);
    connect(m_pageDownload, &HttpDownload::finished, this, &LinkPreviewLoader::pageFinished);
}

void LinkPreviewLoader::stop()
{
    m_start.stop();
    drop(m_pageDownload, this);
    drop(m_imageDownload, this);
}

// The type is known only now, so the download starts under the page's limit and is switched here:
// half a page can still be parsed, half a picture is of no use.
void LinkPreviewLoader::pageHeaders()
{
    m_contentType = m_pageDownload->contentType();
    // An image is read whole or refused.
    if (isImageType(m_contentType))
        m_pageDownload->setBodyLimit(m_limits.maxImageBytes, DownloadOptions::Overflow::fail);
}

void LinkPreviewLoader::pageFinished()
{
    // With the slot empty, the stop() inside fail() leaves this download alone; it stays readable
    // until control returns to the event loop.
    HttpDownload* download = std::exchange(m_pageDownload, nullptr);
    download->deleteLater();
    const std::optional<qint64> status = download->httpStatus();
    const auto& failure = download->failure();
    const TransportError* transport = failure ? std::get_if<TransportError>(&*failure) : nullptr;
    // The order decides the message: the two particular transport errors first, then the HTTP
    // status, so that a 404 is told as such even if the transfer also counts as failed. A body too
    // large can only be a picture's, since pages are cut instead. The transport's own text comes
    // last.
    if (transport && transport->code == QNetworkReply::ProtocolUnknownError)
        fail(tr("La page renvoie vers une adresse qui n'est pas une page web."));
    else if (transport && transport->code == QNetworkReply::TimeoutError)
        fail(tr("La page n'a pas répondu à temps."));
    else if (status && *status >= 400)
        fail(tr("Le site a répondu par l'erreur %1.").arg(*status));
    else if (failure && std::holds_alternative<BodyTooLargeError>(*failure))
        fail(tr("L'image est trop volumineuse pour un aperçu."));
    else if (transport)
        fail(transport->message);
    else
        pageComplete(download->takeBody());
}

void LinkPreviewLoader::pageComplete(const QByteArray& body)
{
    // A normalised copy: parseLinkPreview() below still gets the header as the server sent it.
    QByteArray type = m_contentType.trimmed().toLower();
    if (type.isEmpty() || type.startsWith("application/octet-stream")) {
        // Picture formats are tried first, then HTML. A body that is neither keeps its vague type
        // and is refused below.
        QBuffer sniffed;
        sniffed.setData(body);
        sniffed.open(QIODevice::ReadOnly);
        if (!QImageReader::imageFormat(&sniffed).isEmpty())
            type = "image/*";
        else if (looksLikeHtml(body))
            type = "text/html";
    }
    if (isImageType(type)) {
        const QImage image = decodeImage(body);
        if (image.isNull()) {
            fail(tr("Cette image ne peut pas être lue."));
            return;
        }
        // Kind and status are set before setImage(), whose signal may make a listener read them.
        m_kind = Kind::Image;
        m_status = Status::Ready;
        setImage(image);
        Q_EMIT statusChanged();
        return;
    }
    const bool page = type.startsWith("text/html") || type.startsWith("application/xhtml") ||
                      type.startsWith("text/plain");
    if (!page) {
        fail(tr("Aucun aperçu pour ce type de contenu."));
        return;
    }
    // The status goes out before the picture is asked for, so the page's text need not wait for
    // it. From here on, a picture that cannot be had no longer changes the status.
    m_preview = parseLinkPreview(body, m_url, m_contentType);
    m_kind = Kind::Page;
    m_status = Status::Ready;
    Q_EMIT statusChanged();

    if (m_preview.image.isEmpty())
        return;
    m_imageDownload =
        start(m_preview.image, "image/*", m_limits.maxImageBytes, DownloadOptions::Overflow::fail);
    if (!m_imageDownload)
        return;
    connect(m_imageDownload, &HttpDownload::finished, this, &LinkPreviewLoader::imageFinished);
    // The picture itself is unchanged here; what is new is that its download is under way.
    Q_EMIT imageChanged();
}

void LinkPreviewLoader::imageFinished()
{
    // A preview image that fails in any way leaves the preview without one.
    HttpDownload* download = std::exchange(m_imageDownload, nullptr);
    download->deleteLater();
    const std::optional<qint64> status = download->httpStatus();
    // Without an HTTP status, or with one from 300 up, the body is not decoded.
    if (!download->failure() && status && *status < 300)
        setImage(decodeImage(download->takeBody()));
    // Sent on failure too, since listeners must learn that the download is over. After a success
    // it follows the signal setImage() has already sent.
    Q_EMIT imageChanged();
}

// Stops everything first, then sets status and message before the signals, so that listeners read
// a finished state.
void LinkPreviewLoader::fail(const QString& message)
{
    stop();
    m_status = Status::Error;
    m_error = message;
    Q_EMIT statusChanged();
    Q_EMIT imageChanged();
}

QImage LinkPreviewLoader::decodeImage(const QByteArray& bytes) const
{
    // The app's one picture reader: a few kilobytes claiming a gigapixel are refused.
    const int side = m_limits.maxImageSide;
    // The bounds are a square, the same limit for width and height. A null image means the bytes
    // could not be decoded.
    return decodePicture(bytes, QSize(side, side)).image;
}

void LinkPreviewLoader::setImage(const QImage& image)
{
    // Going from no picture to none sends nothing; any other call signals, even for an equal
    // picture.
    if (image.isNull() && m_image.isNull())
        return;
    m_image = image;
    Q_EMIT imageChanged();
}
