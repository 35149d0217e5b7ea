#pragma once

#include "feeds/feedcache.h"
#include "platform/clipboard.h"
#include "platform/loginitem.h"
#include "platform/notificationpermission.h"
#include "platform/workspace.h"

#include <QSet>
#include <QString>
#include <memory>
#include <optional>

class CloudSyncService;
class NoveltyTracker;
class PreferenceStore;
class QTemporaryDir;
class SystemServices;

// The services of one application run, made once by whoever runs it (the application, a tool,
// each test) and handed to what needs them. Main thread only.
class AppServices
{
public:
    // What the builder chooses; whatever is left empty is the real one.
    struct Parts {
        std::unique_ptr<Workspace> workspace;
        std::unique_ptr<Clipboard> clipboard;
        std::unique_ptr<LoginItem> loginItem;
        std::unique_ptr<NotificationPermission> notificationPermission;
        // An INI file; empty: the user's settings.
        QString settingsFile;
        // The folder of the cloud store; empty: KeyValueStore::defaultDirectory() for the
        // cloudStoreDirectory preference.
        QString storeDirectory;
        // Where the last good catalogue of each site is kept for the next start; empty: none
        // is kept, every load goes to the network alone.
        QString feedCacheDirectory;
    };

    explicit AppServices(Parts parts = {});
    // For a run that must leave the user's things as they are (check): preferences and store in
    // a temporary folder of their own, removed with the services, and no kept catalogue. Null
    // when no such folder can be made.
    static std::unique_ptr<AppServices> detached();
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    Workspace& workspace() const { return *m_workspace; }
    Clipboard& clipboard() const { return *m_clipboard; }
    LoginItem& loginItem() const { return *m_loginItem; }
    NotificationPermission& notificationPermission() const { return *m_notificationPermission; }
    PreferenceStore& preferences() const { return *m_preferences; }
    CloudSyncService& cloudSync() const { return *m_cloudSync; }
    NoveltyTracker& novelty() const { return *m_novelty; }
    SystemServices& system() const { return *m_system; }
    const std::optional<FeedCache>& feedCache() const { return m_feedCache; }

    // The window states alive, told by their constructors and destructors: the accent follows
    // the tint while any window is open, whichever closed first.
    void windowStateCreated(const void* state) { m_windowStates.insert(state); }
    void windowStateDestroyed(const void* state) { m_windowStates.remove(state); }
    bool hasWindowState() const { return !m_windowStates.isEmpty(); }

private:
    // First, so that it goes last: the store writes into it when it goes.
    std::unique_ptr<QTemporaryDir> m_scratch;
    std::unique_ptr<Workspace> m_workspace;
    std::unique_ptr<Clipboard> m_clipboard;
    std::unique_ptr<LoginItem> m_loginItem;
    std::unique_ptr<NotificationPermission> m_notificationPermission;
    std::unique_ptr<PreferenceStore> m_preferences;
    std::unique_ptr<CloudSyncService> m_cloudSync;
    // One visit per run, whichever window meets the catalogue first.
    std::unique_ptr<NoveltyTracker> m_novelty;
    std::unique_ptr<SystemServices> m_system;
    std::optional<FeedCache> m_feedCache;
    QSet<const void*> m_windowStates;
};
