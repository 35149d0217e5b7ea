/*
 * Writes preferences through one store, a separate QSettings or a helper process, then checks what
 * other stores on the same settings file read and announce. Most tests share nothing but that
 * file, which lies in a temporary folder renewed before each data row, so they begin with no
 * stored value. The last test instead uses the store that the application services own, at its
 * real relative path but inside Qt's test-mode location. That redirection and the application
 * names must be set before any services are created.
 */
#include "helperprocess.h"
#include "state/appservices.h"
#include "state/preferencestore.h"

#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestPreferenceStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_folder;

    // Stores built on this one path stand for separate users of the same settings. Nothing exists
    // there until a test writes.
    QString settingsFile() const { return m_folder->filePath(u"prefs.conf"_qs); }

private Q_SLOTS:
    void initTestCase()
    {
        // The application's services must never touch the real user's settings.
        QStandardPaths::setTestModeEnabled(true);
        // Both names become parts of the settings path, which the last test expects to end in
        // /OlvaneApps/OlvaneApps.conf.
        QCoreApplication::setOrganizationName(u"OlvaneApps"_qs);
        QCoreApplication::setApplicationName(u"OlvaneApps"_qs);
    }
    void init() { m_folder = std::make_unique<QTemporaryDir>(); }

    void defaults_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("userName") << QString(PreferenceKey::userName) << QVariant(u"Olvané"_qs);
        QTest::newRow("backgroundTintName")
            << QString(PreferenceKey::backgroundTintName) << QVariant(u"none"_qs);
        QTest::newRow("enableNotifications")
            << QString(PreferenceKey::enableNotifications) << QVariant(false);
        QTest::newRow("hasSeenOnboarding")
            << QString(PreferenceKey::hasSeenOnboarding) << QVariant(false);
        QTest::newRow("cloudStoreDirectory")
            << QString(PreferenceKey::cloudStoreDirectory) << QVariant(QString());
    }
    void defaults()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, expected);
        PreferenceStore store(settingsFile());
        // The key doubles as the Qt property name. A property that did not exist would give an
        // invalid QVariant and fail here, so this also checks that the two names agree.
        QCOMPARE(store.property(qPrintable(key)), expected);
        QCOMPARE(PreferenceStore::defaultValue(key), expected);
    }

    void typedRoundTrips()
    {
        PreferenceStore store(settingsFile());
        store.setUserName(u"Zoé, « la » première"_qs);
        store.setBackgroundTintName(u"teal"_qs);
        store.setEnableNotifications(true);
        store.setHasSeenOnboarding(true);
        store.setCloudStoreDirectory(u"/srv/sync"_qs);
        store.setUserName(QString()); // an empty name is a value, not an absence

        PreferenceStore other(settingsFile());
        // The first reader did the writing, the second was opened on the file afterwards; both
        // must give the same values.
        for (const PreferenceStore* reader : {&store, &other}) {
            QCOMPARE(reader->userName(), QString());
            QCOMPARE(reader->backgroundTintName(), u"teal"_qs);
            QVERIFY(reader->enableNotifications());
            QVERIFY(reader->hasSeenOnboarding());
            QCOMPARE(reader->cloudStoreDirectory(), u"/srv/sync"_qs);
        }
        // Removal differs from storing an empty name: the name goes from empty back to the
        // default, and the other store sees it although it was opened earlier.
        store.removeValue(PreferenceKey::userName);
        QCOMPARE(other.userName(), u"Olvané"_qs);
    }

    // Anything else under a key counts as absent.
    void unreadableValuesReadAsDefaults_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("expected");
        // A plain QVariant conversion would turn "maybe" into true, as it does with text other
        // than empty, "0" or "false". Expecting false shows that such text is rejected and the
        // default used.
        QTest::newRow("boolean from text") << QString(PreferenceKey::enableNotifications)
                                           << QVariant(u"maybe"_qs) << QVariant(false);
        QTest::newRow("text from list")
            << QString(PreferenceKey::userName) << QVariant(QStringList{u"a"_qs, u"b"_qs})
            << QVariant(u"Olvané"_qs);
        // An INI file holds booleans as text, so "true" is also what a properly stored value looks
        // like when read back, and it has to be accepted.
        QTest::newRow("boolean true as text")
            << QString(PreferenceKey::hasSeenOnboarding) << QVariant(u"true"_qs) << QVariant(true);
    }
    void unreadableValuesReadAsDefaults()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, expected);
        // The temporary QSettings is destroyed at the end of this statement, which writes the
        // value out before the store opens the file.
        QSettings(settingsFile(), QSettings::IniFormat).setValue(key, stored);
        PreferenceStore store(settingsFile());
        QCOMPARE(store.property(qPrintable(key)), expected);
    }

    // Every read goes to the settings again, whoever wrote them.
    void readsAreNeverCached_data()
    {
        QTest::addColumn<bool>("fromOtherProcess");
        QTest::newRow("another QSettings") << false;
        QTest::newRow("another process") << true;
    }
    void readsAreNeverCached()
    {
        QFETCH(bool, fromOtherProcess);
        PreferenceStore store(settingsFile());
        // This first read gives a cache the chance to keep "none"; the loop would then expose it.
        QCOMPARE(store.backgroundTintName(), u"none"_qs);
        for (const QString& tint : {u"sky"_qs, u"pink"_qs, u"indigo"_qs}) {
            if (fromOtherProcess) {
                const HelperRun run = runHelper(
                    {u"write-setting"_qs, settingsFile(), PreferenceKey::backgroundTintName, tint});
                // Checked first, so that a helper that failed to write is not mistaken for a stale
                // read.
                QCOMPARE(run.exitCode, 0);
            } else {
                QSettings(settingsFile(), QSettings::IniFormat)
                    .setValue(PreferenceKey::backgroundTintName, tint);
            }
            // The read follows the write without waiting for a change signal, so it has to fetch
            // the new value by itself.
            QCOMPARE(store.backgroundTintName(), tint);
        }
    }

    // Two users (a window and the settings window) each hear every change once.
    void writesAreAnnouncedToEveryUser()
    {
        PreferenceStore writer(settingsFile());
        PreferenceStore reader(settingsFile());
        QSignalSpy writerSpy(&writer, &PreferenceStore::userNameChanged);
        QSignalSpy readerSpy(&reader, &PreferenceStore::userNameChanged);
        // This signal covers all keys and carries the changed key as its first argument, unlike
        // the signals for a single preference.
        QSignalSpy readerAny(&reader, &PreferenceStore::valueChanged);
        QSignalSpy tintSpy(&reader, &PreferenceStore::backgroundTintNameChanged);

        writer.setUserName(u"Camille"_qs);
        // The counts are read with no wait in between, so both stores must have announced the
        // change by the time the setter returns.
        QCOMPARE(writerSpy.count(), 1);
        QCOMPARE(readerSpy.count(), 1);
        QCOMPARE(readerAny.count(), 1);
        QCOMPARE(readerAny.first().first().toString(), u"userName"_qs);
        QCOMPARE(reader.userName(), u"Camille"_qs);

        writer.setUserName(u"Camille"_qs); // equal: silent
        QCOMPARE(writerSpy.count(), 1);
        QCOMPARE(readerSpy.count(), 1);
        QCOMPARE(tintSpy.count(), 0);

        // Writing the default explicitly does not change what readers see.
        writer.setBackgroundTintName(u"none"_qs);
        QCOMPARE(tintSpy.count(), 0);
        // Here the value that readers see does change, from "none" to "green", so the count goes
        // from 0 to 1.
        writer.setBackgroundTintName(u"green"_qs);
        QCOMPARE(tintSpy.count(), 1);
    }

    void outsideWritesAreAnnounced_data()
    {
        QTest::addColumn<bool>("fromOtherProcess");
        QTest::newRow("another QSettings") << false;
        QTest::newRow("another process") << true;
    }
    void outsideWritesAreAnnounced()
    {
        QFETCH(bool, fromOtherProcess);
        PreferenceStore store(settingsFile());
        QSignalSpy spy(&store, &PreferenceStore::userNameChanged);
        // The second name checks that the store still listens after the file has changed once.
        for (const QString& name : {u"Léa"_qs, u"Noé"_qs}) {
            if (fromOtherProcess) {
                QCOMPARE(
                    runHelper({u"write-setting"_qs, settingsFile(), PreferenceKey::userName, name})
                        .exitCode,
                    0);
            } else {
                QSettings settings(settingsFile(), QSettings::IniFormat);
                settings.setValue(PreferenceKey::userName, name);
                // Writes the file at once instead of leaving it to the destructor, which runs at
                // the end of this block.
                settings.sync();
            }
            // Taken after the write and before the wait runs the event loop, which has to bring
            // the announcement: from 0 to 1 for the first name, from 1 to 2 for the second.
            const qsizetype before = spy.count();
            QTRY_COMPARE_WITH_TIMEOUT(spy.count(), before + 1, 10000);
            QCOMPARE(store.userName(), name);
        }
    }

    void applicationServicesUseTheApplicationSettings()
    {
        const AppServices services;
        PreferenceStore& shared = services.preferences();
        QVERIFY2(shared.fileName().endsWith(u"/OlvaneApps/OlvaneApps.conf"),
                 qPrintable(shared.fileName()));
        // Confirms that test mode took effect, before anything below writes to this file.
        QVERIFY(shared.fileName().startsWith(
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));

        QSignalSpy first(&shared, &PreferenceStore::enableNotificationsChanged);
        // Serves as the receiver, so the connection ends when it is destroyed.
        QObject window;
        int heardByWindow = 0;
        connect(&shared, &PreferenceStore::enableNotificationsChanged, &window,
                [&] { ++heardByWindow; });
        // This file is not in the temporary folder and may hold a value from an earlier run.
        // Inverting the current one guarantees a real change, since an equal write is silent.
        const bool before = shared.enableNotifications();
        shared.setEnableNotifications(!before);
        QCOMPARE(first.count(), 1);
        QCOMPARE(heardByWindow, 1);
        // Brings back the default of false whichever value was just written, and leaves no entry
        // for the next run.
        shared.removeValue(PreferenceKey::enableNotifications);
        QCOMPARE(shared.enableNotifications(), false);
    }
};

QTEST_GUILESS_MAIN(TestPreferenceStore)
#include "tst_preferencestore.moc"
