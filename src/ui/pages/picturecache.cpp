#include "picturecache.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QSet>
#include <QStandardPaths>
#include <QThread>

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

private:
    explicit FolderCache(const QString& path)
        : m_path(path)
    {
        setCacheDirectory(path);
        setMaximumCacheSize(PictureCache::maximumSize);
    }

    const QString m_path;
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
