#pragma once

#include "platform/keyvaluestore.h"

#include <QLatin1String>
#include <QObject>
#include <QSet>
#include <memory>

// The keys of the cloud key-value store.
namespace CloudKey {
inline constexpr QLatin1String favoriteIDs{"favoriteIDs"};
// Entries of favoriteIDs that were no texts, moved here by the first write that met them.
inline constexpr QLatin1String favoriteIDsSetAside{"favoriteIDsSetAside"};
inline constexpr QLatin1String launchCounts{"launchCounts"};
inline constexpr QLatin1String userName{"userName"};
inline constexpr QLatin1String backgroundTintName{"backgroundTintName"};
// Catalogue items the user has met (NoveltyTracker): key -> the last visit whose catalogue held it.
inline constexpr QLatin1String knownItems{"knownItems"};
// Items marked new: key -> the visit where they appeared.
inline constexpr QLatin1String newItems{"newItems"};

// An item key (an app's slug, a video's id text) longer than this is stored by a digest.
inline constexpr qsizetype maxItemKeyLength = 128;
// How an item is told in the store: its key, or a digest of it ("sha256:" and 64 hexadecimal
// digits) when the key is longer than maxItemKeyLength. A feed names its items as it likes; the
// store keeps what it is given, and would grow with the names. Keys already stored short stay
// valid, and the same item always gets the same stored key. Past 2048 characters, the digest is
// of the length and the first and last 1024 characters: keys that long and alike at both ends
// are one item to the store.
QString itemKey(const QString& key);
} // namespace CloudKey

// Access to the user's cloud key-value store, and the launch counts kept there. Main thread only.
class CloudSyncService : public QObject
{
    Q_OBJECT
    // Where the store is kept when the user chose a folder (one a sync client shares), as shown:
    // "~/Nextcloud/OlvaneApps". Empty when it is the app's own folder on this computer.
    Q_PROPERTY(QString syncedFolder READ syncedFolder CONSTANT)

public:
    // Synchronises the store at once.
    explicit CloudSyncService(std::unique_ptr<KeyValueStore> store, QObject* parent = nullptr);
    ~CloudSyncService() override;

    KeyValueStore& store() const { return *m_store; }
    QString syncedFolder() const;
    // The rule of syncedFolder: empty for the local folder, else the folder with the home
    // folder written "~".
    static QString syncedFolderOf(const QString& storeDirectory, const QString& localDirectory,
                                  const QString& homeDirectory);

    // Counts one more launch of the app with this slug and synchronises.
    Q_INVOKABLE void recordLaunch(const QString& slug);
    // The stored counts, by CloudKey::itemKey(); entries that are not whole numbers are left out.
    IntegerDictionary launchCounts() const;
    // 0 when never launched.
    Q_INVOKABLE qint64 launchCount(const QString& slug) const;

    // The stored favourite keys, as CloudKey::itemKey() tells them: the text entries of the
    // stored array, whatever else it holds; empty when it is no array.
    QSet<QString> favoriteIDs() const;
    // Makes the key a favourite or not, whatever the stored set says meanwhile: a star shown
    // empty adds, even when another window added the key a moment ago. Entries that are no texts
    // leave the array for favoriteIDsSetAside, where nothing is lost.
    void setFavorite(const QString& key, bool favorite);
    // setFavorite() to the opposite of what favoriteIDs() says now.
    void toggleFavorite(const QString& key)
    {
        setFavorite(key, !favoriteIDs().contains(CloudKey::itemKey(key)));
    }

Q_SIGNALS:
    // The counts were written here or changed elsewhere: badges read them again.
    void launchCountsChanged();
    // Toggled in this process or changed elsewhere: every window reads the set again.
    void favoriteIDsChanged();
    // Each new problem of the store (a window's notice), with the store's file. One the store
    // already has is not told again: ask store().problem() when you start listening.
    void problemOccurred(KeyValueStore::Problem problem, const QString& filePath);

private:
    void storeDidChange(const QStringList& keys);

    std::unique_ptr<KeyValueStore> m_store;
};
