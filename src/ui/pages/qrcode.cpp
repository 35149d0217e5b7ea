/*
 * Encodes a text into a matrix of dark and light modules with libqrencode and paints that matrix
 * on a Qt Quick item. Encoding happens once, when the text changes, and painting only reads the
 * stored matrix, so a resize or a new colour never encodes again.
 */
#include "qrcode.h"

#include <QPainter>
#include <cmath>
#include <qrencode.h>

QrMatrix encodeQr(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.isEmpty())
        return {};
    // The length is passed along with the bytes, so a zero character inside the text does not end
    // it early.
    QRcode* code = QRcode_encodeData(int(bytes.size()),
                                     reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                                     QR_ECLEVEL_M);
    if (!code)
        return {};
    QrMatrix matrix;
    matrix.size = code->width;
    matrix.dark.resize(std::size_t(code->width) * std::size_t(code->width));
    for (std::size_t i = 0; i < matrix.dark.size(); ++i)
        matrix.dark[i] = (code->data[i] & 1) != 0; // the low bit is the module's colour
    QRcode_free(code);
    return matrix;
}

QrCode::QrCode(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(false);
    setImplicitSize(180, 180);
}

void QrCode::setText(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    // Encoded before the signal: moduleCount notifies through textChanged too, and must already be
    // the new one.
    m_matrix = encodeQr(text);
    Q_EMIT textChanged();
    update();
}

void QrCode::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void QrCode::setBackground(const QColor& color)
{
    if (m_background == color)
        return;
    m_background = color;
    Q_EMIT backgroundChanged();
    update();
}

void QrCode::paint(QPainter* painter)
{
    const int side = int(std::floor(std::min(width(), height())));
    painter->fillRect(QRectF(0, 0, width(), height()), m_background);
    if (m_matrix.isEmpty() || side <= 0)
        return;
    const int modules = m_matrix.size + 2 * quietZone;
    // Whole pixels per module keep every edge sharp; the rest of the side is left as margin.
    const int module = std::max(1, side / modules);
    // With 21 modules in a side of 180: 29 with the quiet zone, 6 pixels each, 174 used; the 6
    // left over give 3 before the quiet zone's 24, so the code starts at 27.
    const int origin = (side - module * modules) / 2 + module * quietZone;
    // The square is centred in an item that is not square; rounding down keeps it on whole pixels.
    const int left = int(std::floor((width() - side) / 2)) + origin;
    const int top = int(std::floor((height() - side) / 2)) + origin;
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_color);
    for (int y = 0; y < m_matrix.size; ++y) {
        // Runs of dark modules as one rectangle: fewer, seamless fills.
        int x = 0;
        while (x < m_matrix.size) {
            if (!m_matrix.at(x, y)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < m_matrix.size && m_matrix.at(end, y))
                ++end;
            painter->drawRect(left + x * module, top + y * module, (end - x) * module, module);
            x = end;
        }
    }
}
