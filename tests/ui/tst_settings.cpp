// The rules behind the settings window and the first-run sheet, and the permission request.

#include "isolatedprofile.h"
#include "services/systemservices.h"
#include "state/preferencestore.h"
#include "testservices.h"
#include "ui/settings/settingssupport.h"

#include <QtTest>

// Checks the rules behind the version texts, the tint choices and the notification preference.
// Most functions feed one table row to a SettingsRules function and compare the result with the
// row's expected column; no window is involved. The permission test instead drives SettingsSupport
// against a recording permission, first asking, then answering, and reads the preference at each
// stage.
class TestSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void versionLine_data();
    void versionLine();
    void versionClipboardText_data();
    void versionClipboardText();
    void defaultsWhenTheBuildRecordedNoVersion();
    void onboardingTint_data();
    void onboardingTint();
    void colorChoicesLeaveNoneOut();
    void tintIndex_data();
    void tintIndex();
    void permissionRequest_data();
    void permissionRequest();

private:
    // Made with the test object, so it stands before the first test function runs and lasts until
    // the final one has ended.
    IsolatedProfile m_profile;
};

void TestSettings::versionLine_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("build");
    QTest::addColumn<QString>("line");
    QTest::newRow("defaults") << u"1.0"_qs << u"1"_qs << u"1.0 (1)"_qs;
    QTest::newRow("release") << u"2.3"_qs << u"45"_qs << u"2.3 (45)"_qs;
}

void TestSettings::versionLine()
{
    QFETCH(QString, version);
    QFETCH(QString, build);
    // QTEST compares with the named column of the current row, which is why "line" is not fetched
    // above.
    QTEST(SettingsRules::versionLine(version, build), "line");
}

void TestSettings::versionClipboardText_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("text");
    // Unlike the line on screen, the copied text leaves the build number out.
    QTest::newRow("1.0") << u"1.0"_qs << u"OlvaneApps v1.0"_qs;
    QTest::newRow("2.3") << u"2.3"_qs << u"OlvaneApps v2.3"_qs;
}

void TestSettings::versionClipboardText()
{
    QFETCH(QString, version);
    QTEST(SettingsRules::versionClipboardText(version), "text");
}

void TestSettings::defaultsWhenTheBuildRecordedNoVersion()
{
    RecordingLoginItem loginItem;
    // The bundle information is left at its defaults, and the line must still read "1.0 (1)",
    // never an empty version or empty parentheses. The login item is declared first so that it
    // outlives the services made on it.
    const SystemServices bare(loginItem, BundleInfo{});
    QCOMPARE(SettingsRules::versionLine(bare.appVersion(), bare.buildNumber()), u"1.0 (1)"_qs);
}

void TestSettings::onboardingTint_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // Only "none" is replaced, by sky; a real color is kept.
    QTest::newRow("none") << u"none"_qs << u"sky"_qs;
    QTest::newRow("purple") << u"purple"_qs << u"purple"_qs;
    QTest::newRow("sky") << u"sky"_qs << u"sky"_qs;
    // The name is not checked against the table or changed in case: an unknown one passes through
    // as it is.
    QTest::newRow("not in the table") << u"Sky"_qs << u"Sky"_qs;
}

void TestSettings::onboardingTint()
{
    QFETCH(QString, stored);
    QTEST(SettingsRules::onboardingTint(stored), "shown");
}

void TestSettings::colorChoicesLeaveNoneOut()
{
    QStringList names;
    for (const BackgroundTint& tint : SettingsRules::colorChoices())
        names.append(tint.name);
    // The order matters as well as the names: sky comes first and indigo eighth, in step with
    // indexes 1 and 8 in tintIndex.
    QCOMPARE(names, (QStringList{u"sky"_qs, u"blue"_qs, u"purple"_qs, u"pink"_qs, u"green"_qs,
                                 u"orange"_qs, u"teal"_qs, u"indigo"_qs}));
}

void TestSettings::tintIndex_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    // "none" holds index 0 here but is absent from colorChoices, so a color's index is one more
    // than its position there: indigo is at 7 in that list and at 8 here.
    QTest::newRow("none") << u"none"_qs << 0;
    QTest::newRow("sky") << u"sky"_qs << 1;
    QTest::newRow("indigo") << u"indigo"_qs << 8;
    // Names are compared exactly; one that is not found gives -1, and so does an empty one.
    QTest::newRow("case matters") << u"Purple"_qs << -1;
    QTest::newRow("empty") << QString() << -1;
}

void TestSettings::tintIndex()
{
    QFETCH(QString, name);
    QTEST(SettingsRules::tintIndex(name), "index");
}

void TestSettings::permissionRequest_data()
{
    QTest::addColumn<bool>("granted");
    QTest::addColumn<bool>("enabledAfter");
    QTest::newRow("granted") << true << true;
    QTest::newRow("refused") << false << false;
}

void TestSettings::permissionRequest()
{
    QFETCH(bool, granted);
    TestServices test;
    // The recording permission counts the requests and gives its answer only when respond is
    // called, so the time between the two can be checked.
    RecordingNotificationPermission* permission = test.notificationPermission;
    PreferenceStore& preferences = test.services().preferences();

    // Starting from true makes a refusal visible, as it has to turn the preference off.
    preferences.setEnableNotifications(true);
    SettingsSupport support(test.services());
    support.requestNotificationPermission();
    QCOMPARE(permission->requestCount, 1);
    // Asking alone changes nothing: the preference stays on until the answer comes.
    QCOMPARE(preferences.enableNotifications(), true);
    permission->respond(granted);
    QTEST(preferences.enableNotifications(), "enabledAfter");
}

// Nothing here opens a window, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
