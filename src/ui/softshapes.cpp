/*
 * Paints blurred discs, plates and shadows into images and serves them to QML by address. circle,
 * plate and shadow write their parameters into an address; SoftShapeProvider::requestImage splits
 * it, bounds the sizes and calls the matching drawing function, so both sides must agree on the
 * order, count and scale of the parts. Discs and shadows are drawn with QPainter, then passed
 * through gaussianBlur. create registers the provider that an engine needs to resolve these
 * addresses.
 */
#include "softshapes.h"

#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// A blur radius as the platform meant it is about two standard deviations.
qreal sigmaFor(qreal blurRadius)
{
    return blurRadius / 2;
}

// Writes alpha, red, green and blue as eight hex digits, which colorFromKey reads back. The
// padding matters for low alpha: black at alpha 10 gives a000000, padded to 0a000000.
QString colorKey(const QColor& color)
{
    return QString::number(color.rgba(), 16).rightJustified(8, u'0');
}

// One pass of a normalised Gaussian along rows (horizontal) or columns.
void blurPass(std::vector<float>& channels, int width, int height, const std::vector<float>& kernel,
              bool horizontal)
{
    const int half = int(kernel.size() / 2);
    const int length = horizontal ? width : height;
    const int lines = horizontal ? height : width;
    // Results are gathered here and copied back once the row or column is finished, because
    // neighbours still need the unblurred values.
    std::vector<float> line(size_t(length) * 4);
    for (int l = 0; l < lines; ++l) {
        const auto at = [&](int i) -> float* {
            const int x = horizontal ? i : l;
            const int y = horizontal ? l : i;
            return &channels[(size_t(y) * size_t(width) + size_t(x)) * 4];
        };
        for (int i = 0; i < length; ++i) {
            float sum[4] = {0, 0, 0, 0};
            for (int k = -half; k <= half; ++k) {
                const int j = i + k;
                // The weights are not rescaled near an edge, so opaque pixels there fade; the
                // drawing functions below leave a margin to keep their shapes clear of it.
                if (j < 0 || j >= length)
                    continue; // transparent outside
                const float* p = at(j);
                const float w = kernel[size_t(k + half)];
                for (int c = 0; c < 4; ++c)
                    sum[c] += p[c] * w;
            }
            std::copy(sum, sum + 4, &line[size_t(i) * 4]);
        }
        for (int i = 0; i < length; ++i)
            std::copy(&line[size_t(i) * 4], &line[size_t(i) * 4] + 4, at(i));
    }
}

// A corner of the continuous rounded rectangle, for the top-right corner of a rect with the
// corner at (0, 0), x growing to the left and y downwards; mirrored for the other corners.
void addCorner(QPainterPath& path, qreal r, const std::function<QPointF(qreal, qreal)>& at)
{
    // Joins the previous corner by a straight edge. The curve begins 1.5287 r before the corner
    // and ends as far past it, so it needs that much of both sides.
    path.lineTo(at(1.52866471 * r, 0));
    path.cubicTo(at(1.08849323 * r, 0), at(0.86840689 * r, 0.02229897 * r),
                 at(0.66993427 * r, 0.06549600 * r));
    path.lineTo(at(0.63149399 * r, 0.07491100 * r));
    path.cubicTo(at(0.37282392 * r, 0.16905899 * r), at(0.16906013 * r, 0.37282401 * r),
                 at(0.07491176 * r, 0.63149399 * r));
    path.lineTo(at(0.06549569 * r, 0.66993493 * r));
    path.cubicTo(at(0.02229912 * r, 0.86840593 * r), at(0, 1.08849299 * r), at(0, 1.52866483 * r));
}

} // namespace

QColor SoftShapes::colorFromKey(QStringView key)
{
    bool ok = false;
    // Text that is not a hex number, or a value beyond 32 bits, clears ok. With 80ff0000 the
    // result is red at alpha 128; fromRgba is what keeps the alpha.
    const uint rgba = key.toUInt(&ok, 16);
    return ok ? QColor::fromRgba(rgba) : QColor(Qt::transparent);
}

QPainterPath SoftShapes::continuousRoundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    // Two corners share each side and each takes 1.5287 r of it, so the radius is cut to what half
    // the shorter side can hold: a 100 by 40 rect allows 20 / 1.5287, about 13.
    const qreal r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2 / 1.52866483);
    if (r <= 0) {
        path.addRect(rect);
        return path;
    }
    path.moveTo(rect.left() + 1.52866483 * r, rect.top());
    // top-right, bottom-right, bottom-left, top-left: (along, across) mapped per corner
    addCorner(path, r, [&](qreal a, qreal b) { return QPointF(rect.right() - a, rect.top() + b); });
    addCorner(path, r,
              [&](qreal a, qreal b) { return QPointF(rect.right() - b, rect.bottom() - a); });
    addCorner(path, r,
              [&](qreal a, qreal b) { return QPointF(rect.left() + a, rect.bottom() - b); });
    addCorner(path, r, [&](qreal a, qreal b) { return QPointF(rect.left() + b, rect.top() + a); });
    path.closeSubpath();
    return path;
}

