/*
 * Checks the version strings, the autostart entry and the launch-at-login switch built on it.
 * Tests of the real entry work on files below XDG_CONFIG_HOME, which init() points at a fresh
 * temporary folder, so the user's own autostart folder stays untouched. Tests of the switch's
 * logic put a RecordingLoginItem in place of the real one, to see the calls and to make them fail
 * on demand. The last test runs a helper process with its own environment and judges it by its
 * output and the entry left behind.
 */
#include "helperprocess.h"
#include "platform/recordingloginitem.h"
#include "services/systemservices.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Reads an Exec argument back as a desktop environment would: string escapes first, then the
// quoting, then the doubled percent signs.
QString parseExecArgument(const QString& value)
{
    // First pass, the string escapes. The index steps over both characters of a pair, so four
    // backslashes give two and none is read twice. An escape not listed here yields its second
    // character.
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash at the very end has no partner and is kept as it is.
        if (value[i] == u'\\' && i + 1 < value.size()) {
            const QChar next = value[++i];
            unescaped += next == u'n'   ? u'\n'
                         : next == u't' ? u'\t'
                         : next == u'r' ? u'\r'
                         : next == u's' ? u' '
                                        : next;
        } else {
            unescaped += value[i];
        }
    }
    // The size is checked because a lone quote both starts and ends the text. The marker returned
    // matches no program of the data rows, so the comparison fails with a readable reason.
    if (unescaped.size() < 2 || !unescaped.startsWith(u'"') || !unescaped.endsWith(u'"'))
        return u"<not quoted>"_qs;
    QString argument;
    // Second pass, between the quotes. The bound leaves out the closing quote and keeps the look
    // at i + 1 inside the text.
    for (qsizetype i = 1; i + 1 < unescaped.size(); ++i) {
        // Skipping the first character of a pair lets the line below the branches add the second:
        // 100%% reads back as 100%. A backslash right before the closing quote escapes nothing and
        // is kept.
        if (unescaped[i] == u'\\' && i + 2 < unescaped.size())
            ++i;
        else if (unescaped[i] == u'%' && unescaped[i + 1] == u'%')
            ++i;
        argument += unescaped[i];
    }
    return argument;
}

// Makes the parent folders too, which one test uses to turn the entry's own path into a folder.
// QVERIFY returns from this helper alone: after a failed open the test is marked failed but its
// caller goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestSystemServices : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_folder;

    // Spelled out here instead of asking AutostartLoginItem, so entryPath() can be compared with
    // it.
    QString entryFile() const
    {
        return m_folder->filePath(u"config/autostart/olvaneapps.desktop"_qs);
    }

