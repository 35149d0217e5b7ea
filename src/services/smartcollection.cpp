/*
 * Tests membership by app id, through a hash set for large groups and a scan for small ones.
 */
#include "smartcollection.h"

#include <QHash>

std::shared_ptr<const QSet<QUuid>> SmartCollection::idsOf(const QList<AppItem>& apps)
{
    // A null set makes contains() scan: 32 apps give null, 33 a set.
    if (apps.size() <= 32)
        return nullptr;
    auto ids = std::make_shared<QSet<QUuid>>();
    ids->reserve(apps.size());
    for (const AppItem& app : apps)
        ids->insert(app.id());
    return ids;
}

bool SmartCollection::contains(const QUuid& appId) const
{
    if (m_ids)
        return m_ids->contains(appId);
    return std::any_of(m_apps.cbegin(), m_apps.cend(),
                       [&appId](const AppItem& app) { return app.id() == appId; });
}

size_t qHash(const SmartCollection& collection, size_t seed) noexcept
{
    // Equal collections must hash alike, and equality compares ids alone.
    return qHash(collection.id(), seed);
}