void SoftShapes::gaussianBlur(QImage& image, qreal sigma)
{
    if (sigma <= 0 || image.isNull())
        return;
    // Premultiplied colours weigh by their alpha, so transparent pixels do not tint the average,
    // and the rows can be read as QRgb below.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Beyond three standard deviations the weights are negligible: sigma 2 gives half 6 and 13
    // weights.
    const int half = std::max(1, int(std::ceil(3 * sigma)));
    std::vector<float> kernel(size_t(2 * half + 1));
    float total = 0;
    for (int i = -half; i <= half; ++i) {
        const float w = float(std::exp(-(i * i) / (2 * sigma * sigma)));
        kernel[size_t(i + half)] = w;
        total += w;
    }
    // With a sum of 1 an even area keeps its value; at sigma 2 the raw weights add up to about 5
    // and would brighten it.
    for (float& w : kernel)
        w /= total;

    const int width = image.width();
    const int height = image.height();
    std::vector<float> channels(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            float* p = &channels[(size_t(y) * size_t(width) + size_t(x)) * 4];
            p[0] = float(qRed(row[x]));
            p[1] = float(qGreen(row[x]));
            p[2] = float(qBlue(row[x]));
            p[3] = float(qAlpha(row[x]));
        }
    }
    // A Gaussian splits into a row pass and a column pass, so the cost per pixel grows with half,
    // not with its square. Staying in floats leaves one rounding, at the end.
    blurPass(channels, width, height, kernel, true);
    blurPass(channels, width, height, kernel, false);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const float* p = &channels[(size_t(y) * size_t(width) + size_t(x)) * 4];
            const auto channel = [](float v) { return std::clamp(int(std::lround(v)), 0, 255); };
            const int a = channel(p[3]);
            row[x] = qRgba(std::min(channel(p[0]), a), std::min(channel(p[1]), a),
                           std::min(channel(p[2]), a), a);
        }
    }
}

// Three standard deviations, the reach of the kernel in gaussianBlur: a radius of 40 gives sigma
// 20 and margin 60. A negative radius counts as 0.
qreal SoftShapes::circleMargin(qreal blurRadius)
{
    return 3 * sigmaFor(std::max<qreal>(blurRadius, 0));
}

QImage SoftShapes::blurredCircle(qreal diameter, qreal blurRadius, const QColor& color)
{
    const qreal margin = circleMargin(blurRadius);
    const qreal extent = std::max<qreal>(diameter + 2 * margin, 1);
    // A blurred disc has no detail finer than its blur: 256 pixels across are plenty.
    const qreal scale = std::min<qreal>(1.0, 256 / extent);
    // Diameter 400 with blur 40 spans 520, so the scale is about 0.49 and the sigma used below
    // drops from 20 to about 9.8.
    const int pixels = std::max(2, int(std::ceil(extent * scale)));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The braces end the painter before gaussianBlur replaces and rewrites the image it draws
        // on.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        const qreal d = diameter * scale;
        const qreal offset = (pixels - d) / 2;
        painter.drawEllipse(QRectF(offset, offset, d, d));
    }
    gaussianBlur(image, sigmaFor(blurRadius) * scale);
    return image;
}

QImage SoftShapes::blurredCircleAtSize(qreal diameter, qreal blurRadius, const QColor& color,
                                       qreal opacity)
{
    // Blurred small, stretched once here: drawn unscaled afterwards, which is what a moving
    // sprite should cost.
    const QImage small = blurredCircle(diameter, blurRadius, color);
    const int pixels =
        std::clamp(int(std::lround(diameter + 2 * circleMargin(blurRadius))), 1, maxCirclePixels);
    QImage image = small.width() >= pixels ? small
                                           : small.scaled(pixels, pixels, Qt::IgnoreAspectRatio,
                                                          Qt::SmoothTransformation);
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A faint glow has only a few levels of alpha left: apply the opacity here, with a little
    // noise, so the levels do not show as rings.
    const float factor = float(std::clamp<qreal>(opacity, 0, 1));
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            uint hash = uint(x) * 73856093u ^ uint(y) * 19349663u;
            hash ^= hash >> 13;
            hash *= 0x5bd1e995u;
            hash ^= hash >> 15;
            const float noise = float(hash & 0xffff) / 65536.0f;
            // Adding noise from 0 to just under 1 and then truncating rounds up in proportion to
            // the fraction: 2.3 becomes 3 in about three pixels of ten and 2 in the others. A
            // value of 0 stays 0, and 255 cannot reach 256.
            const auto channel = [&](int v) { return int(float(v) * factor + noise); };
            const int a = channel(qAlpha(row[x]));
            row[x] = qRgba(std::min(channel(qRed(row[x])), a), std::min(channel(qGreen(row[x])), a),
                           std::min(channel(qBlue(row[x])), a), a);
        }
    }
    return image;
}