private Q_SLOTS:
    // Runs before each test function and data row. Replacing the pointer deletes the previous
    // folder, so no entry is carried over from one row to the next.
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", m_folder->filePath(u"config"_qs).toLocal8Bit());
    }

    void versionStrings_data()
    {
        QTest::addColumn<QString>("shortVersion");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("expectedVersion");
        QTest::addColumn<QString>("expectedBuild");
        QTest::newRow("missing") << QString() << QString() << u"1.0"_qs << u"1"_qs;
        QTest::newRow("only the version") << u"2.3"_qs << QString() << u"2.3"_qs << u"1"_qs;
        QTest::newRow("both") << u"2.3"_qs << u"45"_qs << u"2.3"_qs << u"45"_qs;
    }
    void versionStrings()
    {
        QFETCH(QString, shortVersion);
        QFETCH(QString, version);
        QFETCH(QString, expectedVersion);
        QFETCH(QString, expectedBuild);
        RecordingLoginItem item;
        SystemServices services(item, BundleInfo{shortVersion, version});
        QCOMPARE(services.appVersion(), expectedVersion);
        QCOMPARE(services.buildNumber(), expectedBuild);
    }

    void versionComesFromTheBuild()
    {
        RecordingLoginItem item;
        // Without a BundleInfo the values come from the build, here compared with macros the build
        // has to define.
        const SystemServices services(item);
        QCOMPARE(services.appVersion(), QStringLiteral(OLVANE_EXPECTED_VERSION));
        QCOMPARE(services.buildNumber(), QStringLiteral(OLVANE_EXPECTED_BUILD_NUMBER));
        QCOMPARE(services.property("appVersion").toString(),
                 QStringLiteral(OLVANE_EXPECTED_VERSION));
    }

    // Two layers are written, quoting first and string escapes over it, so a dollar sign gets two
    // backslashes in the file: one from the quoting, doubled by the escapes.
    void execArgumentReadsBackAsWritten_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << u"/usr/bin/olvane-apps"_qs << u"\"/usr/bin/olvane-apps\""_qs;
        QTest::newRow("space") << u"/opt/My Apps/olvane-apps"_qs
                               << u"\"/opt/My Apps/olvane-apps\""_qs;
        QTest::newRow("dollar and quote")
            << u"/tmp/$HOME/\"x\""_qs << u"\"/tmp/\\\\$HOME/\\\\\"x\\\\\"\""_qs;
        // One backslash in the path becomes two by quoting and four by the string escapes; the
        // eight in this literal are those four as C++ spells them.
        QTest::newRow("backslash") << u"/tmp/a\\b"_qs << u"\"/tmp/a\\\\\\\\b\""_qs;
        QTest::newRow("percent and backtick")
            << u"/tmp/100%`id`"_qs << u"\"/tmp/100%%\\\\`id\\\\`\""_qs;
        // A line break gets the string escape alone, hence a single backslash. Written raw it
        // would end the Exec line early.
        QTest::newRow("newline") << u"/tmp/a\nb"_qs << u"\"/tmp/a\\nb\""_qs;
    }
    void execArgumentReadsBackAsWritten()
    {
        QFETCH(QString, program);
        QFETCH(QString, expected);
        const QString argument = AutostartLoginItem::execArgument(program);
        QCOMPARE(argument, expected);
        // The expected text pins the exact form; this shows that the form still means the same
        // path.
        QCOMPARE(parseExecArgument(argument), program);
        QVERIFY(!argument.contains(u'\n'));
    }

    void autostartEntryFollowsTheSwitch()
    {
        AutostartLoginItem item(u"/opt/Olvane Apps/olvane-apps"_qs);
        QCOMPARE(AutostartLoginItem::entryPath(), entryFile());
        QCOMPARE(item.status(), LoginItem::Status::notRegistered);

        // No value means success; a failure would return its description.
        QCOMPARE(item.registerItem(), std::nullopt);
        QCOMPARE(item.status(), LoginItem::Status::enabled);
        QFile entry(entryFile());
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QString content = QString::fromUtf8(entry.readAll());
        QCOMPARE(content, AutostartLoginItem::entryContent(u"/opt/Olvane Apps/olvane-apps"_qs));
        const QStringList lines = content.split(u'\n');
        QCOMPARE(lines.first(), u"[Desktop Entry]"_qs);
        QVERIFY(lines.contains(u"Type=Application"_qs));
        QVERIFY(lines.contains(u"Exec=\"/opt/Olvane Apps/olvane-apps\""_qs));

        QCOMPARE(item.registerItem(), std::nullopt); // again: still one entry
        QCOMPARE(item.unregisterItem(), std::nullopt);
        QVERIFY(!QFile::exists(entryFile()));
        QCOMPARE(item.status(), LoginItem::Status::notRegistered);
        QCOMPARE(item.unregisterItem(), std::nullopt); // nothing to remove is no failure
    }

    // An entry counts as enabled unless its [Desktop Entry] group says Hidden=true. Spaces around
    // the equals sign do not matter, the same key in another group is ignored, and a missing Exec
    // line does not disable it.
    void statusReadsTheEntry_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("plain entry") << QByteArray("[Desktop Entry]\nExec=x\n") << true;
        QTest::newRow("hidden") << QByteArray("[Desktop Entry]\nExec=x\nHidden=true\n") << false;
        QTest::newRow("hidden with spaces")
            << QByteArray("[Desktop Entry]\nHidden = true\n") << false;
        QTest::newRow("not hidden") << QByteArray("[Desktop Entry]\nHidden=false\n") << true;
        QTest::newRow("hidden in another group")
            << QByteArray("[Desktop Entry]\nExec=x\n[Desktop Action new]\nHidden=true\n") << true;
    }
    void statusReadsTheEntry()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, enabled);
        writeFile(entryFile(), content);
        AutostartLoginItem item;
        QCOMPARE(item.status() == LoginItem::Status::enabled, enabled);
        QCOMPARE(SystemServices(item).launchAtLogin(), enabled);
    }

    void switchGoesThroughTheLoginItem()
    {
        RecordingLoginItem item;
        SystemServices services(item);
        QSignalSpy spy(&services, &SystemServices::launchAtLoginChanged);

        services.setLaunchAtLogin(true);
        QCOMPARE(item.calls, QStringList{u"register"_qs});
        QVERIFY(services.launchAtLogin());
        QCOMPARE(services.launchAtLoginProblem(), QString());
        // From here the recording item refuses changes, though it still notes the call.
        item.failure = u"refusé"_qs;
        services.setLaunchAtLogin(false);
        QCOMPARE(item.calls, (QStringList{u"register"_qs, u"unregister"_qs}));
        QVERIFY(services.launchAtLogin()); // unchanged by the failure
        // One signal for each attempt: the refused one leaves launchAtLogin() as it was but sets
        // the problem text.
        QCOMPARE(spy.count(), 2);
        // Told in the window's words, until a change succeeds.
        QCOMPARE(services.launchAtLoginProblem(),
                 u"Le lancement au démarrage n'a pas pu être désactivé : refusé."_qs);
        item.failure.reset();
        services.setLaunchAtLogin(false);
        QCOMPARE(services.launchAtLoginProblem(), QString());
    }

    // The failure line on standard output, from the real program and the real autostart folder.
    void failureWritesOneLine_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("expectedStart");
        QTest::newRow("enable under a file")
            << u"on"_qs << u"file"_qs << u"Failed to enable launch at login: "_qs;
        QTest::newRow("disable a folder")
            << u"off"_qs << u"folder"_qs << u"Failed to disable launch at login: "_qs;
        QTest::newRow("enable") << u"on"_qs << QString() << QString();
        QTest::newRow("disable") << u"off"_qs << QString() << QString();
    }
    void failureWritesOneLine()
    {
        QFETCH(QString, argument);
        QFETCH(QString, obstacle);
        QFETCH(QString, expectedStart);
        QString configHome = m_folder->filePath(u"config"_qs);
        if (obstacle == u"file") {
            // Root writes through permissions: a regular file where a folder should be stops it.
            writeFile(m_folder->filePath(u"a-file"_qs), "x");
            // The autostart folder cannot be created below a regular file, so enabling fails.
            configHome = m_folder->filePath(u"a-file/config"_qs);
        } else if (obstacle == u"folder") {
            // The entry's path is now a folder with a file inside, which cannot be removed as a
            // file, so disabling fails.
            writeFile(entryFile() + u"/inside"_qs, "x");
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Given to the helper explicitly, since the row with the file needs another folder than
        // the one init() set.
        environment.insert(u"XDG_CONFIG_HOME"_qs, configHome);
        const HelperRun run = runHelper({u"launch-at-login"_qs, argument}, environment);
        // A failed change still ends normally; the output line is what tells it apart.
        QCOMPARE(run.exitCode, 0);
        const QString out = QString::fromLocal8Bit(run.out);
        // The rows without an expected start are the successes: nothing is printed, and the entry
        // exists after "on" and not after "off". Disabling when there was no entry counts as
        // success too.
        if (expectedStart.isEmpty()) {
            QCOMPARE(out, QString());
            QCOMPARE(QFile::exists(entryFile()), argument == u"on");
            return;
        }
        QVERIFY2(out.startsWith(expectedStart), qPrintable(out));
        QCOMPARE(out.count(u'\n'), 1);
        QVERIFY(out.endsWith(u'\n'));
        // The 1 is the newline. The enable text has 34 characters, so 35 would mean an empty
        // description and at least 36 are needed.
        QVERIFY(out.size() > expectedStart.size() + 1); // a description follows
    }
};

QTEST_GUILESS_MAIN(TestSystemServices)
#include "tst_systemservices.moc"
