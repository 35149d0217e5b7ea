import QtQuick
import QtTest
import OlvaneApps
import OlvaneTest

// A window's way back: every way of going back and forward steps through the pages the window
// showed, puts the page back where it was scrolled to with the opened card in use, and acts on
// that window only.
TestCase {
    id: test

    name: "History"
    when: windowShown

    Component {
        id: windowComponent

        MainWindow {
        }
    }

    function init() {
        Seams.reset();
        Preferences.hasSeenOnboarding = true;
    }

    function openWindow() {
        const window = createTemporaryObject(windowComponent, test);
        window.viewModel.portfolioBaseURL = Seams.demoPortfolio();
        window.viewModel.loadApps();
        window.show();
        window.requestActivate();
        tryCompare(window.viewModel, "isLoading", false, 10000);
        compare(window.viewModel.errorMessage, undefined);
        return window;
    }

    // Waits until the window's history has recorded the page.
    function waitFor(window, page) {
        tryCompare(window.content.history, "currentPage", page);
    }

    function goBack(window, way) {
        switch (way) {
        case "command":
            window.commands.back.trigger();
            break;
        case "keys":
            keyClick(Qt.Key_Left, Qt.AltModifier);
            break;
        case "mouse":
            mouseClick(window.content, window.width - 40, window.height - 40, Qt.BackButton);
            break;
        case "button":
            // "Retour" heads the page.
            window.content.scrollArea.contentY = 0;
            mouseClick(findChild(window.content.currentScreen, "backButton"));
            break;
        case "menu":
            NavigationCenter.goBack();
            break;
        }
    }

    function goForward(window, way) {
        if (way === "mouse")
            mouseClick(window.content, window.width - 40, window.height - 40, Qt.ForwardButton);
        else
            keyClick(Qt.Key_Right, Qt.AltModifier);
    }

    function test_backFromASuggestion_data() {
        return [{
                "tag": "Retour command",
                "way": "command"
            }, {
                "tag": "Alt+Left",
                "way": "keys"
            }, {
                "tag": "mouse back button",
                "way": "mouse"
            }, {
                "tag": "Retour button",
                "way": "button"
            }, {
                "tag": "menu request, window in use",
                "way": "menu"
            }];
    }

    // Category, scrolled → an app opened from its grid → a suggestion → back twice → forward.
    function test_backFromASuggestion(data) {
        const window = openWindow();
        const content = window.content;
        const vm = window.viewModel;
        NavigationCenter.showCategory(content.viewModel, Catalog.categories[0]);
        waitFor(window, "category:" + Catalog.categories[0].rawValue);
        const category = content.currentScreen;
        const grid = findChild(category, "appGrid");
        const area = category.flickable;
        tryVerify(() => area.contentHeight > area.height + 20, 5000, "the category scrolls");
        area.contentY = area.contentHeight - area.height;
        const scrolled = area.contentY;
        // Herbier is in the grid's last rows, and has suggestions.
        const apps = vm.apps(Catalog.categories[0].rawValue);
        let last = -1;
        for (let index = 0; index < apps.length; ++index) {
            if (apps[index].slug === "herbier")
                last = index;
        }
        verify(last >= grid.columns);
        tryVerify(() => grid.itemAt(last) !== null && grid.itemAt(last).built);
        const opened = grid.itemAt(last).app;
        mouseClick(grid.itemAt(last).focusTarget);
        waitFor(window, "app:" + opened.slug);
        const page = content.currentScreen;
        const strip = findChild(page, "suggestionStrip");
        tryVerify(() => strip.count > 1, 5000, opened.slug + " has suggestions: " + strip.count);
        page.flickable.scrollTo(page.flickable.contentHeight);
        const suggestion = strip.itemAtIndex(1).app;
        mouseClick(strip.itemAtIndex(1));
        waitFor(window, "app:" + suggestion.slug);
        verify(content.history.canGoBack);
        goBack(window, data.way);
        compare(vm.selectedItem.app.slug, opened.slug, "the first app again");
        tryVerify(() => strip.activeFocus && strip.currentIndex === 1, 5000, "on the suggestion followed");
        goBack(window, data.way);
        compare(content.screen, "category");
        compare(vm.selectedCategory.rawValue, Catalog.categories[0].rawValue);
        const back = content.currentScreen;
        const backGrid = findChild(back, "appGrid");
        tryVerify(() => backGrid.itemAt(last) && backGrid.itemAt(last).focusTarget && backGrid.itemAt(last).focusTarget.activeFocus, 5000, "the card opened has the focus");
        compare(back.flickable.contentY, scrolled);
        compare(backGrid.currentIndex, last);
        goForward(window, data.way === "mouse" ? "mouse" : "keys");
        compare(vm.selectedItem.app.slug, opened.slug, "forward again");
        verify(content.history.canGoForward);
    }

    // The first page has nothing before it; a new page after going back leaves nothing ahead.
    function test_endsOfTheHistory() {
        const window = openWindow();
        const content = window.content;
        const history = content.history;
        compare(history.currentPage, "home");
        verify(!history.canGoBack);
        keyClick(Qt.Key_Left, Qt.AltModifier);
        compare(content.screen, "home");
        NavigationCenter.showFavorites(content.viewModel);
        waitFor(window, "favorites");
        NavigationCenter.showCategory(content.viewModel, Catalog.categories[2]);
        waitFor(window, "category:" + Catalog.categories[2].rawValue);
        window.goBack();
        compare(content.screen, "favorites");
        verify(history.canGoForward);
        NavigationCenter.showHome(content.viewModel);
        waitFor(window, "home");
        verify(!history.canGoForward);
        compare(history.length, 3);
    }

    // A sidebar entry under an app's page shows its own page; back returns to the app.
    function test_sidebarEntryLeavesTheApp() {
        const window = openWindow();
        const content = window.content;
        const vm = window.viewModel;
        const app = vm.allApps[0];
        vm.selectAndOpen(app);
        waitFor(window, "app:" + app.slug);
        mouseClick(findChild(content.sidebar, "favoritesRow"));
        compare(content.screen, "favorites");
        waitFor(window, "favorites");
        window.goBack();
        compare(content.screen, "item");
        compare(vm.selectedItem.app.slug, app.slug);
    }

    // Each window goes back in its own pages.
    function test_eachWindowItsOwnHistory() {
        const first = openWindow();
        const second = openWindow();
        first.viewModel.selectAndOpen(first.viewModel.allApps[1]);
        NavigationCenter.showFavorites(second.viewModel);
        waitFor(first, "app:" + first.viewModel.allApps[1].slug);
        waitFor(second, "favorites");
        first.goBack();
        compare(first.content.screen, "home");
        compare(second.content.screen, "favorites");
        verify(second.content.history.canGoBack);
    }
}
