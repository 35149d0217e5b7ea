#pragma once

#include <QImage>
#include <QQuickPaintedItem>

// A picture drawn inside the item with rounded (continuous) corners, fitted whole or filling the
// item and cropped. The software renderer cannot clip to a rounded shape, so the corners are
// painted, once per drawn size: the rounded picture at that size is kept until it changes.
class RoundedImage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    // Fill the item, cropping the picture, rather than fit the picture inside it.
    Q_PROPERTY(bool fill READ fill WRITE setFill NOTIFY fillChanged)
    // The rectangle the picture takes inside the item; empty without a picture.
    Q_PROPERTY(QRectF paintedRect READ paintedRect NOTIFY paintedRectChanged)

public:
    explicit RoundedImage(QQuickItem* parent = nullptr);

    const QImage& image() const { return m_image; }
    void setImage(const QImage& image);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    bool fill() const { return m_fill; }
    void setFill(bool fill);
    QRectF paintedRect() const;

    void paint(QPainter* painter) override;

    // The largest rectangle of the image's aspect ratio centred in bounds.
    static QRectF fittedRect(const QSizeF& image, const QRectF& bounds);
    // The image scaled into `target` (device pixels) with its corners cut round at `radius`.
    static QImage roundedImage(const QImage& image, const QSize& target, qreal radius);

Q_SIGNALS:
    void imageChanged();
    void radiusChanged();
    void fillChanged();
    void paintedRectChanged();

protected:
    // The picture to draw and the size it stands for: one decoded smaller than its own size is
    // laid out as the whole one would be.
    void setPicture(const QImage& image, const QSize& fullSize);
    const QSize& pictureSize() const { return m_fullSize; }
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void forgetDrawn();

    QImage m_image;
    QSize m_fullSize;
    qreal m_radius = 8;
    bool m_fill = false;
    QImage m_drawn; // the picture at the painted size, rounded: redone only when that changes
};
