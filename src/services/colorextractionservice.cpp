#include "colorextractionservice.h"

#include "colors.h"
#include "feeds/httpdownload.h"
#include "picturedecoder.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QNetworkAccessManager>
#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent>
#include <algorithm>

namespace {

// Decoding and going through catalogues run on a thread of their own, never on Qt's global pool:
// the software renderer splits its drawing over that pool and waits for it, so a long job there
// freezes the window.
QThreadPool& colourPool()
{
    static QThreadPool* pool = [] {
        auto* threads = new QThreadPool(QCoreApplication::instance());
        threads->setMaxThreadCount(1);
        return threads;
    }();
    return *pool;
}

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
            watcher->setFuture(
                QtConcurrent::run(&colourPool(), decodeAndAverage, download->takeBody()));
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

namespace {

// Whether tryImage() would download one of the app's images.
bool hasWebImage(const AppItem& app)
{
    const QStringList& images = app.images();
    return std::any_of(images.cbegin(), images.cend(), [](const QString& image) {
        return isWebAddress(QUrl(image, QUrl::StrictMode));
    });
}

// Apps taken a turn of the event loop at a time: each costs a hash look-up, and an insertion
// and a signal when not cached yet.
constexpr qsizetype kPerTurn = 2000;

} // namespace

// What going through one preloaded list found.
struct ColorExtractionService::Walk {
    QList<std::pair<QString, QString>> named; // no picture: slug and hex of the derived colour
    QList<AppItem> pictured;                  // a picture to download
};

void ColorExtractionService::preloadColors(const QList<AppItem>& apps)
{
    setIsExtracting(true);
    ++m_walks;
    auto* watcher = new QFutureWatcher<std::shared_ptr<Walk>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        // Shared, not copied: a copy of a catalogue's names would cost the main thread.
        const std::shared_ptr<Walk> walk = watcher->result();
        --m_walks;
        // Room made at once for a first catalogue: growing a hash rehashes all of it in one go.
        if (m_cache.isEmpty())
            m_cache.reserve(walk->named.size());
        if (m_named.isEmpty())
            m_named = std::move(walk->named);
        else
            m_named.append(walk->named);
        m_preloadQueue.append(std::move(walk->pictured));
        if (!m_cachingNamed)
            cacheNamedBatch();
        if (!m_preloading)
            preloadNext();
    });
    // Every app is gone through, cached or not: the cache is the main thread's. A catalogue of a
    // hundred thousand apps takes a good part of a second.
    watcher->setFuture(QtConcurrent::run(&colourPool(), [apps] {
        auto walk = std::make_shared<Walk>();
        for (const AppItem& app : apps) {
            if (hasWebImage(app))
                walk->pictured.append(app);
            else
                walk->named.append({app.slug(), toHex(derivedColor(app.name()))});
        }
        return walk;
    }));
}

void ColorExtractionService::cacheNamedBatch()
{
    m_cachingNamed = false;
    const qsizetype end = std::min(m_named.size(), m_namedDone + kPerTurn);
    for (; m_namedDone < end; ++m_namedDone) {
        const auto& [slug, hex] = std::as_const(m_named).at(m_namedDone);
        if (m_cache.contains(slug))
            continue;
        m_cache.insert(slug, hex);
        Q_EMIT colorCached(slug);
    }
    if (m_namedDone < m_named.size()) {
        m_cachingNamed = true;
        QMetaObject::invokeMethod(this, &ColorExtractionService::cacheNamedBatch,
                                  Qt::QueuedConnection);
        return;
    }
    m_named.clear();
    m_namedDone = 0;
    finishPreloadIfDone();
}

void ColorExtractionService::preloadNext()
{
    for (qsizetype skipped = 0; !m_preloadQueue.isEmpty(); ++skipped) {
        if (skipped == kPerTurn) {
            m_preloading = true;
            QMetaObject::invokeMethod(this, &ColorExtractionService::preloadNext,
                                      Qt::QueuedConnection);
            return;
        }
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
    finishPreloadIfDone();
}

void ColorExtractionService::finishPreloadIfDone()
{
    if (m_walks > 0 || m_cachingNamed || m_preloading || !m_preloadQueue.isEmpty() ||
        !m_isExtracting)
        return;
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
