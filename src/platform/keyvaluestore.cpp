#include "keyvaluestore.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace std::chrono_literals;

namespace {

// Stores the value under the key; an undefined value removes the key.
void put(QJsonObject& content, const QString& key, const QJsonValue& value)
{
    if (value.isUndefined())
        content.remove(key);
    else
        content.insert(key, value);
}

// A writer killed between creating its lock file and writing its identity into it leaves an
// empty lock that QLockFile only calls stale after half a minute. A live writer fills the file at
// once, so an empty one this old was abandoned.
constexpr qint64 kAbandonedLockAgeMs = 2000;

constexpr std::chrono::milliseconds kMaxRetryDelay = 2s;

bool removeAbandonedLock(const QString& path)
{
    const auto abandoned = [&path] {
        const QFileInfo info(path);
        return info.exists() && info.size() == 0 &&
               info.lastModified().msecsTo(QDateTime::currentDateTime()) > kAbandonedLockAgeMs;
    };
    if (!abandoned())
        return false;
    // Only one process removes it, after checking again (as QLockFile does for stale locks).
    QLockFile guard(path + u".rmlock"_qs);
    return guard.tryLock(0) && abandoned() && QFile::remove(path);
}

// QLockFile::tryLock(timeout) sleeps 100 ms and more between attempts, far too long when two
// processes write in turn; poll with short pauses instead.
bool acquire(QLockFile& lock, const QString& path, std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    unsigned long pauseMs = 1;
    for (;;) {
        if (lock.tryLock(0))
            return true;
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        if (removeAbandonedLock(path))
            continue;
        QThread::msleep(pauseMs);
        pauseMs = std::min(pauseMs * 2, 16UL);
    }
}

void report(const QString& line)
{
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

// A file too big to be parsed whole is walked member by member: only where each top-level value
// starts and ends is found here, the parser checks the ones kept.

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Past the closing quote of the string opening at `at`; -1 when the text ends first.
qsizetype skipString(QByteArrayView text, qsizetype at)
{
    const char* data = text.data();
    qsizetype from = at + 1;
    for (;;) {
        const void* found = std::memchr(data + from, '"', size_t(text.size() - from));
        if (!found)
            return -1;
        const qsizetype quote = static_cast<const char*>(found) - data;
        qsizetype backslashes = 0;
        while (quote - backslashes - 1 > at && data[quote - backslashes - 1] == '\\')
            ++backslashes;
        from = quote + 1;
        if (backslashes % 2 == 0)
            return from;
    }
}

// Past the value starting at `at`; -1 when the text ends first.
qsizetype skipValue(QByteArrayView text, qsizetype at)
{
    const char first = text[at];
    if (first == '"')
        return skipString(text, at);
    qsizetype i = at;
    if (first != '{' && first != '[') {
        while (i < text.size() && !isSpace(text[i]) && text[i] != ',' && text[i] != '}' &&
               text[i] != ']')
            ++i;
        return i;
    }
    qsizetype depth = 0;
    while (i < text.size()) {
        switch (text[i]) {
        case '"':
            i = skipString(text, i);
            if (i < 0)
                return -1;
            continue;
        case '{':
        case '[':
            ++depth;
            break;
        case '}':
        case ']':
            if (--depth == 0)
                return i + 1;
            break;
        default:
            break;
        }
        ++i;
    }
    return -1;
}

struct Member {
    QByteArrayView key;   // with its quotes
    QByteArrayView value; // as written
    qsizetype size() const { return key.size() + value.size(); }
};

// The members of the top-level object, in order; none when the text is not one.
std::optional<QList<Member>> topLevelMembers(QByteArrayView text)
{
    qsizetype i = 0;
    const auto skipSpaces = [&] {
        while (i < text.size() && isSpace(text[i]))
            ++i;
    };
    const auto at = [&](char c) { return i < text.size() && text[i] == c; };
    skipSpaces();
    if (!at('{'))
        return std::nullopt;
    ++i;
    skipSpaces();
    QList<Member> members;
    if (at('}'))
        return members;
    for (;;) {
        skipSpaces();
        if (!at('"'))
            return std::nullopt;
        const qsizetype keyEnd = skipString(text, i);
        if (keyEnd < 0)
            return std::nullopt;
        const QByteArrayView key = text.sliced(i, keyEnd - i);
        i = keyEnd;
        skipSpaces();
        if (!at(':'))
            return std::nullopt;
        ++i;
        skipSpaces();
        if (i >= text.size())
            return std::nullopt;
        const qsizetype valueEnd = skipValue(text, i);
        if (valueEnd <= i)
            return std::nullopt;
        members.append({key, text.sliced(i, valueEnd - i)});
        i = valueEnd;
        skipSpaces();
        if (at('}'))
            return members;
        if (!at(','))
            return std::nullopt;
        ++i;
    }
}

QJsonObject parsedMembers(const QList<Member>& members)
{
    QByteArray text = "{";
    for (const Member& member : members) {
        if (text.size() > 1)
            text += ',';
        text += member.key;
        text += ':';
        text += member.value;
    }
    text += '}';
    return QJsonDocument::fromJson(text).object();
}

// What a key looks like in a line of the log.
QString shownKey(QByteArrayView key)
{
    constexpr qsizetype shown = 40;
    return key.size() <= shown ? QString::fromUtf8(key)
                               : QString::fromUtf8(key.first(shown)) + u"…"_qs;
}

// The entries of a text too big to be read whole: the smallest first, as long as they fit in
// `budget` bytes, so that the user's small entries come through whatever grew. The keys of the
// others go to `leftOut`. None when the text is not a JSON object.
std::optional<QJsonObject> smallEntries(QByteArrayView text, qint64 budget, QStringList& leftOut)
{
    std::optional<QList<Member>> members = topLevelMembers(text);
    if (!members)
        return std::nullopt;
    std::stable_sort(members->begin(), members->end(),
                     [](const Member& a, const Member& b) { return a.size() < b.size(); });
    QList<Member> kept;
    qint64 used = 2;
    for (const Member& member : std::as_const(*members)) {
        if (used + member.size() + 4 > budget) {
            leftOut.append(shownKey(member.key));
            continue;
        }
        kept.append(member);
        used += member.size() + 4;
    }
    // Parsed at once; when that fails, one by one, so that a damaged value goes alone.
    QJsonObject content = parsedMembers(kept);
    if (content.isEmpty() && !kept.isEmpty()) {
        for (const Member& member : std::as_const(kept)) {
            const QJsonObject one = parsedMembers({member});
            if (one.isEmpty())
                leftOut.append(shownKey(member.key));
            else
                content.insert(one.begin().key(), one.begin().value());
        }
    }
    return content;
}

QStringList changedKeys(const QJsonObject& before, const QJsonObject& after)
{
    QSet<QString> keys;
    for (auto it = before.begin(); it != before.end(); ++it)
        if (after.value(it.key()) != it.value())
            keys.insert(it.key());
    for (auto it = after.begin(); it != after.end(); ++it)
        if (!before.contains(it.key()))
            keys.insert(it.key());
    QStringList list(keys.begin(), keys.end());
    list.sort();
    return list;
}

} // namespace

QString KeyValueStore::fileName()
{
    return u"olvaneapps-store.json"_qs;
}

QString KeyValueStore::defaultDirectory(const QString& preferredDirectory)
{
    const QString fromEnvironment = qEnvironmentVariable("OLVANE_CLOUD_DIR");
    if (!fromEnvironment.isEmpty())
        return QDir(fromEnvironment).absolutePath();
    if (!preferredDirectory.isEmpty())
        return QDir(preferredDirectory).absolutePath();
    return localDirectory();
}

QString KeyValueStore::localDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

KeyValueStore::KeyValueStore(const QString& directory, QObject* parent)
    : QObject(parent)
    , m_directory(QDir(directory).absolutePath())
    , m_watcher(new QFileSystemWatcher(this))
    , m_reloadTimer(new QTimer(this))
    , m_retryTimer(new QTimer(this))
{
    // Bursts of events (temporary file, rename, lock file) lead to one reload.
    m_reloadTimer->setSingleShot(true);
    m_reloadTimer->setInterval(20ms);
    connect(m_reloadTimer, &QTimer::timeout, this, &KeyValueStore::onFolderActivity);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, m_reloadTimer,
            qOverload<>(&QTimer::start));
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_reloadTimer,
            qOverload<>(&QTimer::start));

    m_retryTimer->setSingleShot(true);
    connect(m_retryTimer, &QTimer::timeout, this, &KeyValueStore::synchronize);

    QJsonObject disk;
    const ReadResult read = readDisk(disk, false);
    if (read == ReadResult::ok) {
        m_disk = disk;
        m_values = disk;
    } else if (read == ReadResult::notAFile) {
        setProblem(Problem::notAFile);
    }
    watch();
}

