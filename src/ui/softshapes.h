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
class SoftShapes : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Every address below is served by the "soft" provider: make sure the engine has one.
    static SoftShapes* create(QQmlEngine* engine, QJSEngine*);

    // A rounded rectangle with continuous (squircle) corners.
    static QPainterPath continuousRoundedRect(const QRectF& rect, qreal radius);

    // A Gaussian blur with the given standard deviation, applied to every channel of a
    // premultiplied image in place.
    static void gaussianBlur(QImage& image, qreal sigma);

    // A disc of the given diameter blurred with the given radius, in the colour, in an image that
    // holds the whole blur. Made small: the caller stretches it (a blurred edge has no detail).
    // The disc spans the middle diameter / (diameter + 2 * circleMargin(blurRadius)) of the image.
    static QImage blurredCircle(qreal diameter, qreal blurRadius, const QColor& color);
    Q_INVOKABLE static qreal circleMargin(qreal blurRadius);
    // The same disc at its full size (diameter + both margins), at most maxCirclePixels across,
    // with the opacity applied (dithered).
    static QImage blurredCircleAtSize(qreal diameter, qreal blurRadius, const QColor& color,
                                      qreal opacity = 1);
    static constexpr int maxCirclePixels = 2048;

    // Nine-patch images: the corners are the border wide and the middle stretches.
    static QImage plateImage(qreal cornerRadius, const QColor& fill, const QColor& stroke);
    static QImage shadowImage(qreal cornerRadius, qreal blurRadius, const QColor& color);
    Q_INVOKABLE static int plateBorder(qreal cornerRadius);
    Q_INVOKABLE static int shadowBorder(qreal cornerRadius, qreal blurRadius);

    // The colour of an address's "aarrggbb" part; transparent when unreadable.
    static QColor colorFromKey(QStringView key);

    // "image://soft/..." addresses of the images above.
    Q_INVOKABLE static QString circle(qreal diameter, qreal blurRadius, const QColor& color,
                                      qreal opacity = 1);
    Q_INVOKABLE static QString plate(qreal cornerRadius, const QColor& fill, const QColor& stroke);
    Q_INVOKABLE static QString shadow(qreal cornerRadius, qreal blurRadius, const QColor& color);
};

class SoftShapeProvider : public QQuickImageProvider
{
public:
    SoftShapeProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};
