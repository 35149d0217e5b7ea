#include "remoteimage.h"

#include "softshapes.h"

#include <QGuiApplication>
#include <QPainter>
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
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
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

void RemoteImage::setRadius(qreal radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    m_scaled = QImage();
    Q_EMIT radiusChanged();
    update();
}

void RemoteImage::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    load();
}

void RemoteImage::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size() && !m_image.isNull()) {
        Q_EMIT paintedRectChanged();
        considerRedecode();
    }
}

void RemoteImage::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickPaintedItem::itemChange(change, value);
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
    m_image = QImage();
    m_scaled = QImage();
    m_fullSize = QSize();
    update();
    Q_EMIT paintedRectChanged();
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
        if (m_image.isNull()) {
            m_encoded.clear();
            setStatus(Error);
        }
        return;
    }
    m_fullSize = decoded.fullSize;
    m_image = std::move(decoded.image);
    m_scaled = QImage();
    // Held whole: no larger decode will ever be wanted, the bytes can go.
    if (!muchLarger(m_fullSize, m_image.size()))
        m_encoded.clear();
    setImplicitSize(m_fullSize.width(), m_fullSize.height());
    Q_EMIT paintedRectChanged();
    setStatus(Ready);
    update();
    considerRedecode(); // the item may have grown meanwhile
}

void RemoteImage::considerRedecode()
{
    if (m_encoded.isEmpty() || m_image.isNull() || m_decoding)
        return;
    const QSize wanted =
        m_fullSize.scaled(decodeBounds(), Qt::KeepAspectRatio).boundedTo(m_fullSize);
    if (muchLarger(wanted, m_image.size()))
        m_redecode.start();
}

void RemoteImage::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

QRectF RemoteImage::fittedRect(const QSizeF& image, const QRectF& bounds)
{
    if (image.isEmpty() || bounds.isEmpty())
        return {};
    const qreal scale = std::min(bounds.width() / image.width(), bounds.height() / image.height());
    const QSizeF size = image * scale;
    return QRectF(bounds.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

QRectF RemoteImage::paintedRect() const
{
    return fittedRect(m_fullSize, QRectF(0, 0, width(), height()));
}

QImage RemoteImage::roundedImage(const QImage& image, const QSize& target, qreal radius)
{
    if (image.isNull() || target.isEmpty())
        return {};
    QImage scaled = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (radius <= 0)
        return scaled;
    // Keep the picture where the continuous-cornered shape is: the same corners as the cards.
    QImage mask(target, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(SoftShapes::continuousRoundedRect(QRectF(QPointF(0, 0), target), radius),
                         Qt::black);
    }
    QPainter painter(&scaled);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, mask);
    return scaled;
}

void RemoteImage::paint(QPainter* painter)
{
    if (m_image.isNull())
        return;
    const QRectF rect = paintedRect();
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize target(int(std::lround(rect.width() * ratio)),
                       int(std::lround(rect.height() * ratio)));
    if (m_scaled.size() != target)
        m_scaled = roundedImage(m_image, target, m_radius * ratio);
    painter->drawImage(rect, m_scaled);
}
