#pragma once

#include <QByteArray>
#include <QtEndian>

// The CRC-32 that PNG chunks carry.
inline quint32 pngCrc(const char* data, qsizetype size)
{
    quint32 crc = 0xffffffffu;
    for (qsizetype i = 0; i < size; ++i) {
        crc ^= quint8(data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A real PNG whose header now claims side × side pixels, its checksum mended so that decoders
// believe it and only their allocation limits stand in the way.
inline QByteArray withClaimedPngSide(QByteArray png, quint32 side)
{
    qToBigEndian(side, png.data() + 16); // IHDR width, then height
    qToBigEndian(side, png.data() + 20);
    qToBigEndian(pngCrc(png.constData() + 12, 17), png.data() + 29); // over IHDR's type and data
    return png;
}
