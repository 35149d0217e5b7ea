#include "preferencestore.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QList>
#include <QSettings>
#include <QStringDecoder>
#include <QStringTokenizer>
#include <QTimer>
#include <cstdio>

using namespace std::chrono_literals;

namespace {

struct KeySignal {
    QLatin1String key;
    void (PreferenceStore::*signal)();
};

const KeySignal kKeys[] = {
    {PreferenceKey::hasSeenOnboarding, &PreferenceStore::hasSeenOnboardingChanged},
    {PreferenceKey::userName, &PreferenceStore::userNameChanged},
    {PreferenceKey::backgroundTintName, &PreferenceStore::backgroundTintNameChanged},
    {PreferenceKey::enableNotifications, &PreferenceStore::enableNotificationsChanged},
    {PreferenceKey::cloudStoreDirectory, &PreferenceStore::cloudStoreDirectoryChanged},
};

// Live stores, so that a write through one is announced by every store on the same file at once.
QList<PreferenceStore*>& liveStores()
{
    static QList<PreferenceStore*> stores;
    return stores;
}

std::optional<bool> booleanOf(const QVariant& stored)
{
    if (stored.typeId() == QMetaType::Bool)
        return stored.toBool();
    if (stored.typeId() == QMetaType::QString || stored.typeId() == QMetaType::QByteArray) {
        const QString text = stored.toString().trimmed().toLower();
        if (text == u"true" || text == u"1")
            return true;
        if (text == u"false" || text == u"0")
            return false;
    }
    return std::nullopt;
}

std::optional<QString> textOf(const QVariant& stored)
{
    switch (stored.typeId()) {
    case QMetaType::QString:
        return stored.toString();
    case QMetaType::QByteArray:
        return QString::fromUtf8(stored.toByteArray());
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return stored.toString();
    default:
        // Lists, maps and other shapes are not texts.
        return std::nullopt;
    }
}

// Whether bytes are what QSettings writes in a file: UTF-8 text whose lines are blank, comments,
// [sections] or key=value pairs. QSettings reads anything else as best it can, often without an
// error, and the next write then replaces it.
bool isSettingsText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError() || bytes.contains('\0'))
        return false;
    for (const QStringView raw : QStringTokenizer(text, u'\n')) {
        const QStringView line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') ? !line.endsWith(u']') : !line.contains(u'='))
            return false;
    }
    return true;
}

// Whether the settings live in a text file of that form (not a registry or a property list).
bool isTextFile(const QSettings& settings)
{
#if defined(Q_OS_DARWIN) || defined(Q_OS_WIN)
    if (settings.format() != QSettings::IniFormat)
        return false;
#endif
    return QFileInfo(settings.fileName()).isFile();
}

// Moves an unreadable settings file out of the way under a name of its own; rename() never
// replaces an existing file.
bool keepAside(const QString& path)
{
    const QString base =
        path + u".corrupt-"_qs + QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd-HHmmss"_qs);
    QString aside = base;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = base + u'-' + QString::number(n);
    if (!QFile::rename(path, aside))
        return false;
    const QString line =
        u"olvane-apps: the preferences %1 could not be read; kept aside as %2\n"_qs.arg(path,
                                                                                        aside);
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    return true;
}

} // namespace

PreferenceStore::PreferenceStore(const QString& settingsFile, QObject* parent)
    : QObject(parent)
    , m_settingsFile(settingsFile)
    , m_watcher(new QFileSystemWatcher(this))
    , m_refreshTimer(new QTimer(this))
{
    m_fileName = open()->fileName();
    m_announced = readAll();
    liveStores().append(this);

    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(20ms);
    connect(m_refreshTimer, &QTimer::timeout, this, [this] {
        // The watch may still follow the file that a save replaced.
        if (m_watcher->files().contains(m_fileName))
            m_watcher->removePath(m_fileName);
        watch();
        refresh();
    });
    connect(m_watcher, &QFileSystemWatcher::fileChanged, m_refreshTimer,
            qOverload<>(&QTimer::start));
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_refreshTimer,
            qOverload<>(&QTimer::start));
    watch();
}

PreferenceStore::~PreferenceStore()
{
    liveStores().removeAll(this);
}

QVariant PreferenceStore::defaultValue(const QString& key)
{
    if (key == PreferenceKey::userName)
        return u"Olvané"_qs;
    if (key == PreferenceKey::backgroundTintName)
        return u"none"_qs;
    if (key == PreferenceKey::hasSeenOnboarding || key == PreferenceKey::enableNotifications)
        return false;
    return QString();
}

QString PreferenceStore::text(const QString& key) const
{
    return textOf(open()->value(key)).value_or(defaultValue(key).toString());
}

