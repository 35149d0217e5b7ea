#include "remoteimage.h"

#include "feeds/httpdownload.h"
#include "feeds/replybuffer.h"
#include "feeds/replydisposal.h"
#include "softshapes.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickWindow>
#include <cmath>

RemoteImage::RemoteImage(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

RemoteImage::~RemoteImage()
{
    abort();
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
    if (newGeometry.size() != oldGeometry.size() && !m_image.isNull())
        Q_EMIT paintedRectChanged();
}

void RemoteImage::abort()
{
    discardReply(std::exchange(m_reply, nullptr), this);
    m_body.clear();
}

void RemoteImage::load()
{
    abort();
    m_image = QImage();
    m_scaled = QImage();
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
    QNetworkRequest request(m_source);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = engine->networkAccessManager()->get(request);
    m_reply->setReadBufferSize(kReplyReadBufferSize);
    QNetworkReply* reply = m_reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        // A web page is not a picture: stop at its headers rather than download it. Answers
        // that failed, and redirections, end on their own.
        const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || code >= 300)
            return;
        const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if ((!type.isEmpty() && !type.startsWith(u"image/")) || length > maximumBytes)
            finish(nullptr);
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        m_body.append(reply->readAll());
        if (m_body.size() > maximumBytes)
            finish(nullptr);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
}

void RemoteImage::finish(QNetworkReply* reply)
{
    if (!reply || reply != m_reply || reply->error() != QNetworkReply::NoError) {
        abort();
        setStatus(Error);
        return;
    }
    m_reply = nullptr;
    QByteArray body = std::exchange(m_body, QByteArray()) + reply->readAll();
    reply->deleteLater();
    if (body.size() > maximumBytes) {
        setStatus(Error);
        return;
    }
    QBuffer buffer(&body);
    QImageReader reader(&buffer); // refuses pictures beyond its allocation limit
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        setStatus(Error);
        return;
    }
    m_image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_scaled = QImage();
    setImplicitSize(m_image.width(), m_image.height());
    Q_EMIT paintedRectChanged();
    setStatus(Ready);
    update();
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
    return fittedRect(m_image.size(), QRectF(0, 0, width(), height()));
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