KeyValueStore::~KeyValueStore()
{
    // Last local changes still reach the file; nobody is told, receivers may be half gone. The
    // window is gone by now: waiting a little for a lock is better than losing the change.
    blockSignals(true);
    if (hasPendingChanges()) {
        m_lockTimeout = std::max(m_lockTimeout, finalWriteWait);
        synchronize();
    }
    m_retryTimer->stop();
}

QString KeyValueStore::filePath() const
{
    return m_directory + u'/' + fileName();
}

std::optional<QString> KeyValueStore::string(const QString& key) const
{
    const QJsonValue stored = m_values.value(key);
    if (!stored.isString())
        return std::nullopt;
    return stored.toString();
}

std::optional<QStringList> KeyValueStore::array(const QString& key) const
{
    const QJsonValue stored = m_values.value(key);
    if (!stored.isArray())
        return std::nullopt;
    QStringList texts;
    for (const QJsonValue& element : stored.toArray()) {
        if (!element.isString())
            return std::nullopt;
        texts.append(element.toString());
    }
    return texts;
}

std::optional<IntegerDictionary> KeyValueStore::dictionary(const QString& key) const
{
    const QJsonValue stored = m_values.value(key);
    if (!stored.isObject())
        return std::nullopt;
    IntegerDictionary dictionary;
    const QJsonObject object = stored.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::optional<qint64> number = integerValue(it.value());
        if (!number)
            return std::nullopt;
        dictionary.insert(it.key(), *number);
    }
    return dictionary;
}

