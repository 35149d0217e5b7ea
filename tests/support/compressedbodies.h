#pragma once

#include <QByteArray>
#include <QtEndian>
#include <QtGlobal>
#include <algorithm>
#include <zlib.h>

// Bodies that are small on the wire and huge once inflated, built a slice at a time so that
// making one never holds what it expands to.

namespace compressedbodies {

// Feeds `total` bytes produced by `slice` (called with the offset and a buffer to fill) through
// deflate with the given window bits (31: gzip framing, 15: zlib).
template <typename Slice>
QByteArray deflated(qint64 total, int windowBits, Slice&& slice)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY);
    QByteArray input(1 << 20, '\0');
    QByteArray out;
    QByteArray chunk(1 << 16, '\0');
    qint64 offset = 0;
    int flush = Z_NO_FLUSH;
    do {
        const qint64 size = std::min<qint64>(input.size(), total - offset);
        slice(offset, input.data(), size);
        offset += size;
        flush = offset >= total ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = reinterpret_cast<Bytef*>(input.data());
        stream.avail_in = uInt(size);
        do {
            stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
            stream.avail_out = uInt(chunk.size());
            deflate(&stream, flush);
            out.append(chunk.constData(), chunk.size() - qsizetype(stream.avail_out));
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);
    return out;
}

// A gzip body that inflates to `size` bytes of `fill`.
inline QByteArray gzipOf(qint64 size, char fill = ' ')
{
    return deflated(size, 31, [fill](qint64, char* data, qint64 length) {
        std::fill(data, data + length, fill);
    });
}

// The bytes, gzipped.
inline QByteArray gzipped(const QByteArray& bytes)
{
    return deflated(bytes.size(), 31, [&bytes](qint64 offset, char* data, qint64 length) {
        std::copy_n(bytes.constData() + offset, length, data);
    });
}

inline void appendPngChunk(QByteArray& png, const char* type, const QByteArray& data)
{
    char length[4];
    qToBigEndian(quint32(data.size()), length);
    png.append(length, 4);
    const qsizetype start = png.size();
    png.append(type, 4).append(data);
    char crc[4];
    qToBigEndian(quint32(crc32(0, reinterpret_cast<const Bytef*>(png.constData() + start),
                               uInt(png.size() - start))),
                 crc);
    png.append(crc, 4);
}

// An opaque RGB PNG of width × height pixels in soft diagonal bands: a photograph-sized picture
// that weighs little on the wire.
inline QByteArray bandedPng(int width, int height)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header(13, '\0');
    qToBigEndian(quint32(width), header.data());
    qToBigEndian(quint32(height), header.data() + 4);
    header[8] = 8; // bits per sample
    header[9] = 2; // RGB
    appendPngChunk(png, "IHDR", header);
    const qint64 row = 1 + qint64(width) * 3;
    const QByteArray pixels =
        deflated(row * height, 15, [row, width](qint64 offset, char* data, qint64 length) {
            for (qint64 i = 0; i < length; ++i) {
                const qint64 at = offset + i;
                const qint64 y = at / row;
                const qint64 x = at % row;
                if (x == 0) {
                    data[i] = 0; // no filter
                    continue;
                }
                const qint64 column = (x - 1) / 3;
                const int channel = int((x - 1) % 3);
                const qint64 band = ((column + y) * 4 / std::max(1, width)) % 4;
                data[i] = char(60 + band * 40 + channel * 30);
            }
        });
    appendPngChunk(png, "IDAT", pixels);
    appendPngChunk(png, "IEND", {});
    return png;
}

} // namespace compressedbodies
