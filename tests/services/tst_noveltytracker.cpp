/*
 * Drives the tracker of new items through a real store file in a temporary folder, and calls the
 * record functions beneath it directly where only limits matter. The table test plays several runs
 * in a row, each with a fresh store and tracker, so what a run finds new depends on the file its
 * predecessors left. Other tests seed that file with JSON by hand, or open a second store on the
 * same folder to play another writer. The file is removed before every test function and every
 * table row, so no test may count on what another stored.
 */
#include "platform/keyvaluestore.h"
#include "services/cloudsyncservice.h"
#include "services/noveltytracker.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One run of the app: the catalogues it meets in order, the items the user opens, and the keys
// marked new at its end.
struct Run {
    // An empty list stands for a run in which observe() is not called at all, which differs from
    // observing an empty catalogue.
    QList<QStringList> catalogues;
    QStringList opened;
    // Must be written in sorted order, because visits() compares it with the sorted list of new
    // keys.
    QStringList expected;
};
using Runs = QList<Run>;

QStringList keys(const char* prefix, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QString::fromLatin1(prefix) + QString::number(i);
    return list;
}

// A QSet iterates in no fixed order, so its content is sorted before it is compared or printed.
// The order is that of strings: k10 comes before k2.
QStringList sorted(const QSet<QString>& set)
{
    QStringList list(set.cbegin(), set.cend());
    list.sort();
    return list;
}

} // namespace

// The rows of visits_data() are stored and fetched through the meta-type system. The macro has to
// stand at global scope, hence after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Runs)

