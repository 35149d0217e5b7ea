#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <vector>

// The modules of a QR code, row by row; empty when the text could not be encoded.
struct QrMatrix {
    int size = 0;
    std::vector<bool> dark;

    bool isEmpty() const { return size == 0; }
    bool at(int x, int y) const
    {
        return dark[std::size_t(y) * std::size_t(size) + std::size_t(x)];
    }
};

// The text's UTF-8 bytes in byte mode, medium error correction, the smallest version that fits.
QrMatrix encodeQr(const QString& text);

// A QR code of a text, drawn module by module on whole pixels so that it stays sharp, with the
// quiet zone scanners need around it.
class QrCode : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor background READ background WRITE setBackground NOTIFY backgroundChanged)
    // Modules per side, without the quiet zone; 0 when nothing could be encoded.
    Q_PROPERTY(int moduleCount READ moduleCount NOTIFY textChanged)

public:
    // Modules of white around the code.
    static constexpr int quietZone = 4;

    explicit QrCode(QQuickItem* parent = nullptr);

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    QColor background() const { return m_background; }
    void setBackground(const QColor& color);
    int moduleCount() const { return m_matrix.size; }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void textChanged();
    void colorChanged();
    void backgroundChanged();

private:
    QString m_text;
    QColor m_color = Qt::black;
    QColor m_background = Qt::white;
    QrMatrix m_matrix;
};
