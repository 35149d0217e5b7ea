#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPainterPath>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QRectF>

// Soft shapes (blurred circles, card shadows, glass plates) are images made once in C++ and then
// only moved or stretched: the software renderer cannot blur, and a live blur would cost a core.
namespace SoftShapes {

// A rounded rectangle with continuous (squircle) corners.
QPainterPath continuousRoundedRect(const QRectF& rect, qreal radius);

// A Gaussian blur with the given standard deviation, applied to every channel of a
// premultiplied image in place.
void gaussianBlur(QImage& image, qreal sigma);

// A disc of the given diameter blurred with the given radius, in the colour, in an image that
// holds the whole blur. Made small: the caller stretches it (a blurred edge has no detail).
// The disc spans the middle diameter / (diameter + 2 * margin(blurRadius)) of the image.
QImage blurredCircle(qreal diameter, qreal blurRadius, const QColor& color);
qreal blurMargin(qreal blurRadius);
// The same disc at its full size (diameter + both margins), at most maxCirclePixels across, with
// the opacity applied (dithered).
QImage blurredCircleAtSize(qreal diameter, qreal blurRadius, const QColor& color,
                           qreal opacity = 1);
inline constexpr int maxCirclePixels = 2048;

// Nine-patch images: the corners are borderWidth() wide and the middle stretches.
QImage plate(qreal cornerRadius, const QColor& fill, const QColor& stroke);
QImage shadow(qreal cornerRadius, qreal blurRadius, const QColor& color);
int plateBorder(qreal cornerRadius);
int shadowBorder(qreal cornerRadius, qreal blurRadius);

// The colour of an address's "aarrggbb" part; transparent when unreadable.
QColor colorFromKey(QStringView key);

// "image://soft/..." addresses of the images above.
QString circleSource(qreal diameter, qreal blurRadius, const QColor& color, qreal opacity = 1);
QString plateSource(qreal cornerRadius, const QColor& fill, const QColor& stroke);
QString shadowSource(qreal cornerRadius, qreal blurRadius, const QColor& color);

} // namespace SoftShapes

class SoftShapeProvider : public QQuickImageProvider
{
public:
    SoftShapeProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

// The addresses and nine-patch borders for QML.
class SoftShapeSources : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SoftShapes)
    QML_SINGLETON

public:
    using QObject::QObject;

    // Every address below is served by the "soft" provider: make sure the engine has one.
    static SoftShapeSources* create(QQmlEngine* engine, QJSEngine*)
    {
        if (!engine->imageProvider(u"soft"_qs))
            engine->addImageProvider(u"soft"_qs, new SoftShapeProvider);
        return new SoftShapeSources;
    }

    Q_INVOKABLE QString circle(qreal diameter, qreal blurRadius, const QColor& color,
                               qreal opacity = 1) const
    {
        return SoftShapes::circleSource(diameter, blurRadius, color, opacity);
    }
    Q_INVOKABLE qreal circleMargin(qreal blurRadius) const
    {
        return SoftShapes::blurMargin(blurRadius);
    }
    Q_INVOKABLE QString plate(qreal cornerRadius, const QColor& fill, const QColor& stroke) const
    {
        return SoftShapes::plateSource(cornerRadius, fill, stroke);
    }
    Q_INVOKABLE int plateBorder(qreal cornerRadius) const
    {
        return SoftShapes::plateBorder(cornerRadius);
    }
    Q_INVOKABLE QString shadow(qreal cornerRadius, qreal blurRadius, const QColor& color) const
    {
        return SoftShapes::shadowSource(cornerRadius, blurRadius, color);
    }
    Q_INVOKABLE int shadowBorder(qreal cornerRadius, qreal blurRadius) const
    {
        return SoftShapes::shadowBorder(cornerRadius, blurRadius);
    }
};