bool PreferenceStore::boolean(const QString& key) const
{
    return booleanOf(open()->value(key)).value_or(defaultValue(key).toBool());
}

void PreferenceStore::setText(const QString& key, const QString& value)
{
    const auto settings = open();
    settings->setValue(key, value);
    afterWrite(*settings);
}

void PreferenceStore::setBoolean(const QString& key, bool value)
{
    const auto settings = open();
    settings->setValue(key, value);
    afterWrite(*settings);
}

void PreferenceStore::removeValue(const QString& key)
{
    const auto settings = open();
    settings->remove(key);
    afterWrite(*settings);
}

void PreferenceStore::refresh()
{
    const QHash<QString, QVariant> current = readAll();
    for (const KeySignal& entry : kKeys) {
        const QString key = entry.key;
        if (current.value(key) == m_announced.value(key))
            continue;
        m_announced.insert(key, current.value(key));
        Q_EMIT(this->*entry.signal)();
        Q_EMIT valueChanged(key);
    }
}

std::unique_ptr<QSettings> PreferenceStore::open() const
{
    std::unique_ptr<QSettings> settings = openFile();
    if (isReadable(*settings))
        return settings;
    // Something unreadable took the file's place. QSettings reads it as empty and the next write
    // would replace it with that one value: keep it aside and put back what was last read.
    const QString path = settings->fileName();
    settings.reset();
    if (!keepAside(path))
        return openFile();
    settings = openFile();
    for (auto it = m_lastReadable.cbegin(); it != m_lastReadable.cend(); ++it)
        settings->setValue(it.key(), it.value());
    settings->sync();
    return settings;
}

bool PreferenceStore::isReadable(const QSettings& settings) const
{
    if (settings.status() == QSettings::FormatError)
        return false;
    if (!isTextFile(settings))
        return true;
    // Read the file itself only when it changed since it was last found good.
    const QFileInfo info(settings.fileName());
    const auto stamp = std::pair(info.lastModified(), info.size());
    if (stamp == m_readableStamp)
        return true;
    QFile file(settings.fileName());
    if (!file.open(QIODevice::ReadOnly))
        return true; // nothing to protect from a write that will fail as well
    if (!isSettingsText(file.readAll()))
        return false;
    m_readableStamp = stamp;
    return true;
}

std::unique_ptr<QSettings> PreferenceStore::openFile() const
{
    // A fresh object per use: QSettings re-reads the file when it changed since it was loaded.
    if (m_settingsFile.isEmpty())
        return std::make_unique<QSettings>();
    return std::make_unique<QSettings>(m_settingsFile, QSettings::IniFormat);
}

QHash<QString, QVariant> PreferenceStore::readAll() const
{
    const auto settings = open();
    // What was read is worth keeping unless the file did not parse. An access error says the
    // file cannot be written (or Qt has no organisation name to file it under), not that what
    // came from it is wrong; only an empty read from such a file may be a file that could not
    // be opened, and must not wipe what is known.
    const QStringList keys = settings->allKeys();
    const QSettings::Status status = settings->status();
    if (status == QSettings::NoError || (status == QSettings::AccessError && !keys.isEmpty())) {
        m_lastReadable.clear();
        for (const QString& key : keys)
            m_lastReadable.insert(key, settings->value(key));
    }
    QHash<QString, QVariant> values;
    for (const KeySignal& entry : kKeys) {
        const QString key = entry.key;
        const QVariant stored = settings->value(key);
        const QVariant fallback = defaultValue(key);
        if (fallback.typeId() == QMetaType::Bool)
            values.insert(key, booleanOf(stored).value_or(fallback.toBool()));
        else
            values.insert(key, textOf(stored).value_or(fallback.toString()));
    }
    return values;
}

void PreferenceStore::afterWrite(QSettings& settings)
{
    // Other processes see the value once it is on disk; this process sees it at once anyway.
    settings.sync();
    for (PreferenceStore* store : liveStores())
        if (store->m_fileName == m_fileName)
            store->refresh();
    watch();
}

void PreferenceStore::watch()
{
    const QFileInfo file(m_fileName);
    if (!file.isAbsolute())
        return; // not a file (a registry path on Windows)
    // QSettings replaces the file on save, which drops a watch on the file itself: watch the
    // folder too and add the file again whenever it is there.
    const QStringList watched = m_watcher->files() + m_watcher->directories();
    QStringList missing;
    for (const QString& path : {file.absolutePath(), file.absoluteFilePath()})
        if (!watched.contains(path) && QFileInfo::exists(path))
            missing.append(path);
    if (!missing.isEmpty())
        m_watcher->addPaths(missing);
}
