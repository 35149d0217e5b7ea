#include "cloudsyncservice.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <limits>

namespace {

qint64 saturatedSum(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (qAddOverflow(a, b, &sum))
        return a < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return sum;
}

// The whole-number entries of a stored value by item key; anything else is dropped, alone. A
// long slug stored whole before it was stored by its digest counts with it.
QJsonObject integerEntries(const QJsonValue& stored)
{
    QJsonObject kept;
    const QJsonObject object = stored.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (const std::optional<qint64> count = KeyValueStore::integerValue(it.value())) {
            const QString key = CloudKey::itemKey(it.key());
            const qint64 earlier = kept.value(key).toInteger(0);
            kept.insert(key, saturatedSum(earlier, *count));
        }
    }
    return kept;
}

} // namespace

QString CloudKey::itemKey(const QString& key)
{
    if (key.size() <= maxItemKeyLength)
        return key;
    // Every item of a catalogue goes through here on the main thread: a key of any length costs
    // the digest of a few kilobytes at most.
    constexpr qsizetype ends = 1024;
    QCryptographicHash digest(QCryptographicHash::Sha256);
    if (key.size() <= 2 * ends) {
        digest.addData(key.toUtf8());
    } else {
        digest.addData(QByteArray(QByteArray::number(key.size()) + ':'));
        digest.addData(QStringView(key).first(ends).toUtf8());
        digest.addData(QStringView(key).last(ends).toUtf8());
    }
    return u"sha256:"_qs + QString::fromLatin1(digest.result().toHex());
}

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
    m_store->update(CloudKey::launchCounts,
                    [key = CloudKey::itemKey(slug)](const QJsonValue& stored) {
                        QJsonObject counts = integerEntries(stored);
                        counts.insert(key, saturatedSum(counts.value(key).toInteger(0), 1));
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
    return launchCounts().value(CloudKey::itemKey(slug), 0);
}

QSet<QString> CloudSyncService::favoriteIDs() const
{
    QSet<QString> ids;
    for (const QJsonValue& entry : m_store->value(CloudKey::favoriteIDs).toArray()) {
        if (entry.isString())
            ids.insert(CloudKey::itemKey(entry.toString()));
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
    m_store->update(CloudKey::favoriteIDs,
                    [key = CloudKey::itemKey(key), favorite, others](const QJsonValue& stored) {
                        QJsonArray ids;
                        QSet<QString> seen;
                        bool present = false;
                        if (stored.isArray()) {
                            for (const QJsonValue& entry : stored.toArray()) {
                                if (others.contains(entry))
                                    continue; // set aside above
                                if (!entry.isString()) {
                                    // Written meanwhile elsewhere: it stays until a later write
                                    // sets it aside.
                                    ids.append(entry);
                                    continue;
                                }
                                const QString id = CloudKey::itemKey(entry.toString());
                                if (seen.contains(id))
                                    continue;
                                seen.insert(id);
                                if (id == key) {
                                    present = true;
                                    if (!favorite)
                                        continue;
                                }
                                ids.append(id);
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
