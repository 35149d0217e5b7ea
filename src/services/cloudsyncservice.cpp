#include "cloudsyncservice.h"

#include "state/preferencestore.h"

#include <QCoreApplication>
#include <QPointer>
#include <limits>

namespace {

QPointer<CloudSyncService>& sharedInstance()
{
    static QPointer<CloudSyncService> service;
    return service;
}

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
    m_store->synchronize();
}

CloudSyncService::~CloudSyncService() = default;

CloudSyncService& CloudSyncService::shared()
{
    if (!sharedInstance()) {
        const QString folder =
            KeyValueStore::defaultDirectory(PreferenceStore::shared().cloudStoreDirectory());
        setShared(std::make_unique<CloudSyncService>(std::make_unique<KeyValueStore>(folder)));
    }
    return *sharedInstance();
}

void CloudSyncService::setShared(std::unique_ptr<CloudSyncService> service)
{
    delete sharedInstance().data();
    if (service && !service->parent())
        service->setParent(QCoreApplication::instance());
    sharedInstance() = service.release();
}

void CloudSyncService::recordLaunch(const QString& slug)
{
    // Read, count and write under the store's lock, so launches in two processes both count.
    m_store->update(CloudKey::launchCounts, [&slug](const QJsonValue& stored) {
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

void CloudSyncService::storeDidChange(const QStringList& keys)
{
    // The favourites of running windows stay as loaded; only the badges read the store again.
    if (keys.contains(CloudKey::launchCounts))
        Q_EMIT launchCountsChanged();
}