QJsonValue KeyValueStore::value(const QString& key) const
{
    return m_values.value(key);
}

QStringList KeyValueStore::keys() const
{
    return m_values.keys();
}

void KeyValueStore::setString(const QString& key, const QString& value)
{
    setValue(key, value);
}

void KeyValueStore::setArray(const QString& key, const QStringList& value)
{
    setValue(key, QJsonArray::fromStringList(value));
}

void KeyValueStore::setDictionary(const QString& key, const IntegerDictionary& value)
{
    QJsonObject object;
    for (auto it = value.begin(); it != value.end(); ++it)
        object.insert(it.key(), it.value());
    setValue(key, object);
}

void KeyValueStore::setValue(const QString& key, const QJsonValue& value)
{
    m_pending.insert(key, value);
    // The value replaces whatever updates of the key were waiting.
    m_pendingUpdates.removeIf([&key](const auto& update) { return update.first == key; });
    put(m_values, key, value);
}

void KeyValueStore::removeValue(const QString& key)
{
    setValue(key, QJsonValue(QJsonValue::Undefined));
}

bool KeyValueStore::synchronize()
{
    return write({}, {});
}

bool KeyValueStore::update(const QString& key, const Transform& transform)
{
    return write(key, transform);
}

bool KeyValueStore::write(const QString& key, const Transform& transform)
{
    QJsonObject seen;
    QJsonObject merged;
    const bool written = withLock([&] {
        bool mustWrite = false;
        if (!readForWriting(seen, mustWrite))
            return false;
        merged = withPending(seen);
        if (transform)
            put(merged, key, transform(merged.value(key)));
        return (merged == seen && !mustWrite) || writeDisk(serialized(merged));
    });
    if (written) {
        setProblem(Problem::none);
        adoptDisk(seen, merged, true);
    } else if (transform) {
        m_pendingUpdates.append({key, transform});
        put(m_values, key, transform(m_values.value(key)));
    }
    watch();
    retryLater();
    return written;
}

std::optional<qint64> KeyValueStore::integerValue(const QJsonValue& value)
{
    // toInteger() falls back to its argument unless the number is whole and fits.
    if (!value.isDouble() || value.toInteger(0) != value.toInteger(1))
        return std::nullopt;
    return value.toInteger();
}