class TestNoveltyTracker : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

    QString storeFile() const { return m_folder.filePath(KeyValueStore::fileName()); }

    // Replaces the whole store file. Callers do this before they construct a store, so that the
    // store starts from this content; the file is flushed and closed when the function returns.
    void seed(const QByteArray& content)
    {
        QFile file(storeFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    // A missing file gives an empty object, and so does content that is not a JSON object, so
    // callers have to check that a key is there before they judge its value.
    QJsonObject onDisk() const
    {
        QFile file(storeFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. The folder is shared by all
    // of them, so a file left behind would turn the next first visit into a later one.
    void init() { QFile::remove(storeFile()); }

    void visits_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<Runs>("runs");

        const QStringList ab{u"a"_qs, u"b"_qs};
        const QStringList abc{u"a"_qs, u"b"_qs, u"c"_qs};
        QTest::newRow("first visit: all known, nothing new")
            << QByteArray() << Runs{{{ab}, {}, {}}, {{ab}, {}, {}}};
        QTest::newRow("an item unknown at a later visit is new")
            << QByteArray() << Runs{{{ab}, {}, {}}, {{abc}, {}, {u"c"_qs}}};
        QTest::newRow("opened: no longer new, then or later")
            << QByteArray() << Runs{{{ab}, {}, {}}, {{abc}, {u"c"_qs}, {}}, {{abc}, {}, {}}};
        QTest::newRow("opening an item not new changes nothing")
            << QByteArray() << Runs{{{ab}, {}, {}}, {{abc}, {u"a"_qs}, {u"c"_qs}}};
        // c is found at visit 2 and stays new at visits 2, 3 and 4; at visit 5 the mark has run
        // out.
        QTest::newRow("new for three visits, its first included") << QByteArray()
                                                                  << Runs{{{ab}, {}, {}},
                                                                          {{abc}, {}, {u"c"_qs}},
                                                                          {{abc}, {}, {u"c"_qs}},
                                                                          {{abc}, {}, {u"c"_qs}},
                                                                          {{abc}, {}, {}}};
        // c comes only with the second catalogue of run 2, yet it counts as found in that run: new
        // in runs 2, 3 and 4, and no longer in run 5.
        QTest::newRow("a later catalogue of the run adds without starting a visit")
            << QByteArray()
            << Runs{{{ab}, {}, {}},
                    {{ab, abc}, {}, {u"c"_qs}},
                    {{abc}, {}, {u"c"_qs}},
                    {{abc}, {}, {u"c"_qs}},
                    {{abc}, {}, {}}};
        // What a first visit meets is known without a mark, and that holds for c although it comes
        // only with the second catalogue.
        QTest::newRow("the first visit's later catalogue adds nothing new")
            << QByteArray() << Runs{{{ab, abc}, {}, {}}, {{abc}, {}, {}}};
        QTest::newRow("withdrawn a few visits and back: not new")
            << QByteArray()
            << Runs{{{abc}, {}, {}}, {{ab}, {}, {}}, {{ab}, {}, {}}, {{abc}, {}, {}}};
        // The length follows the constant, so the row stays right when the constant changes. Were
        // it 3, c would be seen in run 1, missing in runs 2 to 5 and back in run 6.
        Runs longAbsence{{{abc}, {}, {}}};
        for (int i = 0; i < Novelty::forgottenAfter + 1; ++i)
            longAbsence.append({{ab}, {}, {}});
        longAbsence.append({{abc}, {}, {u"c"_qs}});
        QTest::newRow("withdrawn for longer than remembered: new again")
            << QByteArray() << longAbsence;
        // Run 3 observes nothing, so it tells nothing new although c is still marked in the file;
        // run 4 finds c new again.
        QTest::newRow("no catalogue in a run: the visits do not move")
            << QByteArray()
            << Runs{{{ab}, {}, {}}, {{abc}, {}, {u"c"_qs}}, {{}, {}, {}}, {{abc}, {}, {u"c"_qs}}};
        QTest::newRow("a damaged stored value is ignored: as a first visit")
            << QByteArray(R"({"knownItems": "a,b", "newItems": [1, 2]})")
            << Runs{{{abc}, {}, {}}, {{abc}, {}, {}}};
        // Only a survives: b is no number, c is negative and d is far out of range. With a still
        // known this is not a first visit, so b and c, which the catalogue holds, become new.
        QTest::newRow("foreign entries are dropped alone")
            << QByteArray(R"({"knownItems": {"a": 1, "b": "x", "c": -4, "d": 1e300}})")
            << Runs{{{abc}, {}, {u"b"_qs, u"c"_qs}}};
        // A first visit is told by the absence of known items, not of marks, so neither a nor b is
        // new here.
        QTest::newRow("marks without anything known: still a first visit")
            << QByteArray(R"({"newItems": {"a": 1}})") << Runs{{{ab}, {}, {}}};
        QTest::newRow("marks of keys not known are dropped")
            << QByteArray(R"({"knownItems": {"a": 1}, "newItems": {"z": 1}})")
            << Runs{{{ab}, {}, {u"b"_qs}}};
        // The oversized catalogue leaves the record as run 1 made it, so run 3 still compares with
        // a and b and finds c alone new.
        QTest::newRow("a catalogue over the cap is not tracked")
            << QByteArray()
            << Runs{{{ab}, {}, {}},
                    {{keys("k", Novelty::maxKeys + 1)}, {}, {}},
                    {{abc}, {}, {u"c"_qs}}};
    }

    // Each run is a tracker of its own over the same store folder, as the app's runs are.
    void visits()
    {
        QFETCH(QByteArray, stored);
        QFETCH(Runs, runs);
        // An empty column means no file at all, not an empty one.
        if (!stored.isEmpty())
            seed(stored);
        for (qsizetype i = 0; i < runs.size(); ++i) {
            // Both objects live for one iteration, so the file is all that passes from run to run.
            // The tracker is built on the store and is therefore declared after it, to be
            // destroyed first.
            KeyValueStore store(m_folder.path());
            NoveltyTracker tracker(store);
            for (const QStringList& catalogue : runs[i].catalogues)
                tracker.observe(catalogue);
            for (const QString& key : runs[i].opened)
                tracker.open(key);
            QVERIFY2(
                sorted(tracker.newKeys()) == runs[i].expected,
                qPrintable(u"run %1: %2"_qs.arg(i + 1).arg(sorted(tracker.newKeys()).join(u", "))));
        }
        // Whatever was stored, what is there now is the tracker's own: dictionaries of visits.
        const QJsonObject content = onDisk();
        for (const QLatin1String key : {CloudKey::knownItems, CloudKey::newItems}) {
            if (!content.contains(key))
                continue;
            QVERIFY(content.value(key).isObject());
            // Equal sizes mean that visitsOf() accepted every entry in the file, so nothing of a
            // foreign or damaged seed was written back.
            QCOMPARE(Novelty::visitsOf(content.value(key)).size(),
                     content.value(key).toObject().size());
        }
    }

    // A known item holds the last visit that saw it: a was seen at visits 1 and 2 and holds 2. A
    // new item holds the visit that found it, here 2 for b. The first visit sits in a scope of its
    // own so that its store is gone before the second one opens.
    void visitsAreStoredAsDictionaries()
    {
        {
            KeyValueStore store(m_folder.path());
            NoveltyTracker tracker(store);
            tracker.observe({u"a"_qs});
        }
        KeyValueStore store(m_folder.path());
        NoveltyTracker tracker(store);
        tracker.observe({u"a"_qs, u"b"_qs});
        QCOMPARE(store.dictionary(CloudKey::knownItems),
                 std::optional(IntegerDictionary{{u"a"_qs, 2}, {u"b"_qs, 2}}));
        QCOMPARE(store.dictionary(CloudKey::newItems),
                 std::optional(IntegerDictionary{{u"b"_qs, 2}}));
        // The test never calls synchronize(): observe() itself must have left nothing unwritten.
        QVERIFY(!store.hasPendingChanges());
    }

    // However many items came and went, the record holds no more than the cap, the catalogue's
    // keys kept and the keys absent the longest gone first.
    void theRecordIsCapped()
    {
        // Three batches of half the cap each: the first two fit together, the third brings the
        // total to one and a half caps, so the batch absent the longest has to make room.
        const QStringList older = keys("old", Novelty::maxKeys / 2);
        const QStringList recent = keys("recent", Novelty::maxKeys / 2);
        const QStringList current = keys("now", Novelty::maxKeys / 2);
        Novelty::Record record = Novelty::startVisit({}, older, 1);
        record = Novelty::startVisit(record, recent, 2);
        record = Novelty::startVisit(record, current, 3);
        QCOMPARE(record.known.size(), Novelty::maxKeys);
        for (const QString& key : recent + current)
            QVERIFY(record.known.contains(key));
        // The first batch came at a first visit and was never marked. The other two were found at
        // visits 2 and 3, so both still count as new at visit 3.
        QCOMPARE(record.marked.size(), recent.size() + current.size());
    }

    // Keys that JSON writes at length (a control character takes six bytes) are held by the
    // record's weight as others are by their number: the keys absent the longest go first, and
    // a catalogue that would not fit is not tracked.
    void theRecordIsBoundedInBytes()
    {
        // Each key takes about 600 bytes in JSON, so 400 of them weigh some 240,000 bytes in every
        // dictionary that holds them. The prefix and number keep the keys distinct.
        const auto heavyKeys = [](const char* prefix, int count) {
            QStringList list;
            for (int i = 0; i < count; ++i)
                list << QString(100, QChar(1)) + QLatin1String(prefix) + QString::number(i);
            return list;
        };
        const QStringList older = heavyKeys("old", 400);
        const QStringList recent = heavyKeys("recent", 400);
        const QStringList current = heavyKeys("now", 400);
        Novelty::Record record = Novelty::startVisit({}, older, 1);
        record = Novelty::startVisit(record, recent, 2);
        record = Novelty::startVisit(record, current, 3);
        // Only an inequality, because how many of the oldest keys still fit depends on their
        // weight.
        QVERIFY(record.known.size() < older.size() + recent.size() + current.size());
        for (const QString& key : recent + current)
            QVERIFY(record.known.contains(key));
        QCOMPARE(record.marked.size(), recent.size() + current.size());
        QJsonObject written;
        for (const auto& [key, visits] : {std::pair{CloudKey::knownItems, &record.known},
                                          std::pair{CloudKey::newItems, &record.marked}}) {
            QJsonObject object;
            for (auto it = visits->begin(); it != visits->end(); ++it)
                object.insert(it.key(), it.value());
            written.insert(key, object);
        }
        // toJson() without an argument writes the indented form, the longer of the two, so the
        // bound is checked against the larger size.
        QVERIFY(QJsonDocument(written).toJson().size() <= Novelty::maxBytes);

        const QStringList tooHeavy = heavyKeys("many", 900);
        QVERIFY(!Novelty::fits(tooHeavy));
        // Both ways in must leave the record untouched: as the start of the next visit, 4, and as
        // a further catalogue of the current one, 3.
        QCOMPARE(Novelty::startVisit(record, tooHeavy, 4), record);
        QCOMPARE(Novelty::addCatalogue(record, tooHeavy, 3, false), record);
    }

    // Feeds of hundreds of apps with names of tens of thousands of characters weigh little in
    // the store, and their items are still told new, by their own names.
    void longNamesCannotSwellTheStore()
    {
        // Gives the file content that is not the tracker's, to check at the end that favoriteIDs
        // survives its writes.
        seed(R"({"favoriteIDs": ["atlas"], "launchCounts": {"atlas": 2}})");
        // The keys of one call share their first 32,000 characters and differ only in the digits
        // at the end, so merely cutting them short would make them all alike.
        const auto longKeys = [](int count, char fill) {
            QStringList list;
            for (int i = 0; i < count; ++i)
                list << QString(32000, QLatin1Char(fill)) + QString::number(i);
            return list;
        };
        const QStringList catalogue = longKeys(950, 'a');
        {
            KeyValueStore store(m_folder.path());
            NoveltyTracker tracker(store);
            tracker.observe(catalogue);
        }
        // 950 names of 32,000 characters come to some 30 million, while the limit of 262,144 bytes
        // leaves about 275 for each.
        QVERIFY2(QFileInfo(storeFile()).size() < 256 * 1024,
                 qPrintable(QString::number(QFileInfo(storeFile()).size())));

        KeyValueStore store(m_folder.path());
        NoveltyTracker tracker(store);
        const QStringList added = longKeys(2, 'b');
        tracker.observe(catalogue + added);
        QCOMPARE(sorted(tracker.newKeys()), added);
        QVERIFY(tracker.isNew(added.first()));
        QVERIFY(!tracker.isNew(catalogue.first()));
        tracker.open(added.first());
        QVERIFY(!tracker.isNew(added.first()));
        QVERIFY(tracker.wasOpenedNew(added.first()));
        QCOMPARE(store.array(u"favoriteIDs"_qs), QStringList{u"atlas"_qs});
        QVERIFY(QFileInfo(storeFile()).size() < 256 * 1024);
    }

    void nothingIsNewBeforeTheVisit()
    {
        seed(R"({"knownItems": {"a": 1, "b": 2}, "newItems": {"b": 2}})");
        KeyValueStore store(m_folder.path());
        NoveltyTracker tracker(store);
        // The mark on b is in the file already, but it is told only once observe() has begun the
        // visit.
        QVERIFY(!tracker.isNew(u"b"_qs));
        tracker.observe({u"a"_qs, u"b"_qs});
        QVERIFY(tracker.isNew(u"b"_qs));
    }

    void anOpenedItemIsToldOpenedNew()
    {
        seed(R"({"knownItems": {"a": 1}})");
        KeyValueStore store(m_folder.path());
        NoveltyTracker tracker(store);
        tracker.observe({u"a"_qs, u"b"_qs});
        // Attached after observe(), so that the count covers open() alone.
        QSignalSpy changed(&tracker, &NoveltyTracker::changed);
        tracker.open(u"b"_qs);
        QCOMPARE(changed.count(), 1);
        QVERIFY(!tracker.isNew(u"b"_qs));
        QVERIFY(tracker.wasOpenedNew(u"b"_qs));
        QVERIFY(!tracker.wasOpenedNew(u"a"_qs));
        // Opening the last new item leaves an empty dictionary in the store, not a missing one.
        QCOMPARE(store.dictionary(CloudKey::newItems), std::optional(IntegerDictionary()));
    }

    void marksWrittenElsewhereAreFollowed()
    {
        seed(R"({"knownItems": {"a": 1}})");
        KeyValueStore store(m_folder.path());
        NoveltyTracker tracker(store);
        tracker.observe({u"a"_qs, u"b"_qs});
        QVERIFY(tracker.isNew(u"b"_qs));
        QSignalSpy changed(&tracker, &NoveltyTracker::changed);
        // Another machine's copy opened b and found c new.
        KeyValueStore elsewhere(m_folder.path());
        // Replaces the whole dictionary, so the mark on b goes as the one on c arrives. That mark
        // bears visit 3, ahead of this tracker's visit 2, and c is not in the catalogue observed
        // here; it is told new all the same.
        elsewhere.setDictionary(CloudKey::newItems, {{u"c"_qs, 3}});
        QVERIFY(elsewhere.synchronize());
        // The change arrives through the event loop, which QTRY_COMPARE keeps running until the
        // values agree or its time runs out.
        QTRY_COMPARE(sorted(tracker.newKeys()), QStringList{u"c"_qs});
        QCOMPARE(changed.count(), 1);
    }
};

// No window system is needed. The .moc include below is required because a class with Q_OBJECT is
// defined in a .cpp file.
QTEST_GUILESS_MAIN(TestNoveltyTracker)
#include "tst_noveltytracker.moc"
