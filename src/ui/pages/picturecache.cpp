#include "picturecache.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFutureWatcher>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QSet>
#include <QStandardPaths>
#include <QThread>
#include <QtConcurrent>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

QMutex& claimsMutex()
{
    static QMutex mutex;
    return mutex;
}

QSet<QString>& claimedFolders()
{
    static QSet<QString> folders;
    return folders;
}

// A disk cache that holds its folder for as long as it lives: a second one asked for the same
// folder in this process is refused.
class FolderCache : public QNetworkDiskCache
{
public:
    static FolderCache* claim(const QString& folder)
    {
        const QString path = QDir(folder).absolutePath();
        QMutexLocker lock(&claimsMutex());
        if (claimedFolders().contains(path))
            return nullptr;
        claimedFolders().insert(path);
        return new FolderCache(path);
    }

    ~FolderCache() override
    {
        QMutexLocker lock(&claimsMutex());
        claimedFolders().remove(m_path);
    }

protected:
    // Qt's own walks the whole folder on the thread of the manager, the main thread, at the first
    // picture kept in a run and whenever the bound is passed: hundreds of milliseconds with
    // thousands of pictures. Here the walk runs aside; until it is done, the size told is a
    // guess, and the bound may be passed by a few pictures for that long.
    qint64 expire() override
    {
        // cacheSize() asks here again when Qt's count has gone under zero: it took out copies
        // from an earlier run that the first guess never counted. Zero is all that is known.
        if (m_asking)
            return 0;
        // Once a size has been told, Qt keeps it up to date with what it writes and removes.
        m_asking = true;
        qint64 size = m_told ? cacheSize() : 0;
        m_asking = false;
        if (m_swept)
            size =
                std::max<qint64>(0, *std::exchange(m_swept, std::nullopt) + size - m_sizeAtSweep);
        if (!m_sweeping && (!m_told || size > maximumCacheSize()))
            startSweep(size);
        m_told = true;
        return size;
    }

private:
    void startSweep(qint64 size)
    {
        m_sweeping = true;
        m_sizeAtSweep = size;
        auto* watcher = new QFutureWatcher<qint64>(this);
        connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
            m_sweeping = false;
            m_swept = watcher->result();
            watcher->deleteLater();
        });
        watcher->setFuture(QtConcurrent::run(&PictureCache::sweep, m_path, maximumCacheSize()));
    }

    explicit FolderCache(const QString& path)
        : m_path(path)
    {
        setCacheDirectory(path);
        setMaximumCacheSize(PictureCache::maximumSize);
    }

    const QString m_path;
    bool m_told = false;
    bool m_asking = false;
    bool m_sweeping = false;
    qint64 m_sizeAtSweep = 0;
    std::optional<qint64> m_swept; // what the last walk left, not yet told
};

} // namespace

PictureCache::PictureCache(QString folder)
    : m_folder(std::move(folder))
{
}

QString PictureCache::defaultFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return base.isEmpty() ? QString() : base + u"/images"_qs;
}

QNetworkAccessManager* PictureCache::create(QObject* parent)
{
    auto* network = new QNetworkAccessManager(parent);
    const QCoreApplication* app = QCoreApplication::instance();
    if (m_folder.isEmpty() || !app || QThread::currentThread() != app->thread())
        return network;
    if (FolderCache* cache = FolderCache::claim(m_folder))
        network->setCache(cache); // the manager owns it
    return network;
}

qint64 PictureCache::sweep(const QString& folder, qint64 maximum)
{
    struct Entry {
        QDateTime written;
        QString path;
        qint64 size;
    };
    std::vector<Entry> entries;
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Entries end so; those being written wait in prepared/ and are not ours to take.
        if (!path.endsWith(u".d") || path.contains(u"/prepared/"))
            continue;
        const QFileInfo info = it.fileInfo();
        entries.push_back({info.lastModified(), path, info.size()});
        total += info.size();
    }
    if (total <= maximum)
        return total;
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.written < b.written; });
    const qint64 goal = maximum / 10 * 9;
    for (const Entry& entry : entries) {
        if (total <= goal)
            break;
        if (QFile::remove(entry.path))
            total -= entry.size;
    }
    return total;
}
