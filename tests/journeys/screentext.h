#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

// Text read back from a grabbed frame by OCR (tesseract, French), as a person would read it.
struct ScreenWord {
    QString text;
    QRect box;    // in the frame's coordinates
    int line = 0; // words of one line share it
};

class ScreenText
{
public:
    // Reads `frame`; empty when tesseract is missing or failed.
    static ScreenText read(const QImage& frame);

    // The lines, words joined by a space, in reading order (of each reading in turn).
    QStringList lines() const;
    QString text() const { return lines().join(u'\n'); }
    // Whether `phrase` appears (case, accents and spacing ignored), and how many times.
    bool contains(const QString& phrase) const { return count(phrase) > 0; }
    int count(const QString& phrase) const;
    // The box around the first occurrence of `phrase` on one line; null when absent.
    QRect find(const QString& phrase) const;

    // Lower case, accents removed, runs of spaces as one: how the texts are compared.
    static QString folded(const QString& text);

private:
    // Two readings of the same frame: shades of grey (reads large text best) and black on white
    // (reads small grey text).
    QList<QList<ScreenWord>> m_readings;
};
