#pragma once

#include "feeds/httpdownload.h"
#include "model/appitem.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QNetworkAccessManager;

// The mean of the red, green and blue channels over every pixel, alpha ignored.
QColor averageColor(const QImage& image);

// Finds each app's dominant colour: the average of its first image that downloads and decodes,
// else the colour derived from its name. Results are cached by slug for the run.
class ColorExtractionService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isExtracting READ isExtracting NOTIFY isExtractingChanged)
    Q_PROPERTY(qint64 extractedCount READ extractedCount NOTIFY extractedCountChanged)

public:
    // Images download through the given manager (http and https only), as pictures do
    // everywhere: pictureDownloadOptions(), unless told otherwise.
    explicit ColorExtractionService(QNetworkAccessManager& network, QObject* parent = nullptr);
    ColorExtractionService(QNetworkAccessManager& network, const DownloadOptions& options,
                           QObject* parent = nullptr);
    ~ColorExtractionService() override;

    bool isExtracting() const { return m_isExtracting; }
    qint64 extractedCount() const { return m_extractedCount; }
    std::optional<QString> cachedHex(const QString& slug) const;

    // Calls done with the app's colour, from the cache or once the images were tried.
    void colorForApp(const AppItem& app, std::function<void(const QColor&)> done);
    // Colours every app not cached yet; preloadFinished() from the event loop when done. The
    // list is gone through off the main thread, the apps without a picture coloured there by
    // their names and cached a batch per turn of the event loop; those with a picture are
    // downloaded one after the other.
    void preloadColors(const QList<AppItem>& apps);

Q_SIGNALS:
    void isExtractingChanged();
    void extractedCountChanged();
    void colorCached(const QString& slug);
    void preloadFinished();

private:
    struct Attempt;
    struct Walk;
    void tryImage(std::shared_ptr<Attempt> attempt);
    void settle(std::shared_ptr<Attempt> attempt, const QColor& color, bool extracted);
    void cacheNamedBatch();
    void preloadNext();
    void finishPreloadIfDone();
    void setIsExtracting(bool extracting);

    QPointer<QNetworkAccessManager> m_network;
    DownloadOptions m_options;
    QHash<QString, QString> m_cache;
    qint64 m_extractedCount = 0;
    bool m_isExtracting = false;
    int m_walks = 0; // lists being gone through aside
    // Slug and colour of apps without a picture, coloured aside, to cache.
    QList<std::pair<QString, QString>> m_named;
    qsizetype m_namedDone = 0;
    bool m_cachingNamed = false;
    QList<AppItem> m_preloadQueue; // apps with a picture, to download
    bool m_preloading = false;
};
