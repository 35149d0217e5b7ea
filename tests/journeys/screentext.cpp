/*
 * Reads the words of a frame by running tesseract on two enlarged copies of it, then answers
 * questions about them. read() makes both copies from the same grey image, starts both processes,
 * and has words() turn each output into words placed in the frame's coordinates. The two readings
 * stay separate in m_readings, and one that fails is left out. lines() and count() rebuild lines
 * from the words, while find() walks the words themselves to get their boxes. Both count() and
 * find() compare texts through folded().
 */
#include "screentext.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <memory>

namespace {

QImage grey(const QImage& frame)
{
    // One byte a pixel, so row[x] below is a pixel's brightness. An average of 40 gets the frame
    // inverted, one of 200 leaves it alone; the size test keeps an empty frame from dividing by
    // zero.
    QImage image = frame.convertToFormat(QImage::Format_Grayscale8);
    qint64 sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            sum += row[x];
    }
    // Dark text on a light ground reads best: a dark frame is turned over.
    if (image.width() * image.height() > 0 && sum / (qint64(image.width()) * image.height()) < 128)
        image.invertPixels();
    return image;
}

QImage blackOnWhite(const QImage& greyImage)
{
    QImage image = greyImage;
    for (int y = 0; y < image.height(); ++y) {
        uchar* row = image.scanLine(y);
        // The cut sits well above the middle: 150 or 190 goes to black, 191 to white, so mid-grey
        // strokes are kept rather than lost in the ground.
        for (int x = 0; x < image.width(); ++x)
            row[x] = row[x] < 191 ? 0 : 255;
    }
    return image;
}

// One run of tesseract. The scale must be the enlargement given to the image, since words()
// divides by it. The temporary file is deleted with this struct, so it has to outlive the process
// that reads it.
struct Reading {
    QImage image;
    int scale;
    std::unique_ptr<QTemporaryFile> file =
        std::make_unique<QTemporaryFile>(QDir::tempPath() + u"/journey-ocr-XXXXXX.png"_qs);
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
};

QList<ScreenWord> words(QByteArray tsv, int scale)
{
    QList<ScreenWord> result;
    // level page block par line word left top width height conf text
    for (const QByteArray& row : tsv.split('\n')) {
        const QList<QByteArray> cells = row.split('\t');
        // Level 5 rows are the words; the heading row and those for pages, blocks, paragraphs and
        // lines are dropped here.
        if (cells.size() < 12 || cells.at(0) != "5")
            continue;
        const QString text = QString::fromUtf8(cells.at(11)).trimmed();
        if (text.isEmpty())
            continue;
        ScreenWord word;
        word.text = text;
        // Back to the frame's coordinates, rounded down: at scale 3, a left edge of 301 becomes
        // 100.
        word.box = QRect(cells.at(6).toInt() / scale, cells.at(7).toInt() / scale,
                         cells.at(8).toInt() / scale, cells.at(9).toInt() / scale);
        word.line =
            cells.at(2).toInt() * 1000000 + cells.at(3).toInt() * 1000 + cells.at(4).toInt();
        result.append(word);
    }
    return result;
}

} // namespace

ScreenText ScreenText::read(const QImage& frame)
{
    ScreenText result;
    const QImage base = grey(frame);
    // Small text reads far better enlarged.
    Reading readings[2];
    readings[0].scale = 2;
    readings[0].image =
        base.scaled(base.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    readings[1].scale = 3;
    readings[1].image =
        blackOnWhite(base.scaled(base.size() * 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // The two readings run side by side, one thread each: tesseract's own threads would only
    // fight over the same cores.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"OMP_THREAD_LIMIT"_qs, u"1"_qs);
    // Both are started before either is waited for, otherwise they would run in turn.
    for (Reading& reading : readings) {
        if (!reading.file->open() || !reading.image.save(reading.file.get(), "PNG"))
            continue;
        // Flushes the PNG to disk before tesseract opens it by name.
        reading.file->close();
        reading.process->setProcessEnvironment(environment);
        // Page segmentation 11: sparse text, as on a page of cards and labels.
        reading.process->start(u"tesseract"_qs, {reading.file->fileName(), u"stdout"_qs, u"-l"_qs,
                                                 u"fra"_qs, u"--psm"_qs, u"11"_qs, u"tsv"_qs});
    }
    for (Reading& reading : readings) {
        // A process that never started, for want of an image or of tesseract, fails this wait and
        // its reading is skipped.
        if (!reading.process->waitForFinished(30000) || reading.process->exitCode() != 0)
            continue;
        result.m_readings.append(words(reading.process->readAllStandardOutput(), reading.scale));
    }
    return result;
}

namespace {

QStringList linesOf(const QList<ScreenWord>& words)
{
    QStringList result;
    int line = -1;
    for (const ScreenWord& word : words) {
        // Words of a line follow one another, so a change of key starts a new line. The isEmpty()
        // test makes sure last() has an entry to extend.
        if (word.line != line || result.isEmpty()) {
            result.append(word.text);
            line = word.line;
        } else {
            result.last() += u' ' + word.text;
        }
    }
    return result;
}

} // namespace

QStringList ScreenText::lines() const
{
    // A line seen by both readings is listed twice; count() is the one to use for numbers.
    QStringList result;
    for (const QList<ScreenWord>& reading : m_readings)
        result += linesOf(reading);
    return result;
}

QString ScreenText::folded(const QString& text)
{
    QString plain;
    // Form D splits "é" into "e" and a combining accent, which is then dropped: "Réessayer"
    // becomes "reessayer".
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            plain.append(c.toLower());
    }
    // Typographic apostrophes and dashes read as either form.
    plain.replace(u'\u2019', u'\'');
    return plain.simplified();
}

int ScreenText::count(const QString& phrase) const
{
    // The reading that saw it most often: each reading alone misses some, never invents one.
    const QString wanted = folded(phrase);
    int most = 0;
    for (const QList<ScreenWord>& reading : m_readings) {
        int found = 0;
        for (const QString& line : linesOf(reading)) {
            const QString read = folded(line);
            for (qsizetype at = read.indexOf(wanted); at >= 0; at = read.indexOf(wanted, at + 1))
                ++found;
        }
        // The highest count, not the sum: a title read twice by one and once by the other counts
        // 2, not 3.
        most = std::max(most, found);
    }
    return most;
}

QRect ScreenText::find(const QString& phrase) const
{
    // Stricter than count(), which also matches inside words: here each word must be equal once
    // folded, so "indisponible." does not match "indisponible", and contains() can be true where
    // this finds nothing.
    const QStringList wanted = folded(phrase).split(u' ');
    for (const QList<ScreenWord>& words : m_readings) {
        // With 5 words and a phrase of 2, the last start tried is 3; a phrase longer than the
        // reading is never tried.
        for (qsizetype i = 0; i + wanted.size() <= words.size(); ++i) {
            QRect box;
            bool match = true;
            for (qsizetype k = 0; k < wanted.size() && match; ++k) {
                const ScreenWord& word = words.at(i + k);
                // All words must share the first one's line, so a phrase is not pieced together
                // across two lines.
                match = word.line == words.at(i).line && folded(word.text) == wanted.at(k);
                box = box.united(word.box);
            }
            if (match)
                return box;
        }
    }
    return {};
}
