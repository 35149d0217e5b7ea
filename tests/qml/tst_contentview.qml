import QtQuick
import QtTest
import OlvaneApps
import OlvaneTest

// The root view: which screen the detail area shows, the background, the first-run sheet and the
// window's one notice.
Item {
    id: host

    width: 1050
    height: 700

    Component {
        id: contentComponent

        ContentView {
            anchors.fill: parent
            loadOnStart: false
        }
    }

    TestCase {
        name: "ContentView"
        when: windowShown

        function init() {
            Seams.reset();
        }

        function makeContent() {
            return createTemporaryObject(contentComponent, host);
        }

        // A window state holding the demo catalogue, past its first-run sheet.
        function loadedContent() {
            Preferences.hasSeenOnboarding = true;
            const content = makeContent();
            content.viewModel.portfolioBaseURL = Seams.demoPortfolio();
            content.viewModel.loadApps();
            tryCompare(content.viewModel, "isLoading", false, 10000);
            compare(content.viewModel.errorMessage, undefined);
            return content;
        }

        function test_precedence_data() {
            return [{
                    "tag": "nothing selected",
                    "item": false,
                    "collection": false,
                    "category": false,
                    "favorites": false,
                    "screen": "home"
                }, {
                    "tag": "favourites",
                    "item": false,
                    "collection": false,
                    "category": false,
                    "favorites": true,
                    "screen": "favorites"
                }, {
                    "tag": "category wins over favourites",
                    "item": false,
                    "collection": false,
                    "category": true,
                    "favorites": true,
                    "screen": "category"
                }, {
                    "tag": "collection wins over category",
                    "item": false,
                    "collection": true,
                    "category": true,
                    "favorites": true,
                    "screen": "collection"
                }, {
                    "tag": "item wins over everything",
                    "item": true,
                    "collection": true,
                    "category": true,
                    "favorites": true,
                    "screen": "item"
                },];
        }

        function test_precedence(data) {
            const content = loadedContent();
            const vm = content.viewModel;
            const app = vm.allApps[0];
            vm.isShowingFavorites = data.favorites;
            if (data.category)
                vm.selectedCategory = Catalog.categories[3];
            if (data.collection)
                vm.selectedCollection = vm.smartCollections.collections.length > 0 ? vm.smartCollections.collections[0] : undefined;
            if (data.item)
                vm.selectAndOpen(app);
            compare(content.screen, data.screen);
            verify(content.currentScreen !== null);
        }

        function test_goBackRevealsCategory() {
            const content = loadedContent();
            const vm = content.viewModel;
            vm.selectedCategory = Catalog.categories[1];
            tryCompare(content.history, "currentPage", "category:" + Catalog.categories[1].rawValue);
            vm.selectAndOpen(vm.allApps[0]);
            compare(content.screen, "item");
            content.goBack();
            compare(content.screen, "category");
            compare(vm.selectedCategory.rawValue, Catalog.categories[1].rawValue);
        }

        // The command shows the home page over the item's page, as the sidebar's row does; back
        // returns to the item, then to the page before it.
        function test_homeCommandUnderAnItem() {
            const content = loadedContent();
            const vm = content.viewModel;
            vm.selectedCategory = Catalog.categories[0];
            tryCompare(content.history, "currentPage", "category:" + Catalog.categories[0].rawValue);
            vm.selectAndOpen(vm.allApps[0]);
            tryCompare(content.history, "currentPage", "app:" + vm.allApps[0].slug);
            NavigationCenter.navigateHome();
            compare(content.screen, "home");
            tryCompare(content.history, "currentPage", "home");
            content.goBack();
            compare(content.screen, "item");
            content.goBack();
            compare(content.screen, "category");
        }

        function test_backgroundFollowsTint_data() {
            return [{
                    "tag": "absent",
                    "tint": undefined,
                    "background": false,
                    "accent": Catalog.defaultAccent
                }, {
                    "tag": "none",
                    "tint": "none",
                    "background": false,
                    "accent": Catalog.defaultAccent
                }, {
                    "tag": "purple",
                    "tint": "purple",
                    "background": true,
                    "accent": undefined
                }, {
                    "tag": "unknown",
                    "tint": "plaid",
                    "background": true,
                    "accent": Qt.rgba(0, 0, 0, 0)
                },];
        }

        function test_backgroundFollowsTint(data) {
            const content = makeContent();
            if (data.tint !== undefined)
                Preferences.backgroundTintName = data.tint;
            compare(content.tinted, data.background);
            const background = findChild(content, "animatedBackground");
            compare(background !== null, data.background);
            if (data.accent !== undefined)
                verify(Qt.colorEqual(content.accent, data.accent), "accent " + content.accent);
            else
                verify(Qt.colorEqual(content.accent, content.viewModel.backgroundTintColor));
        }

        function test_onboardingOnFirstRun() {
            const content = makeContent();
            compare(Preferences.hasSeenOnboarding, false);
            content.viewModel.portfolioBaseURL = Seams.deadPortfolio();
            content.viewModel.loadApps();
            tryCompare(content.viewModel, "isLoading", false, 10000);
            compare(content.showOnboarding, false, "not before the pause");
            tryCompare(content, "showOnboarding", true, 2000);
            compare(Preferences.hasSeenOnboarding, true, "stored as soon as the sheet opens");
        }

        // What the store could not do is said in the window, whole, on several lines.
        function test_storeFailureIsSaid() {
            const content = makeContent();
            const notice = findChild(content, "windowNotice");
            const message = "Impossible d'enregistrer vos favoris : le dossier « /un/dossier/bien/trop/long/pour/une/ligne » n'accepte pas l'écriture. La modification est gardée et sera enregistrée dès que possible.";
            compare(notice.shown, false);
            Desktop.storeFailed(message);
            tryCompare(notice, "shown", true);
            const text = findChild(notice, "noticeText");
            compare(text.text, message);
            verify(text.lineCount > 1, "wrapped, not cut");
            compare(findChild(notice, "noticeAction").visible, false);
        }

        // Each action of the desktop is told by the window's one notice: a copy is confirmed
        // (checkmark, no action), a failure is said (triangle), with "Copier le lien" when there
        // is an address to copy instead.
        function test_notices_data() {
            const address = "https://olvane.fr/chambre-noire";
            return [{
                    "tag": "link copied",
                    "act": () => Desktop.copyText(address),
                    "text": "Lien copié",
                    "problem": false,
                    "action": ""
                }, {
                    "tag": "version copied",
                    "act": () => Desktop.copyText("OlvaneApps v1.0", Desktop.Version),
                    "text": "Version copiée",
                    "problem": false,
                    "action": ""
                }, {
                    "tag": "no clipboard",
                    "clipboard": false,
                    "act": () => Desktop.copyText(address),
                    "text": "Impossible de copier le lien : le presse-papiers n'est pas disponible.",
                    "problem": true,
                    "action": ""
                }, {
                    "tag": "no browser",
                    "workspace": false,
                    "act": () => Desktop.openAddress(address),
                    "text": "Impossible d'ouvrir « " + address + " »",
                    "problem": true,
                    "action": "Copier le lien"
                }, {
                    "tag": "not a web address",
                    "act": () => Desktop.openAddress("file:///etc/passwd"),
                    "text": "Impossible d'ouvrir « file:///etc/passwd »",
                    "problem": true,
                    "action": "Copier le lien"
                }, {
                    "tag": "no mail program",
                    "workspace": false,
                    "act": () => Desktop.composeMail("", address),
                    "text": "Aucune application de messagerie n'a pu ouvrir le message",
                    "problem": true,
                    "action": "Copier le lien"
                }, {
                    "tag": "no file viewer",
                    "workspace": false,
                    "act": content => content.viewModel.openApp(Seams.app({
                                    "slug": "sans-adresse"
                                })),
                    "text": "Aucun gestionnaire de fichiers n'a pu s'ouvrir",
                    "problem": true,
                    "action": ""
                },];
        }
        function test_notices(data) {
            const content = makeContent();
            const notice = findChild(content, "windowNotice");
            Seams.clipboardTakesText = data.clipboard ?? true;
            Seams.workspaceTakesAddresses = data.workspace ?? true;
            data.act(content);
            tryCompare(notice, "opacity", 1);
            compare(findChild(notice, "noticeText").text, data.text);
            compare(notice.problem, data.problem);
            compare(findChild(notice, "noticeSymbol").name, data.problem ? "exclamationmark.triangle" : "checkmark.circle.fill");
            const action = findChild(notice, "noticeAction");
            compare(action.visible, data.action.length > 0);
            compare(notice.Accessible.role, Accessible.AlertMessage);
            compare(notice.Accessible.name, data.text);
            if (data.action.length === 0)
                return;
            // The action copies what could not be opened, and its confirmation replaces the
            // problem in the same place.
            compare(action.text, data.action);
            mouseClick(action);
            compare(Seams.clipboardText, notice.address);
            compare(findChild(notice, "noticeText").text, "Lien copié");
            compare(notice.problem, false);
            compare(action.visible, false);
        }

        function test_noOnboardingOnceSeen() {
            Preferences.hasSeenOnboarding = true;
            const content = makeContent();
            content.viewModel.portfolioBaseURL = Seams.deadPortfolio();
            content.viewModel.loadApps();
            tryCompare(content.viewModel, "isLoading", false, 10000);
            wait(500);
            compare(content.showOnboarding, false);
        }
    }
}
