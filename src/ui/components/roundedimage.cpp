/*
 * Draws a picture with rounded corners from a cached copy already scaled and masked for the
 * screen. A change of picture, radius or fill drops the copy and asks for a repaint; paint() then
 * rebuilds it from the painted rectangle. Layout follows the full size given to setPicture, while
 * cropping and scaling work on the pixels actually held.
 */
#include "roundedimage.h"

#include "ui/softshapes.h"

#include <QPainter>
#include <QQuickWindow>
#include <cmath>

RoundedImage::RoundedImage(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void RoundedImage::setImage(const QImage& image)
{
    setPicture(image, image.size());
    Q_EMIT imageChanged();
}

void RoundedImage::setPicture(const QImage& image, const QSize& fullSize)
{
    m_image = image;
    // Without a picture the size is reset, so paintedRect() is empty in both modes.
    m_fullSize = image.isNull() ? QSize() : fullSize;
    setImplicitSize(m_fullSize.width(), m_fullSize.height());
    forgetDrawn();
    Q_EMIT paintedRectChanged();
}

void RoundedImage::setRadius(qreal radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    forgetDrawn();
    Q_EMIT radiusChanged();
}

void RoundedImage::setFill(bool fill)
{
    if (fill == m_fill)
        return;
    m_fill = fill;
    forgetDrawn();
    Q_EMIT fillChanged();
    Q_EMIT paintedRectChanged();
}

void RoundedImage::forgetDrawn()
{
    // paint() compares only sizes, so a new picture, radius or fill at the same size would
    // otherwise keep showing the old pixels.
    m_drawn = QImage();
    update();
}

void RoundedImage::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // The rectangle is in the item's own coordinates, so a mere move leaves it unchanged.
    if (newGeometry.size() != oldGeometry.size() && !m_image.isNull())
        Q_EMIT paintedRectChanged();
}

QRectF RoundedImage::fittedRect(const QSizeF& image, const QRectF& bounds)
{
    if (image.isEmpty() || bounds.isEmpty())
        return {};
    // The smaller scale fits both sides: 400x200 in 100x100 gives min(0.25, 0.5), a 100x50 picture
    // starting at y = 25.
    const qreal scale = std::min(bounds.width() / image.width(), bounds.height() / image.height());
    const QSizeF size = image * scale;
    return QRectF(bounds.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

QRectF RoundedImage::paintedRect() const
{
    const QRectF bounds(0, 0, width(), height());
    if (m_fill)
        return m_fullSize.isEmpty() || bounds.isEmpty() ? QRectF() : bounds;
    return fittedRect(m_fullSize, bounds);
}

QImage RoundedImage::roundedImage(const QImage& image, const QSize& target, qreal radius)
{
    if (image.isNull() || target.isEmpty())
        return {};
    // The proportions are ignored because paint() passes a target that already has the picture's,
    // up to rounding.
    QImage scaled = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (radius <= 0)
        return scaled;
    // Keep the picture where the continuous-cornered shape is: the same corners as the cards.
    QImage mask(target, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        // The scope ends this painter before the mask is read.
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(SoftShapes::continuousRoundedRect(QRectF(QPointF(0, 0), target), radius),
                         Qt::black);
    }
    QPainter painter(&scaled);
    // DestinationIn multiplies the picture by the mask's alpha: kept inside, faded along the
    // smoothed edge, cleared outside.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, mask);
    return scaled;
}

void RoundedImage::paint(QPainter* painter)
{
    const QRectF rect = paintedRect();
    if (m_image.isNull() || rect.isEmpty())
        return;
    // The copy is made in device pixels: 100x50 at ratio 1.5 gives 150x75. A change of ratio
    // changes the target and so redoes the copy.
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize target(int(std::lround(rect.width() * ratio)),
                       int(std::lround(rect.height() * ratio)));
    if (m_drawn.size() != target) {
        QImage shown = m_image;
        if (m_fill) {
            // The middle of the picture with the item's proportions.
            const QSizeF crop = rect.size().scaled(QSizeF(m_image.size()), Qt::KeepAspectRatio);
            // A 400x200 picture in a 100x100 item gives a 200x200 crop starting at (100, 0).
            const QPointF corner((m_image.width() - crop.width()) / 2,
                                 (m_image.height() - crop.height()) / 2);
            shown = m_image.copy(QRectF(corner, crop).toAlignedRect());
        }
        // The radius is scaled like the target: 8 at ratio 2 is 16 device pixels.
        m_drawn = roundedImage(shown, target, m_radius * ratio);
    }
    painter->drawImage(rect, m_drawn);
}
