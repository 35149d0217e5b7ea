#pragma once

#include <QDateTime>
#include <QHash>
#include <QLatin1String>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <utility>

class QFileSystemWatcher;
class QSettings;
class QTimer;

// The names under which the preferences are stored.
namespace PreferenceKey {
inline constexpr QLatin1String hasSeenOnboarding{"hasSeenOnboarding"};
inline constexpr QLatin1String userName{"userName"};
inline constexpr QLatin1String backgroundTintName{"backgroundTintName"};
inline constexpr QLatin1String enableNotifications{"enableNotifications"};
// The folder of the cloud key-value store; empty means the default one.
inline constexpr QLatin1String cloudStoreDirectory{"cloudStoreDirectory"};
} // namespace PreferenceKey

// The user's preferences, kept in QSettings. Nothing is cached: every read opens the settings
// afresh, so a value written by another QSettings object or another process is read at its next
// use. Every change, wherever it was made, is announced by the key's signal so bound views redraw.
// A file that no longer parses is kept aside, and the values last read are written in its place.
// Main thread only.
class PreferenceStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasSeenOnboarding READ hasSeenOnboarding WRITE setHasSeenOnboarding NOTIFY
                   hasSeenOnboardingChanged)
    Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY userNameChanged)
    Q_PROPERTY(QString backgroundTintName READ backgroundTintName WRITE setBackgroundTintName NOTIFY
                   backgroundTintNameChanged)
    Q_PROPERTY(bool enableNotifications READ enableNotifications WRITE setEnableNotifications NOTIFY
                   enableNotificationsChanged)
    Q_PROPERTY(QString cloudStoreDirectory READ cloudStoreDirectory WRITE setCloudStoreDirectory
                   NOTIFY cloudStoreDirectoryChanged)

public:
    // Without a file: the user's standard settings (native format, named after the application).
    // With one: that INI file.
    explicit PreferenceStore(const QString& settingsFile = {}, QObject* parent = nullptr);
    ~PreferenceStore() override;

    // The value used when a key is absent or holds something unreadable.
    static QVariant defaultValue(const QString& key);

    Q_INVOKABLE QString text(const QString& key) const;
    Q_INVOKABLE bool boolean(const QString& key) const;
    Q_INVOKABLE void setText(const QString& key, const QString& value);
    Q_INVOKABLE void setBoolean(const QString& key, bool value);
    Q_INVOKABLE void removeValue(const QString& key);

    bool hasSeenOnboarding() const { return boolean(PreferenceKey::hasSeenOnboarding); }
    void setHasSeenOnboarding(bool seen) { setBoolean(PreferenceKey::hasSeenOnboarding, seen); }
    QString userName() const { return text(PreferenceKey::userName); }
    void setUserName(const QString& name) { setText(PreferenceKey::userName, name); }
    QString backgroundTintName() const { return text(PreferenceKey::backgroundTintName); }
    void setBackgroundTintName(const QString& name)
    {
        setText(PreferenceKey::backgroundTintName, name);
    }
    bool enableNotifications() const { return boolean(PreferenceKey::enableNotifications); }
    void setEnableNotifications(bool enable)
    {
        setBoolean(PreferenceKey::enableNotifications, enable);
    }
    QString cloudStoreDirectory() const { return text(PreferenceKey::cloudStoreDirectory); }
    void setCloudStoreDirectory(const QString& directory)
    {
        setText(PreferenceKey::cloudStoreDirectory, directory);
    }

    // The file holding the settings.
    QString fileName() const { return m_fileName; }

    // Reads every key and announces those that changed since the last announcement. Runs by
    // itself after a write in this process and when the settings file changes on disk.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void hasSeenOnboardingChanged();
    void userNameChanged();
    void backgroundTintNameChanged();
    void enableNotificationsChanged();
    void cloudStoreDirectoryChanged();
    // Any announced change, after the key's own signal.
    void valueChanged(const QString& key);

private:
    // The settings, after putting an unreadable file aside (see below).
    std::unique_ptr<QSettings> open() const;
    std::unique_ptr<QSettings> openFile() const;
    bool isReadable(const QSettings& settings) const;
    QHash<QString, QVariant> readAll() const;
    void afterWrite(QSettings& settings);
    void watch();

    QString m_settingsFile;
    QString m_fileName;
    QHash<QString, QVariant> m_announced; // decides what to announce; never answers a read
    // Every stored key as last read from a readable file: what is put back when the file turns
    // out unreadable. Never answers a read either.
    mutable QHash<QString, QVariant> m_lastReadable;
    mutable std::pair<QDateTime, qint64> m_readableStamp; // the file as last found readable
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_refreshTimer = nullptr;
};