KeyValueStore::ReadResult KeyValueStore::readDisk(QJsonObject& content, bool mayQuarantine)
{
    // A FIFO would block the open until someone writes into it, a device may never end: look at
    // the type first and open regular files only.
    const QFileInfo info(filePath());
    if (!info.exists()) {
        content = {};
        return ReadResult::ok;
    }
    if (!info.isFile()) {
        if (!m_reportedNotAFile) {
            report(u"olvane-apps: the cloud store %1 is not a regular file; it is left alone and "
                   "changes stay in memory\n"_qs.arg(filePath()));
            m_reportedNotAFile = true;
        }
        return ReadResult::notAFile;
    }
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        return ReadResult::unreadable;
    QString problem;
    if (file.size() > maxFileSize) {
        // Mapped rather than read: only the entries kept are copied.
        const qint64 size = file.size();
        uchar* mapped = file.map(0, size);
        QStringList leftOut;
        std::optional<QJsonObject> kept;
        if (mapped) {
            kept = smallEntries(QByteArrayView(mapped, size), maxFileSize, leftOut);
            file.unmap(mapped);
        }
        problem = u"larger than %1 bytes%2"_qs.arg(QString::number(maxFileSize),
                                                   mapped ? u", and not a JSON object"_qs : u""_qs);
        if (kept) {
            content = *kept;
            if (!mayQuarantine)
                return ReadResult::ok;
            // Whole, aside: what was left out is not lost.
            file.close();
            const QString aside = moveAside();
            if (aside.isEmpty())
                return ReadResult::unreadable;
            report(u"olvane-apps: the cloud store %1 is larger than %2 bytes; kept aside as %3, "
                   "and written again without %4\n"_qs.arg(filePath(), QString::number(maxFileSize),
                                                           aside, leftOut.join(u", ")));
            return ReadResult::movedAside;
        }
    } else {
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return ReadResult::unreadable;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
        if (error.error == QJsonParseError::NoError && document.isObject()) {
            content = document.object();
            return ReadResult::ok;
        }
        problem = error.error == QJsonParseError::NoError
                      ? u"not a JSON object"_qs
                      : u"%1 at offset %2"_qs.arg(error.errorString()).arg(error.offset);
    }
    file.close();
    if (!mayQuarantine || !quarantine(problem))
        return ReadResult::unreadable;
    // What this process last read or wrote whole is the best copy left of what the file held.
    content = m_disk;
    return ReadResult::movedAside;
}

QString KeyValueStore::moveAside()
{
    const QString base = filePath() + u".corrupt-"_qs +
                         QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd-HHmmss"_qs);
    QString aside = base;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = base + u'-' + QString::number(n);
    // rename() never replaces an existing file, so nothing is lost.
    if (QFile::rename(filePath(), aside)) {
        m_reportedUnreadable = false;
        return aside;
    }
    if (!m_reportedUnreadable) {
        report(u"olvane-apps: the cloud store %1 could not be moved aside; it is left "
               "untouched\n"_qs.arg(filePath()));
        m_reportedUnreadable = true;
    }
    return {};
}

bool KeyValueStore::quarantine(const QString& reason)
{
    const QString aside = moveAside();
    if (!aside.isEmpty())
        report(u"olvane-apps: the cloud store %1 could not be read (%2); kept aside as %3\n"_qs.arg(
            filePath(), reason, aside));
    return !aside.isEmpty();
}

bool KeyValueStore::readForWriting(QJsonObject& content, bool& mustWrite)
{
    switch (readDisk(content, true)) {
    case ReadResult::ok:
        return true;
    case ReadResult::movedAside:
        mustWrite = true;
        return true;
    case ReadResult::notAFile:
        setProblem(Problem::notAFile);
        return false;
    case ReadResult::unreadable:
        break;
    }
    return false;
}

QByteArray KeyValueStore::serialized(QJsonObject& content) const
{
    QByteArray bytes = QJsonDocument(content).toJson(QJsonDocument::Indented);
    if (bytes.size() <= maxFileSize)
        return bytes;
    // A file the store would not read back whole is never written: the largest values go.
    QList<std::pair<qsizetype, QString>> sizes;
    for (auto it = content.begin(); it != content.end(); ++it)
        sizes.append({QJsonDocument(QJsonArray{it.value()}).toJson(QJsonDocument::Compact).size() +
                          it.key().size(),
                      it.key()});
    std::sort(sizes.begin(), sizes.end(), std::greater());
    QStringList leftOut;
    qint64 estimate = bytes.size();
    for (const auto& [size, key] : std::as_const(sizes)) {
        content.remove(key);
        leftOut.append(shownKey(key.toUtf8()));
        estimate -= size;
        if (estimate > maxFileSize)
            continue;
        bytes = QJsonDocument(content).toJson(QJsonDocument::Indented);
        if (bytes.size() <= maxFileSize)
            break;
        estimate = bytes.size();
    }
    report(u"olvane-apps: the cloud store %1 would be larger than %2 bytes; written without %3\n"_qs
               .arg(filePath(), QString::number(maxFileSize), leftOut.join(u", ")));
    return bytes;
}

