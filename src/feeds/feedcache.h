#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

// One feed document as it was last received, with what a conditional request sends back.
struct CachedFeed {
    QByteArray body;
    QByteArray etag;         // the answer's ETag, as sent
    QByteArray lastModified; // the answer's Last-Modified, as sent

    bool hasValidators() const { return !etag.isEmpty() || !lastModified.isEmpty(); }
    friend bool operator==(const CachedFeed&, const CachedFeed&) = default;
};

// The four feeds of one site's last good load, in feed order (web apps, installables, videos,
// games), and when that load ended.
struct CachedCatalogue {
    QString site;
    QDateTime loadedAt;
    std::array<CachedFeed, 4> feeds;
};

// The last good catalogue of each site, one file per site in a folder of the user's cache. A file
// is written whole or not at all, in place of a link of its name rather than through it, and read
// back only when whole, unaltered and made for the site asked: anything else is no cache, and the
// next good load replaces it. Holds no state besides its folder, so a copy may read or write on
// any thread.
class FeedCache
{
public:
    // A file bigger than this is not ours: four feeds at their size limit, and some room.
    static constexpr qint64 maxFileSize = qint64(4) * 32 * 1024 * 1024 + 64 * 1024;

    explicit FeedCache(QString directory);

    const QString& directory() const { return m_directory; }
    // Where the site's catalogue is kept; the name is a digest of the address.
    QString filePath(const QString& site) const;

    std::optional<CachedCatalogue> read(const QString& site) const;
    // Replaces the site's file; false when it could not be written, the old file then left whole.
    bool write(const CachedCatalogue& catalogue) const;

private:
    QString m_directory;
};
