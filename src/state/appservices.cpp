/*
 * Builds the services in dependency order: platform parts, then preferences, whose cloud folder
 * setting can decide where the store lives, then the sync service, whose store the novelty tracker
 * also uses. A detached run takes the same constructor, with its paths inside a temporary folder.
 */
#include "appservices.h"

#include "platform/keyvaluestore.h"
#include "preferencestore.h"
#include "services/cloudsyncservice.h"
#include "services/noveltytracker.h"
#include "services/systemservices.h"

#include <QTemporaryDir>

namespace {

template <typename Base, typename Real>
std::unique_ptr<Base> orReal(std::unique_ptr<Base> chosen)
{
    // The real implementation is constructed only when nothing was chosen.
    return chosen ? std::move(chosen) : std::make_unique<Real>();
}

} // namespace

AppServices::AppServices(Parts parts)
    : m_workspace(orReal<Workspace, DesktopWorkspace>(std::move(parts.workspace)))
    , m_clipboard(orReal<Clipboard, SystemClipboard>(std::move(parts.clipboard)))
    , m_loginItem(orReal<LoginItem, AutostartLoginItem>(std::move(parts.loginItem)))
    , m_notificationPermission(orReal<NotificationPermission, DBusNotificationPermission>(
          std::move(parts.notificationPermission)))
    , m_preferences(std::make_unique<PreferenceStore>(parts.settingsFile))
{
    const QString folder =
        parts.storeDirectory.isEmpty()
            ? KeyValueStore::defaultDirectory(m_preferences->cloudStoreDirectory())
            : parts.storeDirectory;
    m_cloudSync = std::make_unique<CloudSyncService>(std::make_unique<KeyValueStore>(folder));
    m_novelty = std::make_unique<NoveltyTracker>(m_cloudSync->store());
    m_system = std::make_unique<SystemServices>(*m_loginItem);
    if (!parts.feedCacheDirectory.isEmpty())
        m_feedCache.emplace(parts.feedCacheDirectory);
}

std::unique_ptr<AppServices> AppServices::detached()
{
    auto scratch = std::make_unique<QTemporaryDir>();
    if (!scratch->isValid())
        return nullptr;
    auto services =
        std::make_unique<AppServices>(Parts{.settingsFile = scratch->filePath(u"settings.ini"_qs),
                                            .storeDirectory = scratch->filePath(u"store"_qs)});
    // Hands over the folder's ownership without moving it on disk, so the paths above stay valid;
    // otherwise it would be deleted on return.
    services->m_scratch = std::move(scratch);
    return services;
}

// Defaulted here, where the types only forward-declared in the header are complete, as unique_ptr
// needs to delete them.
AppServices::~AppServices() = default;