bool KeyValueStore::writeDisk(const QByteArray& bytes)
{
    QSaveFile file(filePath());
    // A write cut short (a disk filling up) returns fewer bytes without any error: committed,
    // it would replace the file with its beginning.
    const bool written = QDir().mkpath(m_directory) && file.open(QIODevice::WriteOnly) &&
                         file.write(bytes) == bytes.size() && file.commit();
    if (!written)
        setProblem(Problem::notWritable);
    return written;
}

bool KeyValueStore::withLock(const std::function<bool()>& work)
{
    m_lockBusy = false;
    if (!QDir().mkpath(m_directory)) {
        setProblem(Problem::notWritable);
        return false;
    }
    // Hidden, next to the file, so that writers on every machine sharing the folder see it.
    const QString lockPath = m_directory + u"/."_qs + fileName() + u".lock"_qs;
    QLockFile lock(lockPath);
    // QLockFile takes over at once a lock of a process of this machine that is gone; one from
    // another machine only by its age.
    lock.setStaleLockTime(int(staleLockAge.count()));
    if (!acquire(lock, lockPath, m_lockTimeout)) {
        m_lockBusy = lock.error() == QLockFile::LockFailedError;
        if (!m_lockBusy) // no lock file can be made here: a read-only folder, a full disk
            setProblem(Problem::notWritable);
        return false;
    }
    if (!m_leftoversRemoved) {
        // Under the lock nobody is writing: a temporary file of QSaveFile is a killed writer's.
        static const QRegularExpression temporary(u"^"_qs + QRegularExpression::escape(fileName()) +
                                                  u"\\.[A-Za-z0-9]{6}$"_qs);
        const QDir folder(m_directory);
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
            if (temporary.match(name).hasMatch())
                QFile::remove(folder.filePath(name));
        m_leftoversRemoved = true;
    }
    return work();
}

QJsonObject KeyValueStore::withPending(QJsonObject content) const
{
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it)
        put(content, it.key(), it.value());
    for (const auto& [key, transform] : m_pendingUpdates)
        put(content, key, transform(content.value(key)));
    return content;
}

void KeyValueStore::adoptDisk(const QJsonObject& seen, const QJsonObject& written,
                              bool pendingWritten)
{
    const QStringList changed = changedKeys(m_values, withPending(seen));
    if (pendingWritten) {
        m_pending.clear();
        m_pendingUpdates.clear();
    }
    m_disk = written;
    m_values = withPending(written);
    if (!changed.isEmpty())
        Q_EMIT didChangeExternally(changed);
}

void KeyValueStore::onFolderActivity()
{
    // The watch may still follow the inode that a rename replaced.
    if (m_watcher->files().contains(filePath()))
        m_watcher->removePath(filePath());
    watch();
    reloadFromDisk();
    // The lock that stood in the way may just have gone. (Not after other failures: our own
    // attempt touches the folder, and would call itself again.)
    if (m_lockBusy && hasPendingChanges())
        synchronize();
}

void KeyValueStore::reloadFromDisk()
{
    QJsonObject disk;
    // Without the lock: writers replace the file atomically, so a read sees a whole version.
    const ReadResult read = readDisk(disk, false);
    if (read == ReadResult::notAFile)
        setProblem(Problem::notAFile);
    if (read != ReadResult::ok || disk == m_disk)
        return;
    adoptDisk(disk, disk, false);
}

void KeyValueStore::setProblem(Problem problem)
{
    if (problem == m_problem)
        return;
    m_problem = problem;
    if (problem != Problem::none)
        Q_EMIT problemOccurred(problem);
}

void KeyValueStore::retryLater()
{
    if (!hasPendingChanges()) {
        m_retryTimer->stop();
        m_retryDelay = 0ms;
        return;
    }
    // Soon after a lock held for a moment; every few seconds while a disk stays full.
    m_retryDelay = std::clamp(m_retryDelay * 2, std::chrono::milliseconds(50), kMaxRetryDelay);
    if (!m_retryTimer->isActive())
        m_retryTimer->start(m_retryDelay);
}

void KeyValueStore::watch()
{
    // An atomic replace drops the watch on the old file: add the paths again whenever they exist.
    const QStringList watched = m_watcher->files() + m_watcher->directories();
    QStringList missing;
    for (const QString& path : {m_directory, filePath()})
        if (!watched.contains(path) && QFileInfo::exists(path))
            missing.append(path);
    if (!missing.isEmpty())
        m_watcher->addPaths(missing);
}
