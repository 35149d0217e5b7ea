#pragma once

#include "platform/keyvaluestore.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

// What the author published since the user's last visit. A visit is one run of the app; items are
// told by their keys (an app's slug, a video's id text), stored as favourites are
// (CloudKey::itemKey).
namespace Novelty {

// A new item keeps its mark this many visits, the one where it appeared included.
inline constexpr qint64 markedVisits = 3;
// A key absent from the catalogue for more visits than this is forgotten. Until then an item
// withdrawn for a while and published again is not new again.
inline constexpr qint64 forgottenAfter = 30;
// Every write of the store rewrites its whole file on the main thread: the record never holds
// more keys than this, and a larger catalogue (no author's portfolio, a stress test) is not
// tracked at all.
inline constexpr qsizetype maxKeys = 2000;
// Nor weighs more than this in the store's file, both maps together: ten times what maxKeys keys
// of ordinary slugs weigh. Stored keys are short, but one of control characters is written six
// bytes a character.
inline constexpr qint64 maxBytes = 1024 * 1024;

struct Record {
    // Every key met: the last visit whose catalogue held it.
    IntegerDictionary known;
    // The keys marked new (all known as well): the visit where they appeared.
    IntegerDictionary marked;

    friend bool operator==(const Record&, const Record&) = default;
};

// A stored visit map: the entries that are visit numbers (1 and up), each kept or dropped alone.
IntegerDictionary visitsOf(const QJsonValue& stored);
// The visit after those of the record: 1 when nothing is known.
qint64 nextVisit(const Record& record);
// Whether a catalogue of these stored keys is tracked: no more than maxKeys, and room within
// maxBytes for every one of them both known and marked. One that is not leaves the record as it
// is.
bool fits(const QStringList& catalogue);
// The record once the first catalogue of `visit` is met: marks that ran their course and keys
// absent for too long go, the catalogue's unknown keys are marked new (none when nothing was
// known: the first visit ever), each of its keys is stamped with the visit.
Record startVisit(Record record, const QStringList& catalogue, qint64 visit);
// The record once another catalogue of the same visit is met: its unknown keys are marked new,
// unless this is the first visit ever.
Record addCatalogue(Record record, const QStringList& catalogue, qint64 visit, bool firstVisit);
// The record once the user opened the item: known, no longer new.
Record open(Record record, const QString& key);

} // namespace Novelty

// The novelty rule applied to the catalogues of one run, kept in the user's key-value store so
// that it follows the synchronised folder. Made once per run (AppServices). Main thread only.
class NoveltyTracker : public QObject
{
    Q_OBJECT

public:
    explicit NoveltyTracker(KeyValueStore& store, QObject* parent = nullptr);

    // The item keys of a real catalogue, loaded or cached; never the built-in sample apps. The
    // first one of the run starts the visit.
    void observe(const QStringList& catalogue);
    // The user opened the item's page: its mark goes, here and in the store.
    void open(const QString& key);

    // Nothing is new until the visit started. By item key, as observed.
    bool isNew(const QString& key) const { return m_marked.contains(key); }
    const QSet<QString>& newKeys() const { return m_marked; }
    // New when the user opened it during this run: its page keeps saying so.
    bool wasOpenedNew(const QString& key) const { return m_openedNew.contains(key); }
    bool visitStarted() const { return m_visit > 0; }

Q_SIGNALS:
    // The marks changed: opened, a catalogue met, or written elsewhere.
    void changed();

private:
    Novelty::Record stored() const;
    void write(const Novelty::Record& record);
    void setMarked(const IntegerDictionary& marked);
    void storeDidChange(const QStringList& keys);

    KeyValueStore& m_store;
    qint64 m_visit = 0; // 0 until the first catalogue of the run
    bool m_firstVisit = false;
    QSet<QString> m_marked; // item keys
    QSet<QString> m_openedNew;
    // The item keys of the last catalogue tracked that are stored by a digest, by stored key.
    QHash<QString, QString> m_longKeys;
};
