#include "smartcollection.h"

#include <QHash>

bool SmartCollection::contains(const QUuid& appId) const
{
    return std::any_of(m_apps.cbegin(), m_apps.cend(),
                       [&appId](const AppItem& app) { return app.id() == appId; });
}

size_t qHash(const SmartCollection& collection, size_t seed) noexcept
{
    return qHash(collection.id(), seed);
}
