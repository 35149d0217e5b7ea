#include "picturecache.h"

#include "feeds/httpdownload.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFutureWatcher>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QSet>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// Entries are read and rewritten on a thread of their own, one at a time and in the order asked:
// a read asked after a rewrite of the same entry finds it rewritten.
QThreadPool& entryPool()
{
    static QThreadPool* pool = [] {
        auto* threads = new QThreadPool(QCoreApplication::instance());
        threads->setMaxThreadCount(1);
        return threads;
    }();
    return *pool;
}

// What an entry may weigh on disk: the largest picture a download keeps, and room for what Qt
// writes before it (the address, the answer's headers). A bigger one was not written by this
// version: it is no picture of ours, and reading it would cost its whole size first.
qint64 entryCap()
{
    return pictureDownloadOptions().maxBodySize + 256 * 1024;
}

} // namespace

QString PictureCache::entryPath(const QString& folder, const QUrl& url)
{
    // As Qt's disk cache names it: the first 8 base-36 digits of the first 8 bytes of the SHA-1
    // of the address (no password, no fragment), in one of 16 folders picked by the last digit.
    QUrl address = url;
    address.setPassword(QString());
    address.setFragment(QString());
    const QByteArray digest =
        QCryptographicHash::hash(address.toEncoded(), QCryptographicHash::Sha1);
    qint64 head = 0;
    std::memcpy(&head, digest.constData(), sizeof head);
    const QByteArray id = QByteArray::number(head, 36).left(8);
    const uint subfolder = uint(id.back()) % 16;
    return QDir(folder).absolutePath() + u"/data8/"_qs + QString::number(subfolder, 16) + u'/' +
           QString::fromLatin1(id) + u".d"_qs;
}

namespace {

// An entry's body, whole, or nothing when it is missing, damaged or over the cap.
QByteArray readEntry(const QString& folder, const QUrl& url)
{
    if (QFileInfo(PictureCache::entryPath(folder, url)).size() > entryCap())
        return {};
    QNetworkDiskCache reader;
    reader.setCacheDirectory(folder);
    const std::unique_ptr<QIODevice> body(reader.data(url));
    return body ? body->readAll() : QByteArray();
}

// An entry's body as Qt's reply takes it from a cache: read on the entries' thread, it comes
// with readyRead() as a network answer would, and the main thread only hands it over.
class EntryBody : public QIODevice
{
public:
    EntryBody(const QString& folder, const QUrl& url)
    {
        open(QIODevice::ReadOnly);
        connect(&m_reading, &QFutureWatcherBase::finished, this, [this] {
            m_body = m_reading.result();
            m_read = true;
            Q_EMIT readyRead();
            Q_EMIT readChannelFinished();
        });
        m_reading.setFuture(QtConcurrent::run(&entryPool(), readEntry, folder, url));
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        return m_body.size() - m_position + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (!m_read)
            return 0;
        const qint64 count = std::min(maxSize, m_body.size() - m_position);
        if (count == 0)
            return -1; // the end
        std::memcpy(data, m_body.constData() + m_position, size_t(count));
        m_position += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFutureWatcher<QByteArray> m_reading;
    QByteArray m_body;
    qint64 m_position = 0;
    bool m_read = false;
};

// Rewrites an entry on the entries' thread; the folder's bound is the main cache's to keep.
class EntryRewriter : public QNetworkDiskCache
{
protected:
    qint64 expire() override { return 0; }
};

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

    // An entry over the cap is set aside unread, as if it were not there: the picture comes
    // from the network again.
    QNetworkCacheMetaData metaData(const QUrl& url) override
    {
        return setAsideIfOversized(url) ? QNetworkCacheMetaData()
                                        : QNetworkDiskCache::metaData(url);
    }
    // Qt's own reads the entry whole, here, on the main thread.
    QIODevice* data(const QUrl& url) override
    {
        return setAsideIfOversized(url) ? nullptr : new EntryBody(m_path, url);
    }
    // Qt's own copies the entry's body into a new file, here, on the main thread; and it reads
    // that body through data(), which no longer has it at once.
    void updateMetaData(const QNetworkCacheMetaData& metaData) override
    {
        (void)QtConcurrent::run(&entryPool(), [folder = m_path, metaData] {
            EntryRewriter rewriter;
            rewriter.setCacheDirectory(folder);
            rewriter.updateMetaData(metaData);
        });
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
    bool setAsideIfOversized(const QUrl& url)
    {
        if (QFileInfo(PictureCache::entryPath(m_path, url)).size() <= entryCap())
            return false;
        remove(url);
        return true;
    }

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
