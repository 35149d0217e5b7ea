#include "colorextractionservice.h"

#include "colors.h"
#include "feeds/httpdownload.h"
#include "picturedecoder.h"

#include <QFutureWatcher>
#include <QNetworkAccessManager>
#include <QUrl>
#include <QtConcurrent>

namespace {

// An average needs no more pixels than this a side: a screenshot scaled down averages to the
// same colour, and decoding it whole would hold a hundred megabytes for a moment.
constexpr int kAveragedSide = 512;

std::optional<QColor> decodeAndAverage(const QByteArray& bytes)
{
    const QImage image = decodePicture(bytes, QSize(kAveragedSide, kAveragedSide)).image;
    if (image.isNull())
        return std::nullopt;
    return averageColor(image);
}

} // namespace

QColor averageColor(const QImage& source)
{
    if (source.isNull())
        return derivedColor(u"fallback");
    quint64 red = 0, green = 0, blue = 0;
    const auto addLines = [&](const QImage& image) {
        const int width = image.width();
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            // Per-line sums fit in 32 bits for any width below 16 million pixels.
            quint32 r = 0, g = 0, b = 0;
            for (int x = 0; x < width; ++x) {
                const QRgb pixel = line[x];
                r += quint32(qRed(pixel));
                g += quint32(qGreen(pixel));
                b += quint32(qBlue(pixel));
            }
            red += r;
            green += g;
            blue += b;
        }
    };
    if (source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32) {
        addLines(source);
    } else {
        // Converted a band at a time: a converted copy of a whole screenshot (an indexed PNG
        // grows fourfold) would be the decoding thread's largest allocation by far.
        constexpr int band = 64;
        for (int y = 0; y < source.height(); y += band)
            addLines(source.copy(0, y, source.width(), std::min(band, source.height() - y))
                         .convertToFormat(QImage::Format_ARGB32));
    }
    const double count = double(source.width()) * double(source.height()) * 255.0;
    return QColor::fromRgbF(float(double(red) / count), float(double(green) / count),
                            float(double(blue) / count));
}

struct ColorExtractionService::Attempt {
    AppItem app;
    qsizetype nextImage = 0;
    std::function<void(const QColor&)> done;
};

ColorExtractionService::ColorExtractionService(QNetworkAccessManager& network, QObject* parent)
    : ColorExtractionService(network, pictureDownloadOptions(), parent)
{
}

ColorExtractionService::ColorExtractionService(QNetworkAccessManager& network,
                                               const DownloadOptions& options, QObject* parent)
    : QObject(parent)
    , m_network(&network)
    , m_options(options)
{
}

ColorExtractionService::~ColorExtractionService() = default;

std::optional<QString> ColorExtractionService::cachedHex(const QString& slug) const
{
    const auto it = m_cache.constFind(slug);
    return it == m_cache.constEnd() ? std::nullopt : std::optional(*it);
}

void ColorExtractionService::colorForApp(const AppItem& app,
                                         std::function<void(const QColor&)> done)
{
    if (const std::optional<QString> hex = cachedHex(app.slug())) {
        if (const std::optional<QColor> color = colorFromHex(*hex)) {
            done(*color);
            return;
        }
    }
    tryImage(std::make_shared<Attempt>(Attempt{app, 0, std::move(done)}));
}

void ColorExtractionService::tryImage(std::shared_ptr<Attempt> attempt)
{
    const QStringList& images = attempt->app.images();
    while (attempt->nextImage < images.size()) {
        const QUrl url(images.at(attempt->nextImage++), QUrl::StrictMode);
        if (!isWebAddress(url))
            continue;
        if (!m_network)
            break;

        HttpDownload* download = HttpDownload::get(*m_network, url, m_options, this);
        connect(download, &HttpDownload::finished, this, [this, download, attempt] {
            download->deleteLater();
            if (download->failure()) {
                tryImage(attempt);
                return;
            }
            // Decoding a large photo takes long enough to stutter the interface: do it aside.
            auto* watcher = new QFutureWatcher<std::optional<QColor>>(this);
            connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, attempt] {
                watcher->deleteLater();
                if (const std::optional<QColor> color = watcher->result())
                    settle(attempt, *color, true);
                else
                    tryImage(attempt);
            });
            watcher->setFuture(QtConcurrent::run(decodeAndAverage, download->takeBody()));
        });
        return;
    }
    settle(attempt, derivedColor(attempt->app.name()), false);
}

void ColorExtractionService::settle(std::shared_ptr<Attempt> attempt, const QColor& color,
                                    bool extracted)
{
    m_cache.insert(attempt->app.slug(), toHex(color));
    if (extracted) {
        ++m_extractedCount;
        Q_EMIT extractedCountChanged();
    }
    Q_EMIT colorCached(attempt->app.slug());
    attempt->done(color);
}

void ColorExtractionService::preloadColors(const QList<AppItem>& apps)
{
    m_preloadQueue.append(apps);
    setIsExtracting(true);
    if (!m_preloading)
        preloadNext();
}

void ColorExtractionService::preloadNext()
{
    while (!m_preloadQueue.isEmpty()) {
        const AppItem app = m_preloadQueue.takeFirst();
        if (m_cache.contains(app.slug()))
            continue;
        m_preloading = true;
        colorForApp(app, [this](const QColor&) {
            // Continue from the event loop so a long catalogue never recurses deeply.
            QMetaObject::invokeMethod(this, &ColorExtractionService::preloadNext,
                                      Qt::QueuedConnection);
        });
        return;
    }
    m_preloading = false;
    setIsExtracting(false);
    Q_EMIT preloadFinished();
}

void ColorExtractionService::setIsExtracting(bool extracting)
{
    if (m_isExtracting == extracting)
        return;
    m_isExtracting = extracting;
    Q_EMIT isExtractingChanged();
}
