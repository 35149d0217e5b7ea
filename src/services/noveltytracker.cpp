#include "noveltytracker.h"

#include "cloudsyncservice.h"

#include <algorithm>

namespace Novelty {

namespace {

// Far above any real count of runs, and far below where adding one overflows: a foreign value
// cannot push the visits out of range.
constexpr qint64 kMaxVisit = qint64(1) << 40;

QJsonObject toJson(const IntegerDictionary& visits)
{
    QJsonObject object;
    for (auto it = visits.begin(); it != visits.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// What an entry of a visit map may weigh in the store's file: the key as JSON writes it, and
// around it the indentation, quotes, colon, a visit number, a comma and the line's end.
qint64 entrySize(const QString& key)
{
    qint64 size = 32;
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        size += u < 0x20 ? 6 : (u == u'"' || u == u'\\') ? 2 : u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
    }
    return size;
}

qint64 sizeOf(const IntegerDictionary& visits)
{
    qint64 size = 0;
    for (auto it = visits.begin(); it != visits.end(); ++it)
        size += entrySize(it.key());
    return size;
}

// Marks only known keys, and holds no more than maxKeys of them nor more than maxBytes: the keys
// absent the longest go first. Every key of the catalogue stays, as it fits (see fits()).
void tidy(Record& record, const QSet<QString>& present)
{
    record.marked.removeIf([&](const auto& mark) { return !record.known.contains(mark.key()); });
    qint64 bytes = sizeOf(record.known) + sizeOf(record.marked);
    if (record.known.size() <= maxKeys && bytes <= maxBytes)
        return;
    QList<std::pair<qint64, QString>> absent;
    for (auto it = record.known.begin(); it != record.known.end(); ++it) {
        if (!present.contains(it.key()))
            absent.append({it.value(), it.key()});
    }
    std::sort(absent.begin(), absent.end());
    for (qsizetype i = 0; i < absent.size() && (record.known.size() > maxKeys || bytes > maxBytes);
         ++i) {
        const QString& key = absent[i].second;
        bytes -= entrySize(key) * (record.marked.remove(key) ? 2 : 1);
        record.known.remove(key);
    }
}

// Stamps the catalogue's keys with the visit; the unknown ones are marked new when `mark` holds.
void meet(Record& record, const QStringList& catalogue, qint64 visit, bool mark)
{
    for (const QString& key : catalogue) {
        if (mark && !record.known.contains(key))
            record.marked.insert(key, visit);
        record.known.insert(key, visit);
    }
}

} // namespace

IntegerDictionary visitsOf(const QJsonValue& stored)
{
    IntegerDictionary visits;
    const QJsonObject object = stored.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::optional<qint64> visit = KeyValueStore::integerValue(it.value());
        if (visit && *visit >= 1 && *visit <= kMaxVisit)
            visits.insert(it.key(), *visit);
    }
    return visits;
}

qint64 nextVisit(const Record& record)
{
    qint64 last = 0;
    for (const IntegerDictionary* visits : {&record.known, &record.marked})
        for (const qint64 visit : *visits)
            last = std::max(last, visit);
    return last + 1;
}

bool fits(const QStringList& catalogue)
{
    if (catalogue.size() > maxKeys)
        return false;
    qint64 bytes = 0;
    for (const QString& key : catalogue)
        bytes += 2 * entrySize(key);
    return bytes <= maxBytes;
}

Record startVisit(Record record, const QStringList& catalogue, qint64 visit)
{
    if (!fits(catalogue))
        return record;
    // Marks without anything known are foreign: the first visit ever has nothing new.
    const bool firstEver = record.known.isEmpty();
    const QSet<QString> present(catalogue.cbegin(), catalogue.cend());
    record.marked.removeIf(
        [&](const auto& mark) { return firstEver || visit - mark.value() >= markedVisits; });
    record.known.removeIf([&](const auto& entry) {
        return !present.contains(entry.key()) && visit - entry.value() > forgottenAfter;
    });
    meet(record, catalogue, visit, !firstEver);
    tidy(record, present);
    return record;
}

Record addCatalogue(Record record, const QStringList& catalogue, qint64 visit, bool firstVisit)
{
    if (!fits(catalogue))
        return record;
    meet(record, catalogue, visit, !firstVisit);
    tidy(record, QSet<QString>(catalogue.cbegin(), catalogue.cend()));
    return record;
}

Record open(Record record, const QString& key)
{
    record.marked.remove(key);
    return record;
}

} // namespace Novelty

NoveltyTracker::NoveltyTracker(KeyValueStore& store, QObject* parent)
    : QObject(parent)
    , m_store(store)
{
    connect(&m_store, &KeyValueStore::didChangeExternally, this, &NoveltyTracker::storeDidChange);
}

void NoveltyTracker::observe(const QStringList& catalogue)
{
    // Not even a visit: a catalogue this large would only be marked and stamped at great cost.
    if (catalogue.size() > Novelty::maxKeys)
        return;
    QStringList keys;
    keys.reserve(catalogue.size());
    QHash<QString, QString> longKeys;
    for (const QString& item : catalogue) {
        QString key = CloudKey::itemKey(item);
        if (key.size() != item.size())
            longKeys.insert(key, item);
        keys.append(std::move(key));
    }
    if (!Novelty::fits(keys))
        return;
    m_longKeys = std::move(longKeys);
    const Novelty::Record before = stored();
    Novelty::Record after;
    if (m_visit == 0) {
        m_visit = Novelty::nextVisit(before);
        m_firstVisit = before.known.isEmpty();
        after = Novelty::startVisit(before, keys, m_visit);
    } else {
        after = Novelty::addCatalogue(before, keys, m_visit, m_firstVisit);
    }
    write(after);
    setMarked(after.marked);
}

void NoveltyTracker::open(const QString& key)
{
    if (!m_marked.contains(key))
        return;
    write(Novelty::open(stored(), CloudKey::itemKey(key)));
    m_openedNew.insert(key);
    m_marked.remove(key);
    Q_EMIT changed();
}

Novelty::Record NoveltyTracker::stored() const
{
    return {.known = Novelty::visitsOf(m_store.value(CloudKey::knownItems)),
            .marked = Novelty::visitsOf(m_store.value(CloudKey::newItems))};
}

void NoveltyTracker::write(const Novelty::Record& record)
{
    // Against the raw values: a damaged one is replaced, an unchanged one costs no write.
    bool changed = false;
    for (const auto& [key, visits] : {std::pair{CloudKey::knownItems, &record.known},
                                      std::pair{CloudKey::newItems, &record.marked}}) {
        if (m_store.value(key) != Novelty::toJson(*visits)) {
            m_store.setDictionary(key, *visits);
            changed = true;
        }
    }
    if (changed)
        m_store.synchronize();
}

void NoveltyTracker::setMarked(const IntegerDictionary& marked)
{
    QSet<QString> set;
    for (auto it = marked.begin(); it != marked.end(); ++it)
        set.insert(m_longKeys.value(it.key(), it.key()));
    if (set == m_marked)
        return;
    m_marked = std::move(set);
    Q_EMIT changed();
}

void NoveltyTracker::storeDidChange(const QStringList& keys)
{
    // Marks written by another copy (another machine's visit, an opening there) count here too
    // once this run's visit has started; before it nothing is new.
    if (visitStarted() && keys.contains(CloudKey::newItems))
        setMarked(Novelty::visitsOf(m_store.value(CloudKey::newItems)));
}
