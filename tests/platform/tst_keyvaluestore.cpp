/*
 * Checks the JSON file store that several objects and processes share. Setters change only memory;
 * synchronize() merges those changes into the file key by key, and update() does a read, change
 * and write in one step. Two stores over the same temporary folder play two processes, while
 * fileContent() and writeFile() go around the store to see or replace the file itself. Other tests
 * cover damaged and oversized files, a folder that cannot be reached, news of outside changes and
 * the choice of the default folder.
 */
#include "helperprocess.h"
#include "platform/keyvaluestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that is missing or does not hold an object gives an empty object, so an expected key that
// is absent shows up as a failed comparison.
QJsonObject fileContent(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Replaces the file by a rename, so a store watching it sees the old content or the new, never
// half of it. A failed QVERIFY returns from this helper only, not from the test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    QVERIFY(file.commit());
}

// A JSON document has an array or an object at its top level, so a bare text, number or null is
// wrapped in an array and taken out again.
QJsonValue json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().first();
}

// Past what the store reads whole.
constexpr qint64 kOverTheCap = KeyValueStore::maxFileSize + 1024 * 1024;

// Gives bare file names, not paths; the callers add the folder where they open one.
QStringList corruptSiblings(const QString& folder)
{
    return QDir(folder).entryList({KeyValueStore::fileName() + u".corrupt-*"_qs}, QDir::Files);
}

} // namespace

class TestKeyValueStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_folder;

    QString folder() const { return m_folder->path(); }
    QString storeFile() const { return m_folder->filePath(KeyValueStore::fileName()); }

