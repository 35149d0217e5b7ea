#include "remoteimage.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QThreadPool>
#include <QtConcurrent>
#include <cmath>

namespace {

// Pictures decode on threads of their own: a page of huge screenshots does not hold up the rest
// of the app's background work, and no more than two pictures are decoded at once. Some formats
// (PNG) decode whole before scaling, so that also bounds the memory a page needs meanwhile.
QThreadPool& decodePool()
{
    static QThreadPool* pool = [] {
        auto* threads = new QThreadPool(QCoreApplication::instance());
        threads->setMaxThreadCount(2);
        return threads;
    }();
    return *pool;
}

DownloadOptions& sharedDownloadOptions()
{
    static DownloadOptions options = pictureDownloadOptions();
    return options;
}

// A quarter more than what is held before decoding again: a window dragged a few pixels wider
// is not worth a decode.
bool muchLarger(const QSize& wanted, const QSize& held)
{
    return wanted.width() > held.width() * 5 / 4 || wanted.height() > held.height() * 5 / 4;
}

} // namespace

RemoteImage::RemoteImage(QQuickItem* parent)
    : RoundedImage(parent)
{
    m_redecode.setSingleShot(true);
    m_redecode.setInterval(150);
    connect(&m_redecode, &QTimer::timeout, this, &RemoteImage::startDecode);
}

RemoteImage::~RemoteImage()
{
    abort();
}

DownloadOptions RemoteImage::downloadOptions()
{
    return sharedDownloadOptions();
}

void RemoteImage::setDownloadOptions(const DownloadOptions& options)
{
    sharedDownloadOptions() = options;
}

void RemoteImage::setSource(const QUrl& source)
{
    if (m_source == source)
        return;
    m_source = source;
    Q_EMIT sourceChanged();
    if (isComponentComplete())
        load();
}

void RemoteImage::componentComplete()
{
    RoundedImage::componentComplete();
    load();
}

void RemoteImage::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    RoundedImage::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        considerRedecode();
}

void RemoteImage::itemChange(ItemChange change, const ItemChangeData& value)
{
    RoundedImage::itemChange(change, value);
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged)
        considerRedecode();
}

void RemoteImage::abort()
{
    if (HttpDownload* download = std::exchange(m_download, nullptr)) {
        download->disconnect(this);
        download->cancel();
        download->deleteLater();
    }
    // A decode under way runs to its end on its own copy of the bytes; its result is dropped.
    if (QFutureWatcher<DecodedPicture>* watcher = std::exchange(m_decoding, nullptr)) {
        watcher->disconnect(this);
        watcher->deleteLater();
    }
    m_redecode.stop();
    m_encoded.clear();
}

void RemoteImage::load()
{
    abort();
    setPicture({}, {});
    QQmlEngine* engine = qmlEngine(this);
    if (m_source.isEmpty() || !m_source.isValid() || !engine) {
        setStatus(Null);
        return;
    }
    // Pictures come from the web only: a feed must not make the app read local files.
    if (!isWebAddress(m_source)) {
        setStatus(Error);
        return;
    }
    setStatus(Loading);
    m_download =
        HttpDownload::get(*engine->networkAccessManager(), m_source, sharedDownloadOptions(), this);
    connect(m_download, &HttpDownload::headersReceived, this, [this] {
        // A web page is not a picture: stop at its headers rather than download it.
        const QByteArray type = m_download->contentType().trimmed().toLower();
        if (!type.isEmpty() && !type.startsWith("image/"))
            m_download->cancel();
    });
    connect(m_download, &HttpDownload::finished, this, &RemoteImage::downloaded);
}

void RemoteImage::downloaded()
{
    HttpDownload* download = std::exchange(m_download, nullptr);
    download->deleteLater();
    if (download->failure()) {
        setStatus(Error);
        return;
    }
    m_encoded = download->takeBody();
    startDecode();
}

QSize RemoteImage::decodeBounds() const
{
    const QQuickWindow* view = window();
    const qreal ratio = view ? view->effectiveDevicePixelRatio() : 1.0;
    const QScreen* screen =
        view && view->screen() ? view->screen() : QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? (QSizeF(screen->size()) * ratio).toSize() : QSize();
    const QSize drawn(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    // Not laid out yet: no more than a screen, until the item says more.
    if (drawn.isEmpty())
        return screenSize;
    return screenSize.isEmpty() ? drawn : drawn.boundedTo(screenSize);
}

void RemoteImage::startDecode()
{
    if (m_encoded.isEmpty() || m_decoding)
        return;
    m_decoding = new QFutureWatcher<DecodedPicture>(this);
    connect(m_decoding, &QFutureWatcherBase::finished, this, &RemoteImage::decodeFinished);
    m_decoding->setFuture(QtConcurrent::run(
        &decodePool(),
        [](const QByteArray& bytes, const QSize& bounds) {
            DecodedPicture decoded = decodePicture(bytes, bounds);
            if (!decoded.image.isNull())
                decoded.image = decoded.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            return decoded;
        },
        m_encoded, decodeBounds()));
}

void RemoteImage::decodeFinished()
{
    QFutureWatcher<DecodedPicture>* watcher = std::exchange(m_decoding, nullptr);
    watcher->deleteLater();
    DecodedPicture decoded = watcher->result();
    if (decoded.image.isNull()) {
        if (image().isNull()) {
            m_encoded.clear();
            setStatus(Error);
        }
        return;
    }
    setPicture(decoded.image, decoded.fullSize);
    // Held whole: no larger decode will ever be wanted, the bytes can go.
    if (!muchLarger(decoded.fullSize, decoded.image.size()))
        m_encoded.clear();
    setStatus(Ready);
    considerRedecode(); // the item may have grown meanwhile
}

void RemoteImage::considerRedecode()
{
    if (m_encoded.isEmpty() || image().isNull() || m_decoding)
        return;
    const QSize wanted =
        pictureSize().scaled(decodeBounds(), Qt::KeepAspectRatio).boundedTo(pictureSize());
    if (muchLarger(wanted, image().size()))
        m_redecode.start();
}

void RemoteImage::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}
