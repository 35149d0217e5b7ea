#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>

class QFileSystemWatcher;
class QTimer;

// Dictionary values of the store: text keys, integer values.
using IntegerDictionary = QMap<QString, qint64>;

// The user's "cloud" key-value store: one JSON file in a folder that a sync tool (Syncthing,
// Nextcloud...) may carry across machines. Writes stay in memory until synchronize(), which
// merges them per key with the file under a lock (last writer of a key wins, keys written by
// others are kept) and replaces the file atomically. A change of the file made by anyone else is
// announced by didChangeExternally(). A file that does not parse is moved aside, never overwritten,
// and what this process last knew of it is written in its place.
// A change that cannot be written yet (the lock held elsewhere, a folder refusing writes, a disk
// that fills up midway) is kept and written again by a timer, on the next activity in the folder
// and, at the latest, when the store is destroyed. A store path that is not a regular file (a
// folder, a FIFO, a device) is never opened: the store then works in memory only.
// The file never grows past maxFileSize: a write that would leaves out the largest values, and a
// file found larger (written by another program) gives its smaller entries, the largest left out
// until the rest fits, and is moved aside whole at the next write.
// Main thread only.
class KeyValueStore : public QObject
{
    Q_OBJECT

public:
    // The file kept in the store's folder.
    static QString fileName();
    // OLVANE_CLOUD_DIR when set, else the preferred folder when not empty, else the application
    // data folder.
    static QString defaultDirectory(const QString& preferredDirectory = {});
    // The app's own data folder on this computer, the store's folder when no other is chosen.
    static QString localDirectory();

    // What keeps the file from being read or written, told to the user.
    enum class Problem { none, notWritable, notAFile };
    Q_ENUM(Problem)

    // A lock that was not released after this long is taken over, whoever holds it: a writer
    // holds it for milliseconds, and a lock copied from another machine by a sync tool (where no
    // process can tell whether its owner lives) must not block writes for long.
    static constexpr std::chrono::milliseconds staleLockAge{3000};
    // Far above what the store ever holds (favourites, counts, names and the novelty record
    // weigh kilobytes, the record at most a megabyte), and small enough to be read and written
    // on the main thread.
    static constexpr qint64 maxFileSize = qint64(8) * 1024 * 1024;
    // How long the destructor waits for the lock to write what is still pending.
    static constexpr std::chrono::milliseconds finalWriteWait{4000};

    explicit KeyValueStore(const QString& directory, QObject* parent = nullptr);
    // Writes the pending changes, waiting up to finalWriteWait for the lock.
    ~KeyValueStore() override;

    QString directory() const { return m_directory; }
    QString filePath() const;

    // Typed reads answer std::nullopt when the key is absent or holds another type.
    std::optional<QString> string(const QString& key) const;
    // An array whose every element is a text.
    std::optional<QStringList> array(const QString& key) const;
    // An object whose every value is a whole number.
    std::optional<IntegerDictionary> dictionary(const QString& key) const;
    // The raw value; undefined when absent.
    QJsonValue value(const QString& key) const;
    QStringList keys() const;

    void setString(const QString& key, const QString& value);
    void setArray(const QString& key, const QStringList& value);
    void setDictionary(const QString& key, const IntegerDictionary& value);
    // An undefined value removes the key.
    void setValue(const QString& key, const QJsonValue& value);
    void removeValue(const QString& key);

    // Merges the local changes with the file and writes it. Returns false when the file could not
    // be locked, read or written; the local changes are then kept and retried by a timer.
    bool synchronize();
    // Atomic read-modify-write of one key across processes: locks, reloads, applies the transform
    // to the key's current value and writes at once (with any other local change). An undefined
    // result removes the key. When the file cannot be reached, readers see the transform applied
    // to the local value at once, and the transform itself is kept: a later attempt applies it
    // again to the file as it is then, so that what others wrote meanwhile is kept. It must
    // therefore own what it uses (capture by value) and answer the same for the same value. The
    // return value tells whether it reached the file.
    using Transform = std::function<QJsonValue(const QJsonValue&)>;
    bool update(const QString& key, const Transform& transform);
    // Whether local changes wait to be written.
    bool hasPendingChanges() const { return !m_pending.isEmpty() || !m_pendingUpdates.isEmpty(); }

    // How long synchronize() and update() may wait for another writer before giving up. None by
    // default: the main thread never waits, a held lock only delays the write to a later retry.
    // Command-line tools and worker threads may choose to wait.
    void setLockTimeout(std::chrono::milliseconds timeout) { m_lockTimeout = timeout; }

    // What stands in the way now; none once a write succeeded again.
    Problem problem() const { return m_problem; }

    // Whether a value is a whole number that JSON keeps exactly.
    static std::optional<qint64> integerValue(const QJsonValue& value);

Q_SIGNALS:
    // Keys whose value changed because someone else wrote the file.
    void didChangeExternally(const QStringList& keys);
    // A new problem stands in the way; told once, not at every retry, until it is gone.
    void problemOccurred(KeyValueStore::Problem problem);

private:
    // movedAside: the file was moved aside, and the content is what must take its place.
    enum class ReadResult { ok, movedAside, unreadable, notAFile };

    ReadResult readDisk(QJsonObject& content, bool mayQuarantine);
    // True with the content to write over; `mustWrite` when the file was moved aside.
    bool readForWriting(QJsonObject& content, bool& mustWrite);
    bool quarantine(const QString& reason);
    // The new name of the file moved aside; empty when it could not be moved.
    QString moveAside();
    // Leaves out of the content the largest values, until it fits in maxFileSize.
    QByteArray serialized(QJsonObject& content) const;
    bool writeDisk(const QByteArray& bytes);
    bool withLock(const std::function<bool()>& work);
    // Writes the local changes, with the transform of the key applied last when there is one.
    bool write(const QString& key, const Transform& transform);
    QJsonObject withPending(QJsonObject content) const;
    // Takes `written` as the file content and announces the keys that others changed: those
    // that differ between what readers saw and `seen` (the file as read) plus the local changes.
    void adoptDisk(const QJsonObject& seen, const QJsonObject& written, bool pendingWritten);
    void onFolderActivity();
    void reloadFromDisk();
    void watch();
    void setProblem(Problem problem);
    // Schedules the next attempt while changes are pending, further apart after each failure.
    void retryLater();

    QString m_directory;
    QJsonObject m_disk;                  // the file as last read or written
    QJsonObject m_values;                // what readers see: the file plus the local changes
    QMap<QString, QJsonValue> m_pending; // local changes not yet written; undefined = removal
    // Updates not written yet, in order, applied after m_pending.
    QList<std::pair<QString, Transform>> m_pendingUpdates;
    bool m_reportedUnreadable = false;
    bool m_leftoversRemoved = false;
    bool m_reportedNotAFile = false;
    bool m_lockBusy = false; // the last attempt found the lock held by someone else
    Problem m_problem = Problem::none;
    std::chrono::milliseconds m_lockTimeout{0};
    std::chrono::milliseconds m_retryDelay{0};
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_reloadTimer = nullptr;
    QTimer* m_retryTimer = nullptr;
};
