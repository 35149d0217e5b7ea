#include "feedcache.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>

namespace {

Q_LOGGING_CATEGORY(lcFeedCache, "olvane.feedcache", QtWarningMsg)

constexpr quint32 kMagic = 0x4f4c5643; // "OLVC"
constexpr quint32 kVersion = 1;
constexpr auto kStreamVersion = QDataStream::Qt_6_4;
constexpr QCryptographicHash::Algorithm kDigest = QCryptographicHash::Sha256;

QByteArray encode(const CachedCatalogue& catalogue)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << kMagic << kVersion << catalogue.site << catalogue.loadedAt.toMSecsSinceEpoch()
        << quint32(catalogue.feeds.size());
    for (const CachedFeed& feed : catalogue.feeds)
        out << feed.etag << feed.lastModified << feed.body;
    // A flipped byte inside a text would still decode: the digest tells.
    data.append(QCryptographicHash::hash(data, kDigest));
    return data;
}

std::optional<CachedCatalogue> decode(const QByteArray& data)
{
    const qsizetype digestLength = QCryptographicHash::hashLength(kDigest);
    if (data.size() <= digestLength)
        return std::nullopt;
    const QByteArrayView content(data.constData(), data.size() - digestLength);
    if (QCryptographicHash::hash(content, kDigest) != data.right(digestLength))
        return std::nullopt;

    QDataStream in(data.left(content.size()));
    in.setVersion(kStreamVersion);
    quint32 magic = 0, version = 0, count = 0;
    qint64 loadedAt = 0;
    CachedCatalogue catalogue;
    in >> magic >> version;
    if (magic != kMagic || version != kVersion)
        return std::nullopt;
    in >> catalogue.site >> loadedAt >> count;
    if (count != catalogue.feeds.size())
        return std::nullopt;
    for (CachedFeed& feed : catalogue.feeds)
        in >> feed.etag >> feed.lastModified >> feed.body;
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    catalogue.loadedAt = QDateTime::fromMSecsSinceEpoch(loadedAt);
    return catalogue;
}

} // namespace

FeedCache::FeedCache(QString directory)
    : m_directory(std::move(directory))
{
}

QString FeedCache::filePath(const QString& site) const
{
    const QByteArray digest = QCryptographicHash::hash(site.toUtf8(), kDigest).toHex().left(32);
    return m_directory + u"/catalogue-" + QString::fromLatin1(digest) + u".cache";
}

std::optional<CachedCatalogue> FeedCache::read(const QString& site) const
{
    QFile file(filePath(site));
    // A special file (a FIFO, a device) would block or never end.
    const QFileInfo info(file);
    if (!info.isFile() || info.size() > maxFileSize || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::optional<CachedCatalogue> catalogue = decode(file.read(maxFileSize));
    // Another site's file under this name is not this site's catalogue.
    if (!catalogue || catalogue->site != site) {
        qCInfo(lcFeedCache) << "ignoring" << file.fileName();
        return std::nullopt;
    }
    return catalogue;
}

bool FeedCache::write(const CachedCatalogue& catalogue) const
{
    if (!QDir().mkpath(m_directory)) {
        qCWarning(lcFeedCache) << "cannot make" << m_directory;
        return false;
    }
    const QString path = filePath(catalogue.site);
    // QSaveFile writes where a link under the name points: the link goes, the file takes its
    // place. One made between the removal and the opening is still there after it, and refused.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path)) {
        qCWarning(lcFeedCache) << "cannot remove the link" << path;
        return false;
    }
    QSaveFile file(path);
    const QByteArray data = encode(catalogue);
    // A write cut short by a full disk returns fewer bytes without an error.
    if (!file.open(QIODevice::WriteOnly) || QFileInfo(path).isSymLink() ||
        file.write(data) != data.size() || !file.commit()) {
        qCWarning(lcFeedCache) << "cannot write" << path << file.errorString();
        return false;
    }
    return true;
}
