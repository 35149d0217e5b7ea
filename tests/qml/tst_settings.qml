import QtQuick
import QtTest
import OlvaneApps
import OlvaneTest

// The settings: defaults, the name and the tint shared with the windows, launch at login,
// notifications and the about tab.
Item {
    id: host

    width: 1400
    height: 800

    Component {
        id: settingsComponent

        SettingsView {
            x: 0
            y: 0
            width: 500
            height: 380
        }
    }

    Component {
        id: contentComponent

        ContentView {
            x: 0
            y: 400
            width: 1050
            height: 400
            loadOnStart: false
        }
    }

    SignalSpy {
        id: closeSpy

        signalName: "closeRequested"
    }

    TestCase {
        name: "Settings"
        when: windowShown

        function init() {
            Seams.reset();
            closeSpy.clear();
        }

        function pages(settings) {
            return [settings.general, settings.appearance, settings.notifications, settings.about];
        }

        // The settings on that tab, laid out.
        function makeSettings(tab) {
            const settings = createTemporaryObject(settingsComponent, host, {
                    "currentIndex": tab
                });
            tryVerify(() => pages(settings)[tab].visible && pages(settings)[tab].width > 0);
            return settings;
        }

        function typeText(text) {
            for (const character of text)
                keyClick(character);
        }

        function pickTint(picker, name) {
            mouseClick(picker);
            tryCompare(picker.popup, "opened", true);
            const choice = findChild(picker.popup.contentItem, "tintChoice_" + name);
            verify(choice !== null, "a choice for " + name);
            mouseClick(choice);
            tryCompare(picker.popup, "visible", false);
        }

        function test_defaultsWithNothingStored() {
            const settings = makeSettings(0);
            compare(settings.general.nameField.text, "Olvané");
            compare(findChild(settings.general, "versionText").text, SystemServices.appVersion + " (" + SystemServices.buildNumber + ")");
            const picker = settings.appearance.tintPicker;
            compare(picker.currentIndex, 0);
            compare(picker.currentText, "Aucun");
            compare(findChild(picker.contentItem, "tintCircle").visible, false, "no circle for none");
            compare(settings.appearance.launchSwitch.checked, false);
            compare(settings.notifications.notificationSwitch.checked, false);
            compare(Seams.notificationRequests, 0, "showing the screen asks nothing");
            compare(Preferences.backgroundTintName, "none");
        }

        function test_tabs_data() {
            return [{
                    "tag": "Général",
                    "index": 0
                }, {
                    "tag": "Apparence",
                    "index": 1
                }, {
                    "tag": "Notifications",
                    "index": 2
                }, {
                    "tag": "À propos",
                    "index": 3
                },];
        }

        function test_tabs(data) {
            const settings = makeSettings(0);
            const tab = findChild(settings, "tab" + data.index);
            compare(tab.text, data.tag);
            mouseClick(tab);
            compare(settings.currentIndex, data.index);
            compare(settings.currentTitle, data.tag);
            for (let i = 0; i < 4; ++i)
                tryCompare(pages(settings)[i], "visible", i === data.index, 1000, "page " + i);
        }

        function test_arrowsMoveBetweenTabs() {
            const settings = makeSettings(0);
            findChild(settings, "tab0").forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Right);
            compare(settings.currentIndex, 1);
            verify(findChild(settings, "tab1").activeFocus);
            keyClick(Qt.Key_Left);
            keyClick(Qt.Key_Left);
            compare(settings.currentIndex, 3, "wraps around");
        }

        function test_typingNameUpdatesTheWindows_data() {
            return [{
                    "tag": "a name",
                    "typed": "Camille",
                    "stored": "Camille"
                }, {
                    "tag": "stored as typed",
                    "typed": " Zoe ",
                    "stored": " Zoe "
                }, {
                    "tag": "emptied",
                    "typed": "",
                    "stored": ""
                },];
        }

        function test_typingNameUpdatesTheWindows(data) {
            const content = createTemporaryObject(contentComponent, host);
            const settings = makeSettings(0);
            const field = settings.general.nameField;
            mouseClick(field);
            keyClick(Qt.Key_A, Qt.ControlModifier);
            keyClick(Qt.Key_Backspace);
            typeText(data.typed);
            compare(Preferences.userName, data.stored);
            compare(content.viewModel.userName, data.stored);
            const greeting = findChild(content, "greeting");
            verify(greeting !== null, "the home page's greeting");
            const greetings = content.viewModel.greetingService;
            compare(greeting.text, greetings.addressed(greetings.currentGreeting, data.stored));
            compare(field.text, data.stored);
        }

        function test_nameFollowsAChangeMadeElsewhere() {
            const settings = makeSettings(0);
            Preferences.userName = "Inès";
            compare(settings.general.nameField.text, "Inès");
        }

        function test_tintUpdatesBackgroundAndAccent_data() {
            return [{
                    "tag": "purple",
                    "tint": "purple",
                    "label": "Violet",
                    "background": true
                }, {
                    "tag": "sky",
                    "tint": "sky",
                    "label": "Bleu ciel",
                    "background": true
                }, {
                    "tag": "back to none",
                    "tint": "none",
                    "label": "Aucun",
                    "background": false
                },];
        }

        function test_tintUpdatesBackgroundAndAccent(data) {
            Preferences.backgroundTintName = "orange";
            const content = createTemporaryObject(contentComponent, host);
            const settings = makeSettings(1);
            const picker = settings.appearance.tintPicker;
            compare(picker.currentText, "Orange");
            pickTint(picker, data.tint);
            compare(Preferences.backgroundTintName, data.tint);
            compare(picker.currentText, data.label);
            compare(content.tinted, data.background);
            // A background going away is destroyed later.
            tryVerify(() => (findChild(content, "animatedBackground") !== null) === data.background);
            const expected = data.tint === "none" ? Catalog.defaultAccent : content.viewModel.backgroundTintColor;
            verify(Qt.colorEqual(content.accent, expected), "accent " + content.accent);
            verify(Qt.colorEqual(Theme.accent, expected), "theme accent " + Theme.accent);
            if (data.tint !== "none")
                verify(Qt.colorEqual(findChild(content, "animatedBackground").tintColor, expected));
        }

        function test_pickerChoices() {
            const settings = makeSettings(1);
            const picker = settings.appearance.tintPicker;
            mouseClick(picker);
            tryCompare(picker.popup, "opened", true);
            const names = ["none", "sky", "blue", "purple", "pink", "green", "orange", "teal", "indigo"];
            for (const name of names) {
                const choice = findChild(picker.popup.contentItem, "tintChoice_" + name);
                verify(choice !== null, name);
                compare(findChild(choice, "tintCircle").visible, name !== "none", name);
            }
            keyClick(Qt.Key_Escape);
            tryCompare(picker.popup, "visible", false);
            compare(Preferences.backgroundTintName, "none", "closing writes nothing");
        }

        function test_pickerFromTheKeyboard() {
            const settings = makeSettings(1);
            const picker = settings.appearance.tintPicker;
            picker.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Down);
            compare(Preferences.backgroundTintName, "sky");
            keyClick(Qt.Key_Down);
            compare(Preferences.backgroundTintName, "blue");
        }

        function test_pickerFollowsThePreference_data() {
            return [{
                    "tag": "teal",
                    "tint": "teal",
                    "index": 7,
                    "label": "Sarcelle"
                }, {
                    "tag": "not in the table",
                    "tint": "plaid",
                    "index": -1,
                    "label": ""
                },];
        }

        function test_pickerFollowsThePreference(data) {
            const settings = makeSettings(1);
            Preferences.backgroundTintName = data.tint;
            const picker = settings.appearance.tintPicker;
            compare(picker.currentIndex, data.index);
            compare(picker.currentText, data.label);
        }

        function test_launchAtLogin_data() {
            return [{
                    "tag": "turned on",
                    "enabled": false,
                    "failure": "",
                    "calls": ["register"],
                    "after": true,
                    "said": ""
                }, {
                    "tag": "turned off",
                    "enabled": true,
                    "failure": "",
                    "calls": ["unregister"],
                    "after": false,
                    "said": ""
                }, {
                    "tag": "refused: the switch shows the real state and says why",
                    "enabled": false,
                    "failure": "dossier introuvable",
                    "calls": ["register"],
                    "after": false,
                    "said": "Le lancement au démarrage n'a pas pu être activé : dossier introuvable."
                }, {
                    "tag": "refused to turn off",
                    "enabled": true,
                    "failure": "fichier protégé",
                    "calls": ["unregister"],
                    "after": true,
                    "said": "Le lancement au démarrage n'a pas pu être désactivé : fichier protégé."
                },];
        }

        function test_launchAtLogin(data) {
            Seams.loginItemEnabled = data.enabled;
            Seams.failLoginItem(data.failure);
            const settings = makeSettings(1);
            const toggle = settings.appearance.launchSwitch;
            compare(toggle.checked, data.enabled, "reflects the login item");
            mouseClick(toggle);
            compare(Seams.loginItemCalls, data.calls);
            compare(Seams.loginItemEnabled, data.after);
            compare(toggle.checked, data.after);
            compare(settings.appearance.launchRow.detail, data.said);
            // Once it works again, the explanation goes.
            Seams.failLoginItem("");
            mouseClick(toggle);
            compare(toggle.checked, !data.after);
            compare(settings.appearance.launchRow.detail, "");
        }

        function test_launchAtLoginFollowsTheSystem() {
            const settings = makeSettings(1);
            const toggle = settings.appearance.launchSwitch;
            mouseClick(toggle);
            compare(toggle.checked, true);
            Seams.loginItemEnabled = false;
            compare(toggle.checked, false, "removed outside the application");
            compare(Seams.loginItemCalls, ["register"]);
        }

        function test_notifications_data() {
            return [{
                    "tag": "turned on, granted",
                    "initial": false,
                    "granted": true,
                    "requests": 1,
                    "after": true
                }, {
                    "tag": "turned on, refused",
                    "initial": false,
                    "granted": false,
                    "requests": 1,
                    "after": false
                }, {
                    "tag": "turned off",
                    "initial": true,
                    "granted": undefined,
                    "requests": 0,
                    "after": false
                },];
        }

        function test_notifications(data) {
            Preferences.enableNotifications = data.initial;
            const settings = makeSettings(2);
            const toggle = settings.notifications.notificationSwitch;
            compare(toggle.checked, data.initial);
            compare(Seams.notificationRequests, 0, "not when the screen is shown");
            mouseClick(toggle);
            compare(Preferences.enableNotifications, !data.initial, "written at once");
            compare(Seams.notificationRequests, data.requests);
            if (data.granted !== undefined)
                Seams.answerNotificationRequests(data.granted);
            compare(Preferences.enableNotifications, data.after);
            compare(toggle.checked, data.after);
            compare(Seams.notificationRequests, data.requests);
        }

        function test_refusalAfterTheWindowClosed() {
            const settings = settingsComponent.createObject(host, {
                    "currentIndex": 2
                });
            tryVerify(() => settings.notifications.visible && settings.notifications.width > 0);
            mouseClick(settings.notifications.notificationSwitch);
            settings.destroy();
            wait(0);
            compare(Seams.pendingNotificationRequests, 1);
            Seams.answerNotificationRequests(false);
            compare(Preferences.enableNotifications, false);
        }

        function test_aboutTab() {
            const settings = makeSettings(3);
            compare(findChild(settings.about, "aboutVersion").text, "Version " + SystemServices.appVersion);
            compare(findChild(settings.about, "aboutText").text, "Une vitrine complète de toutes les créations d'Olvané.\nConçue avec Qt Quick et Liquid Glass.");
        }

        function test_copyVersion() {
            const settings = makeSettings(3);
            mouseClick(findChild(settings.about, "copyVersionButton"));
            compare(Seams.clipboardOperations, ["set:OlvaneApps v" + SystemServices.appVersion]);
            compare(Seams.clipboardText, "OlvaneApps v" + SystemServices.appVersion);
        }

        function test_siteAndClose() {
            const settings = makeSettings(3);
            closeSpy.target = settings;
            mouseClick(findChild(settings.about, "siteButton"));
            compare(Seams.openedUrls, [Seams.deadPortfolio()]);
            mouseClick(findChild(settings.about, "closeButton"));
            compare(closeSpy.count, 1);
        }

        // The settings window tells in its own notice what its buttons did out of sight, and that
        // the system refused the notifications (the switch stays off).
        function test_windowNotice() {
            const window = WindowManager.showSettings();
            window.requestActivate();
            tryVerify(() => window.active);
            const view = findChild(window.contentItem, "settingsView");
            const notice = findChild(window.contentItem, "windowNotice");
            view.currentIndex = 3;
            tryVerify(() => view.about.visible && view.about.width > 0);
            mouseClick(findChild(view.about, "copyVersionButton"));
            tryCompare(notice, "shown", true);
            compare(findChild(notice, "noticeText").text, "Version copiée");
            compare(notice.problem, false);
            view.currentIndex = 2;
            const toggle = view.notifications.notificationSwitch;
            tryVerify(() => view.notifications.visible && toggle.width > 0);
            mouseClick(toggle);
            compare(Seams.pendingNotificationRequests, 1);
            Seams.answerNotificationRequests(false);
            compare(toggle.checked, false);
            compare(findChild(notice, "noticeText").text, "Le système a refusé les notifications : autorisez-les pour OlvaneApps dans ses réglages, puis réessayez.");
            compare(notice.problem, true);
            compare(findChild(notice, "noticeAction").visible, false);
            view.currentIndex = 0;
            window.close();
            host.Window.window.requestActivate();
            tryVerify(() => host.Window.window.active);
        }

        function test_oneWindowPerProcess() {
            const first = WindowManager.showSettings();
            verify(first !== null);
            compare(first.width, 500);
            compare(first.height, 380);
            compare(WindowManager.showSettings(), first);
            compare(first.title, "Général");
            first.close();
            compare(first.visible, false);
            compare(WindowManager.showSettings(), first, "shown again, not another one");
            first.close();
            // Give the keyboard back to the tests' window.
            host.Window.window.requestActivate();
            tryVerify(() => host.Window.window.active);
        }
    }
}
