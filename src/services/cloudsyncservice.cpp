#include "cloudsyncservice.h"

#include <QDir>
#include <QJsonArray>
#include <limits>

namespace {

// The whole-number entries of a stored value; anything else is dropped, alone.
QJsonObject integerEntries(const QJsonValue& stored)
{
    QJsonObject kept;
    const QJsonObject object = stored.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (const std::optional<qint64> count = KeyValueStore::integerValue(it.value()))
            kept.insert(it.key(), *count);
    return kept;
}

} // namespace

CloudSyncService::CloudSyncService(std::unique_ptr<KeyValueStore> store, QObject* parent)
    : QObject(parent)
    , m_store(std::move(store))
{
    connect(m_store.get(), &KeyValueStore::didChangeExternally, this,
            &CloudSyncService::storeDidChange);
    connect(m_store.get(), &KeyValueStore::problemOccurred, this,
            [this](KeyValueStore::Problem problem) {
                if (problem != KeyValueStore::Problem::none)
                    Q_EMIT problemOccurred(problem, m_store->filePath());
            });
    m_store->synchronize();
}

CloudSyncService::~CloudSyncService() = default;

QString CloudSyncService::syncedFolder() const
{
    return syncedFolderOf(m_store->directory(), KeyValueStore::localDirectory(), QDir::homePath());
}

QString CloudSyncService::syncedFolderOf(const QString& storeDirectory,
                                         const QString& localDirectory,
                                         const QString& homeDirectory)
{
    const QString store = QDir::cleanPath(storeDirectory);
    if (store.isEmpty() || store == QDir::cleanPath(localDirectory))
        return {};
    const QString home = QDir::cleanPath(homeDirectory);
    if (!home.isEmpty() && home != u"/" && store.startsWith(home + u'/'))
        return QDir::toNativeSeparators(u"~"_qs + store.mid(home.size()));
    return QDir::toNativeSeparators(store);
}

void CloudSyncService::recordLaunch(const QString& slug)
{
    // Read, count and write under the store's lock, so launches in two processes both count.
    // By value: a store that cannot write now applies it again later.
    m_store->update(CloudKey::launchCounts, [slug](const QJsonValue& stored) {
        QJsonObject counts = integerEntries(stored);
        const qint64 count = KeyValueStore::integerValue(counts.value(slug)).value_or(0);
        counts.insert(slug, count < std::numeric_limits<qint64>::max() ? count + 1 : count);
        return QJsonValue(counts);
    });
    Q_EMIT launchCountsChanged();
}

IntegerDictionary CloudSyncService::launchCounts() const
{
    IntegerDictionary counts;
    const QJsonObject kept = integerEntries(m_store->value(CloudKey::launchCounts));
    for (auto it = kept.begin(); it != kept.end(); ++it)
        counts.insert(it.key(), it.value().toInteger());
    return counts;
}

qint64 CloudSyncService::launchCount(const QString& slug) const
{
    return launchCounts().value(slug, 0);
}

QSet<QString> CloudSyncService::favoriteIDs() const
{
    QSet<QString> ids;
    for (const QJsonValue& entry : m_store->value(CloudKey::favoriteIDs).toArray()) {
        if (entry.isString())
            ids.insert(entry.toString());
    }
    return ids;
}

void CloudSyncService::setFavorite(const QString& key, bool favorite)
{
    // What is set aside is written before it leaves the favourites: a write that fails between
    // the two keeps a copy rather than none.
    QJsonArray others;
    for (const QJsonValue& entry : m_store->value(CloudKey::favoriteIDs).toArray()) {
        if (!entry.isString())
            others.append(entry);
    }
    if (!others.isEmpty()) {
        m_store->update(CloudKey::favoriteIDsSetAside, [others](const QJsonValue& stored) {
            QJsonArray kept = stored.isArray() ? stored.toArray() : QJsonArray{};
            if (!stored.isArray() && !stored.isUndefined())
                kept.append(stored);
            for (const QJsonValue& entry : others) {
                if (!kept.contains(entry))
                    kept.append(entry);
            }
            return QJsonValue(kept);
        });
    }
    // Against the stored value under the store's lock, not a window's copy: a favourite added
    // meanwhile by another window or machine is kept.
    m_store->update(CloudKey::favoriteIDs, [key, favorite, others](const QJsonValue& stored) {
        QJsonArray ids;
        bool present = false;
        if (stored.isArray()) {
            for (const QJsonValue& entry : stored.toArray()) {
                // Set aside above; one written meanwhile elsewhere stays until a later write.
                if (others.contains(entry) || ids.contains(entry))
                    continue;
                if (entry == QJsonValue(key)) {
                    present = true;
                    if (!favorite)
                        continue;
                }
                ids.append(entry);
            }
        }
        if (favorite && !present)
            ids.append(key);
        return QJsonValue(ids);
    });
    Q_EMIT favoriteIDsChanged();
}

void CloudSyncService::storeDidChange(const QStringList& keys)
{
    if (keys.contains(CloudKey::launchCounts))
        Q_EMIT launchCountsChanged();
    if (keys.contains(CloudKey::favoriteIDs))
        Q_EMIT favoriteIDsChanged();
}
