#include "picturedecoder.h"

#include <QBuffer>
#include <QImageIOHandler>
#include <QImageReader>

DecodedPicture decodePicture(const QByteArray& bytes, const QSize& bounds)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    QSize shown = turned ? stored.transposed() : stored;
    if (stored.isValid()) {
        // Formats that can decode straight to a smaller size (JPEG, SVG) would otherwise take
        // any claim; the limit is on what the picture is, not on what we make of it.
        const qint64 bytesPerPicture = qint64(stored.width()) * stored.height() * 4;
        if (reader.allocationLimit() > 0 &&
            bytesPerPicture > qint64(reader.allocationLimit()) * 1024 * 1024)
            return {};
        if (!bounds.isEmpty() &&
            (shown.width() > bounds.width() || shown.height() > bounds.height())) {
            const QSize target = shown.scaled(bounds, Qt::KeepAspectRatio).expandedTo({1, 1});
            reader.setScaledSize(turned ? target.transposed() : target);
        }
    }
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (!stored.isValid()) {
        shown = image.size();
        if (!bounds.isEmpty() &&
            (image.width() > bounds.width() || image.height() > bounds.height()))
            image = image.scaled(bounds, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return {std::move(image), shown};
}
