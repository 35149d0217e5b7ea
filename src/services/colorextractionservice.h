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
    // Colours every app not cached yet, one after the other; preloadFinished() when done.
    void preloadColors(const QList<AppItem>& apps);

Q_SIGNALS:
    void isExtractingChanged();
    void extractedCountChanged();
    void colorCached(const QString& slug);
    void preloadFinished();

private:
    struct Attempt;
    void tryImage(std::shared_ptr<Attempt> attempt);
    void settle(std::shared_ptr<Attempt> attempt, const QColor& color, bool extracted);
    void preloadNext();
    void setIsExtracting(bool extracting);

    QPointer<QNetworkAccessManager> m_network;
    DownloadOptions m_options;
    QHash<QString, QString> m_cache;
    qint64 m_extractedCount = 0;
    bool m_isExtracting = false;
    QList<AppItem> m_preloadQueue;
    bool m_preloading = false;
};