private Q_SLOTS:
    void init() { m_folder = std::make_unique<QTemporaryDir>(); }

    void typedRoundTrips_data()
    {
        // type selects which setter and getter the row goes through, since value alone is only a
        // QVariant.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("text") << u"text"_qs << QVariant(u"Olvané ✓"_qs);
        // An empty text must come back as present and empty, not as absent; the empty array and
        // dictionary rows ask the same of their types.
        QTest::newRow("empty text") << u"text"_qs << QVariant(QString());
        QTest::newRow("array") << u"array"_qs << QVariant(QStringList{u"b"_qs, u"a"_qs, u"b"_qs});
        QTest::newRow("empty array") << u"array"_qs << QVariant(QStringList());
        // JSON numbers are commonly held as doubles, which are exact for whole numbers up to 2 to
        // the power 53. This row stays below that, with 4503599627370496, and adds a negative
        // count.
        QTest::newRow("dictionary")
            << u"dictionary"_qs
            << QVariant::fromValue(
                   IntegerDictionary{{u"notes"_qs, 3}, {u"big"_qs, 1LL << 52}, {u"minus"_qs, -2}});
        QTest::newRow("empty dictionary")
            << u"dictionary"_qs << QVariant::fromValue(IntegerDictionary());
    }
    void typedRoundTrips()
    {
        QFETCH(QString, type);
        QFETCH(QVariant, value);
        const auto write = [&](KeyValueStore& store) {
            if (type == u"text")
                store.setString(u"key"_qs, value.toString());
            else if (type == u"array")
                store.setArray(u"key"_qs, value.toStringList());
            else
                store.setDictionary(u"key"_qs, value.value<IntegerDictionary>());
        };
        // An absent value becomes an invalid QVariant, which does not compare equal to an empty
        // text, list or dictionary.
        const auto read = [&](const KeyValueStore& store) -> QVariant {
            if (type == u"text")
                return store.string(u"key"_qs) ? QVariant(*store.string(u"key"_qs)) : QVariant();
            if (type == u"array")
                return store.array(u"key"_qs) ? QVariant(*store.array(u"key"_qs)) : QVariant();
            const auto dictionary = store.dictionary(u"key"_qs);
            return dictionary ? QVariant::fromValue(*dictionary) : QVariant();
        };

        KeyValueStore store(folder());
        write(store);
        QCOMPARE(read(store), value); // before any synchronisation
        // Setting a value must not touch the disk: the file first appears with synchronize().
        QVERIFY(!QFile::exists(storeFile()));
        QVERIFY(store.synchronize());
        QCOMPARE(read(store), value);
        // A new store has only the file to read from, so this proves that the value was written
        // and not just remembered.
        KeyValueStore other(folder());
        QCOMPARE(read(other), value);
    }

    // A typed read of another shape answers "absent".
    void typeMismatchesReadAsAbsent_data()
    {
        // At most one of the three flags is true in a row: a stored value has one type or none.
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<bool>("isText");
        QTest::addColumn<bool>("isArray");
        QTest::addColumn<bool>("isDictionary");
        QTest::newRow("text") << json("\"a\"") << true << false << false;
        QTest::newRow("number") << json("3") << false << false << false;
        QTest::newRow("null") << json("null") << false << false << false;
        QTest::newRow("texts") << json("[\"a\", \"b\"]") << false << true << false;
        // One wrong entry makes the whole array absent; the typed read does not return the part
        // that fits.
        QTest::newRow("array with a number") << json("[\"a\", 1]") << false << false << false;
        QTest::newRow("array of arrays") << json("[[\"a\"]]") << false << false << false;
        // 2.0 is a whole number, so it passes as a count, while 1.5 below makes its dictionary
        // absent.
        QTest::newRow("counts") << json("{\"a\": 1, \"b\": 2.0}") << false << false << true;
        QTest::newRow("count as text")
            << json("{\"a\": 1, \"b\": \"2\"}") << false << false << false;
        QTest::newRow("fraction") << json("{\"a\": 1.5}") << false << false << false;
        QTest::newRow("boolean") << json("{\"a\": true}") << false << false << false;
        // A whole number, but far beyond a 64-bit integer, so it must be refused rather than cut
        // down to some other count.
        QTest::newRow("too big") << json("{\"a\": 1e300}") << false << false << false;
    }
    void typeMismatchesReadAsAbsent()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(bool, isText);
        QFETCH(bool, isArray);
        QFETCH(bool, isDictionary);
        writeFile(storeFile(), QJsonDocument(QJsonObject{{u"key"_qs, stored}}).toJson());
        KeyValueStore store(folder());
        // The untyped read hands back what is stored, whatever its shape; only the typed reads
        // filter.
        QCOMPARE(store.value(u"key"_qs), stored);
        QCOMPARE(store.string(u"key"_qs).has_value(), isText);
        QCOMPARE(store.array(u"key"_qs).has_value(), isArray);
        QCOMPARE(store.dictionary(u"key"_qs).has_value(), isDictionary);
        QVERIFY(!store.string(u"missing"_qs) && !store.array(u"missing"_qs) &&
                !store.dictionary(u"missing"_qs));
    }

    void twoWritersAreMergedPerKey()
    {
        // Both stores open before anything is written, so neither has seen the other's keys when
        // it synchronises.
        KeyValueStore first(folder());
        KeyValueStore second(folder());
        first.setString(u"a"_qs, u"first"_qs);
        first.setString(u"shared"_qs, u"first"_qs);
        second.setString(u"b"_qs, u"second"_qs);
        second.setString(u"shared"_qs, u"second"_qs);
        QVERIFY(first.synchronize());
        QVERIFY(second.synchronize()); // the last writer of a key wins

        // a survives although the second store never held it: only the keys a store changed itself
        // are written over the file. Writing its whole content would have lost a.
        const QJsonObject expected{
            {u"a"_qs, u"first"_qs}, {u"b"_qs, u"second"_qs}, {u"shared"_qs, u"second"_qs}};
        QCOMPARE(fileContent(storeFile()), expected);
        QVERIFY(first.synchronize()); // nothing of its own left: it takes the others' keys
        QCOMPARE(first.string(u"shared"_qs), u"second"_qs);
        QCOMPARE(first.string(u"b"_qs), u"second"_qs);
        QCOMPARE(fileContent(storeFile()), expected);
    }

    // A removal is a change like any other: merged, and not undone by a writer that did not
    // touch the key.
    void removalsAreMerged()
    {
        KeyValueStore first(folder());
        KeyValueStore second(folder());
        first.setString(u"gone"_qs, u"x"_qs);
        first.setString(u"kept"_qs, u"x"_qs);
        QVERIFY(first.synchronize());
        // The second store now holds its own copy of gone. That outdated copy is what must not
        // return to the file when it later synchronises an unrelated key.
        QVERIFY(second.synchronize());
        QCOMPARE(second.string(u"gone"_qs), u"x"_qs);

        first.removeValue(u"gone"_qs);
        QVERIFY(!first.string(u"gone"_qs)); // at once
        QVERIFY(first.synchronize());
        second.setString(u"other"_qs, u"y"_qs);
        QVERIFY(second.synchronize());
        // The same synchronize() that wrote other also took over the removal.
        QVERIFY(!second.string(u"gone"_qs));
        QCOMPARE(fileContent(storeFile()),
                 (QJsonObject{{u"kept"_qs, u"x"_qs}, {u"other"_qs, u"y"_qs}}));
    }

    void updateReadsTheLatestFile()
    {
        KeyValueStore first(folder());
        KeyValueStore second(folder());
        first.setArray(u"ids"_qs, {u"a"_qs});
        QVERIFY(first.synchronize());
        // second has not seen "a" yet; the update reads it under the lock.
        QJsonValue seen;
        // The function receives the value from the file, not the one in memory, which is still
        // absent in this store. Its result is on disk when update() returns, as the checks below
        // read the file without synchronising.
        QVERIFY(second.update(u"ids"_qs, [&](const QJsonValue& current) {
            seen = current;
            QJsonArray ids = current.toArray();
            ids.append(u"b"_qs);
            return QJsonValue(ids);
        }));
        QCOMPARE(seen, QJsonValue(QJsonArray{u"a"_qs}));
        QCOMPARE(second.array(u"ids"_qs), (QStringList{u"a"_qs, u"b"_qs}));
        QCOMPARE(fileContent(storeFile()).value(u"ids"_qs),
                 QJsonValue(QJsonArray{u"a"_qs, u"b"_qs}));
        // Returning an undefined value removes the key; null would be a value like any other.
        QVERIFY(second.update(u"ids"_qs,
                              [](const QJsonValue&) { return QJsonValue(QJsonValue::Undefined); }));
        QVERIFY(!fileContent(storeFile()).contains(u"ids"_qs));
    }

    void corruptFileIsKeptAsideAndNeverOverwritten_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The bytes begin with a zero, at which a plain C string would end and leave the row
        // empty. The size is therefore given, less one for the terminating zero.
        QTest::newRow("garbage") << QByteArray("\x00\xff not json",
                                               sizeof("\x00\xff not json") - 1);
        QTest::newRow("truncated") << QByteArray("{\"favoriteIDs\": [\"a\", \"b");
        // Valid JSON, but the store needs an object at the top, so this counts as corrupt too.
        QTest::newRow("not an object") << QByteArray("[1, 2, 3]");
    }
    void corruptFileIsKeptAsideAndNeverOverwritten()
    {
        QFETCH(QByteArray, bytes);
        writeFile(storeFile(), bytes);
        KeyValueStore store(folder());
        // A damaged file reads as an empty store, so the application can start and go on.
        QVERIFY(store.keys().isEmpty());
        QVERIFY(corruptSiblings(folder()).isEmpty()); // reading alone moves nothing

        store.setString(u"key"_qs, u"value"_qs);
        // The bad file has to move away before the new one is written, or the bytes compared below
        // would be lost.
        QVERIFY(store.synchronize());
        const QStringList aside = corruptSiblings(folder());
        QCOMPARE(aside.size(), 1);
        QFile kept(m_folder->filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), bytes);
        QCOMPARE(fileContent(storeFile()), (QJsonObject{{u"key"_qs, u"value"_qs}}));

        // A second bad file goes aside too, beside the first.
        writeFile(storeFile(), bytes);
        // Nothing is waiting to be written this time, yet synchronize() still reads the file,
        // finds it damaged and moves it.
        QVERIFY(store.synchronize());
        // The two set-aside files need different names, or the second would replace the first.
        QCOMPARE(corruptSiblings(folder()).size(), 2);
    }

    // One line on standard error per file set aside, from a real process.
    void corruptFileIsReportedOnce()
    {
        writeFile(storeFile(), "{oops");
        // A child process, so that its standard error can be captured and its lines counted.
        const HelperRun run = runHelper({u"sync-once"_qs, folder(), u"key"_qs, u"value"_qs});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY2(run.err.contains("kept aside as"), run.err.constData());
        QCOMPARE(corruptSiblings(folder()).size(), 1);
        // The first run left a good file behind, so the second has nothing to report. Output here
        // would mean a warning at every start.
        const HelperRun again = runHelper({u"sync-once"_qs, folder(), u"key"_qs, u"other"_qs});
        QCOMPARE(again.exitCode, 0);
        QVERIFY(again.err.isEmpty());
    }

    // A file grown past what the store reads (by a feed's hostile names, by another program)
    // still gives the user's entries: what is too big is left out, the file itself kept aside.
    void aFileOverTheCapKeepsTheSmallEntries()
    {
        const QByteArray longKey(32000, 'k');
        QByteArray bytes = R"({"favoriteIDs": ["atlas", "carnet"], "knownItems": {)";
        // Each of the two dictionaries gets a little over half of kOverTheCap in key characters,
        // so the file exceeds it even before the quotes and commas are counted.
        const qint64 count = kOverTheCap / longKey.size() / 2 + 1;
        // The number at the end keeps the long keys distinct. The first entry goes without a
        // comma, so the text stays valid JSON.
        for (qint64 i = 0; i < count; ++i)
            bytes += (i ? ", \"" : "\"") + longKey + QByteArray::number(i) + "\": 1";
        // The small entries lie before, between and after the two big dictionaries, so the reader
        // has to go on past what it leaves out instead of stopping there.
        bytes += R"(}, "launchCounts": {"atlas": 2}, "newItems": {)";
        for (qint64 i = 0; i < count; ++i)
            bytes += (i ? ", \"" : "\"") + longKey + QByteArray::number(i) + "\": 1";
        // The doubled backslash puts a JSON escape in the file, so the name also shows that
        // escapes are decoded when only part of the file is kept.
        bytes += "}, \"userName\": \"L\\u00e9a\"}";
        QVERIFY(bytes.size() > kOverTheCap);
        writeFile(storeFile(), bytes);

        KeyValueStore store(folder());
        QCOMPARE(store.array(u"favoriteIDs"_qs), (QStringList{u"atlas"_qs, u"carnet"_qs}));
        QCOMPARE(store.dictionary(u"launchCounts"_qs), IntegerDictionary({{u"atlas"_qs, 2}}));
        QCOMPARE(store.string(u"userName"_qs), u"Léa"_qs);
        // At least one of the big dictionaries must be missing; which one is left open.
        QVERIFY(!store.keys().contains(u"knownItems"_qs) || !store.keys().contains(u"newItems"_qs));
        QVERIFY(corruptSiblings(folder()).isEmpty()); // reading alone moves nothing

        store.setString(u"tint"_qs, u"teal"_qs);
        QVERIFY(store.synchronize());
        QVERIFY(QFileInfo(storeFile()).size() < kOverTheCap);
        const QStringList aside = corruptSiblings(folder());
        QCOMPARE(aside.size(), 1);
        // The kept file has the full original size, so entries missing from the new file are still
        // on disk.
        QCOMPARE(QFileInfo(m_folder->filePath(aside.first())).size(), bytes.size());

        // The shortened file has to stand on its own: a new store reads the small entries and the
        // new one from it.
        KeyValueStore next(folder());
        QCOMPARE(next.array(u"favoriteIDs"_qs), (QStringList{u"atlas"_qs, u"carnet"_qs}));
        QCOMPARE(next.dictionary(u"launchCounts"_qs), IntegerDictionary({{u"atlas"_qs, 2}}));
        QCOMPARE(next.string(u"userName"_qs), u"Léa"_qs);
        QCOMPARE(next.string(u"tint"_qs), u"teal"_qs);
    }

    // The store never writes a file it would not read back whole: a value that would take it
    // past its size goes, the others stay.
    void theFileNeverGrowsPastWhatIsRead()
    {
        KeyValueStore store(folder());
        store.setArray(u"favoriteIDs"_qs, {u"atlas"_qs});
        // Each x takes one byte in the file, so this value alone is past the limit whatever else
        // is stored.
        store.setString(u"huge"_qs, QString(kOverTheCap, u'x'));
        // Leaving out the oversized value is not a failure: synchronize() still answers true.
        QVERIFY(store.synchronize());
        QVERIFY(QFileInfo(storeFile()).size() < kOverTheCap);
        QCOMPARE(store.array(u"favoriteIDs"_qs), QStringList{u"atlas"_qs});
        // The value leaves memory as well, so this store and one opened later agree.
        QVERIFY(!store.string(u"huge"_qs));

        KeyValueStore next(folder());
        QCOMPARE(next.array(u"favoriteIDs"_qs), QStringList{u"atlas"_qs});
        QVERIFY(!next.string(u"huge"_qs));
        // The file on disk was never too big or damaged, so there was nothing to set aside.
        QVERIFY(corruptSiblings(folder()).isEmpty());
    }

    void unreachableFolderKeepsLocalChanges()
    {
        // A plain file stands where a parent folder is needed, so the store's folder cannot be
        // created, whatever rights the test runs with.
        const QString blocker = m_folder->filePath(u"a-file"_qs);
        writeFile(blocker, "x");
        KeyValueStore store(blocker + u"/store"_qs);
        store.setString(u"key"_qs, u"value"_qs);
        QVERIFY(!store.synchronize());
        QCOMPARE(store.string(u"key"_qs), u"value"_qs);
        // A false answer means "not written", not "not done": the function has run and its result
        // stays in memory, as the next line checks.
        QVERIFY(!store.update(u"n"_qs, [](const QJsonValue&) { return QJsonValue(1); }));
        QCOMPARE(store.value(u"n"_qs), QJsonValue(1));
    }

    // Changes made outside this object are announced with their keys, again and again (the
    // watch survives the atomic replacement of the file).
    void outsideChangesAreAnnouncedWithTheirKeys()
    {
        KeyValueStore observer(folder());
        observer.setString(u"mine"_qs, u"pending"_qs); // a local change stays as it is
        QSignalSpy spy(&observer, &KeyValueStore::didChangeExternally);
        KeyValueStore writer(folder());

        writer.setArray(u"favoriteIDs"_qs, {u"notes"_qs});
        writer.setString(u"userName"_qs, u"Léa"_qs);
        QVERIFY(writer.synchronize());
        QVERIFY(spy.wait(10000));
        // One signal carries both keys, because one synchronize() wrote them. Taking it out
        // empties the spy, so the later counts start again from zero.
        QCOMPARE(spy.takeFirst().first().toStringList(),
                 (QStringList{u"favoriteIDs"_qs, u"userName"_qs}));
        QCOMPARE(observer.array(u"favoriteIDs"_qs), QStringList{u"notes"_qs});
        QCOMPARE(observer.string(u"mine"_qs), u"pending"_qs);

        // A file replaced by someone else entirely (another program, a sync tool).
        QJsonObject content = fileContent(storeFile());
        content.remove(u"userName"_qs);
        // Goes around KeyValueStore, as a sync tool would: the removed key is noticed by comparing
        // contents, with no help from the writer.
        writeFile(storeFile(), QJsonDocument(content).toJson());
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 10000);
        // favoriteIDs was rewritten with the same value, so it must not be listed: a key counts as
        // changed by its value, not because the file was replaced.
        QCOMPARE(spy.takeFirst().first().toStringList(), QStringList{u"userName"_qs});
        QVERIFY(!observer.string(u"userName"_qs));

        // Our own writes are not announced.
        QVERIFY(observer.synchronize());
        // A signal that must not come cannot be waited for, so the event loop runs a little longer
        // to give a wrong one time to arrive.
        QTest::qWait(200);
        QCOMPARE(spy.count(), 0);
        // Shows that the synchronize() above did write something; otherwise the silence would
        // prove nothing.
        QCOMPARE(fileContent(storeFile()).value(u"mine"_qs), QJsonValue(u"pending"_qs));
    }

    void locationFollowsEnvironmentThenPreference_data()
    {
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("preferred");
        QTest::addColumn<QString>("expected");
        QTest::newRow("environment wins") << u"/env/dir"_qs << u"/pref/dir"_qs << u"/env/dir"_qs;
        QTest::newRow("preference") << QString() << u"/pref/dir"_qs << u"/pref/dir"_qs;
        // An empty expected text stands for the platform's own data folder, which depends on the
        // machine and is looked up in the test.
        QTest::newRow("default") << QString() << QString() << QString();
    }
    void locationFollowsEnvironmentThenPreference()
    {
        QFETCH(QString, environment);
        QFETCH(QString, preferred);
        QFETCH(QString, expected);
        const QByteArray saved = qgetenv("OLVANE_CLOUD_DIR");
        qputenv("OLVANE_CLOUD_DIR", environment.toLocal8Bit());
        const QString chosen = KeyValueStore::defaultDirectory(preferred);
        // Restored before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the variable changed for later rows.
        qputenv("OLVANE_CLOUD_DIR", saved);
        if (expected.isEmpty())
            QCOMPARE(chosen, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        else
            QCOMPARE(chosen, expected);
    }
};

// The core application supplies the event loop that file watching and the signal spies depend on.
QTEST_GUILESS_MAIN(TestKeyValueStore)
#include "tst_keyvaluestore.moc"