int SoftShapes::plateBorder(qreal cornerRadius)
{
    // A corner takes 1.5287 r of each side, and the extra pixel covers the half-pixel inset in
    // plateImage: radius 20 gives 31 + 1 = 32.
    return int(std::ceil(1.52866483 * std::max<qreal>(cornerRadius, 0))) + 1;
}

QImage SoftShapes::plateImage(qreal cornerRadius, const QColor& fill, const QColor& stroke)
{
    const int border = plateBorder(cornerRadius);
    const int size = 2 * border + 2;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The one-pixel stroke is centred on the path, so a half-pixel inset puts it on whole pixels
    // and inside the image.
    const QRectF rect(0.5, 0.5, size - 1, size - 1);
    const QPainterPath path = continuousRoundedRect(rect, cornerRadius);
    painter.fillPath(path, fill);
    if (stroke.alpha() > 0)
        painter.strokePath(path, QPen(stroke, 1));
    return image;
}

int SoftShapes::shadowBorder(qreal cornerRadius, qreal blurRadius)
{
    return plateBorder(cornerRadius) + int(std::ceil(circleMargin(blurRadius)));
}

QImage SoftShapes::shadowImage(qreal cornerRadius, qreal blurRadius, const QColor& color)
{
    // Rounded up separately, as in shadowBorder, so that the shape starts on a whole pixel and
    // both agree. Radius 20 with blur 30 gives margin 45, border 77 and an image of 156 around a
    // shape of 66.
    const int margin = int(std::ceil(circleMargin(blurRadius)));
    const int border = shadowBorder(cornerRadius, blurRadius);
    const int size = 2 * border + 2;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(
            continuousRoundedRect(QRectF(margin, margin, size - 2 * margin, size - 2 * margin),
                                  cornerRadius),
            color);
    }
    gaussianBlur(image, sigmaFor(blurRadius));
    return image;
}

// The opacity travels as thousandths, which requestImage divides again: 403, 40, opaque red and
// 0.35 become 400/40/ffff0000/350.
QString SoftShapes::circle(qreal diameter, qreal blurRadius, const QColor& color, qreal opacity)
{
    // Sizes rounded to steps of 8 points so that a resize does not make a new image every pixel.
    return u"image://soft/circle/%1/%2/%3/%4"_qs.arg(std::lround(diameter / 8) * 8)
        .arg(std::lround(blurRadius))
        .arg(colorKey(color))
        .arg(std::lround(std::clamp<qreal>(opacity, 0, 1) * 1000));
}

QString SoftShapes::plate(qreal cornerRadius, const QColor& fill, const QColor& stroke)
{
    return u"image://soft/plate/%1/%2/%3"_qs.arg(std::lround(cornerRadius))
        .arg(colorKey(fill), colorKey(stroke));
}

QString SoftShapes::shadow(qreal cornerRadius, qreal blurRadius, const QColor& color)
{
    return u"image://soft/shadow/%1/%2/%3"_qs.arg(std::lround(cornerRadius))
        .arg(std::lround(blurRadius))
        .arg(colorKey(color));
}

SoftShapes* SoftShapes::create(QQmlEngine* engine, QJSEngine*)
{
    // The engine takes ownership of the provider; the check keeps a second call from registering
    // another.
    if (!engine->imageProvider(u"soft"_qs))
        engine->addImageProvider(u"soft"_qs, new SoftShapeProvider);
    return new SoftShapes;
}

// The Image type makes Qt call requestImage, possibly on a loader thread for asynchronous images,
// so the functions it uses must go on sharing no mutable state.
SoftShapeProvider::SoftShapeProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage SoftShapeProvider::requestImage(const QString& id, QSize* size, const QSize&)
{
    const QList<QStringView> parts = QStringView(id).split(u'/');
    QImage image;
    const auto number = [&](int i) { return parts.at(i).toDouble(); };
    // Sizes are bounded so that a hostile or mistaken address cannot ask for a huge image.
    const auto bounded = [](qreal v, qreal max) { return std::clamp<qreal>(v, 0, max); };
    // The count is checked before the parts are indexed. An opacity part of 350 becomes 0.35.
    if (parts.size() == 5 && parts[0] == u"circle") {
        image = SoftShapes::blurredCircleAtSize(bounded(number(1), 20000), bounded(number(2), 1000),
                                                SoftShapes::colorFromKey(parts[3]),
                                                bounded(number(4), 1000) / 1000);
    } else if (parts.size() == 4 && parts[0] == u"plate") {
        image = SoftShapes::plateImage(bounded(number(1), 200), SoftShapes::colorFromKey(parts[2]),
                                       SoftShapes::colorFromKey(parts[3]));
    } else if (parts.size() == 4 && parts[0] == u"shadow") {
        image = SoftShapes::shadowImage(bounded(number(1), 200), bounded(number(2), 200),
                                        SoftShapes::colorFromKey(parts[3]));
    }
    // An unknown kind or a wrong count leaves the image null; one transparent pixel lets the item
    // load rather than report an error.
    if (image.isNull()) {
        image = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    if (size)
        *size = image.size();
    return image;
}
