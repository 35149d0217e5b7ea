#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// A picture decoded from its encoded bytes, no larger than asked.
struct DecodedPicture {
    QImage image;   // in the reader's format; null when the bytes are not a picture we read
    QSize fullSize; // the picture's own size, as shown (orientation applied)
};

// Decodes at most at `bounds` (the picture fitted inside, aspect kept; empty: its own size).
// A picture whose own size would pass QImageReader's allocation limit is refused even when a
// smaller one is asked for: its header is lying or it is nothing we want to show. Safe off the
// main thread.
DecodedPicture decodePicture(const QByteArray& bytes, const QSize& bounds);
