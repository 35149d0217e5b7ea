import QtQuick
import QtTest
import OlvaneApps
import OlvaneTest

// The layout of a main window from its narrowest to a wide screen: the page content capped and
// centred, cards lined up with their titles and with each other, the hero title's two lines, the
// strip behind the window controls.
TestCase {
    id: test

    name: "Layout"

    Component {
        id: windowComponent

        MainWindow {
        }
    }

    function init() {
        Seams.reset();
        Seams.clearCloudStore();
        Preferences.hasSeenOnboarding = true;
    }

    function widths_data() {
        return [{
                "tag": "1050",
                "width": 1050
            }, {
                "tag": "1400",
                "width": 1400
            }, {
                "tag": "2560",
                "width": 2560
            },];
    }

    // A main window of that width on the demo catalogue, its home page built.
    function openWindow(width) {
        const window = createTemporaryObject(windowComponent, test, {
                "width": width,
                "height": 760
            });
        window.show();
        tryCompare(window.viewModel, "isLoading", false, 10000);
        window.viewModel.portfolioBaseURL = Seams.demoPortfolio();
        window.viewModel.loadApps();
        // After the failed first load, the built-in apps stay on screen while it loads again.
        tryVerify(() => !window.viewModel.isLoading && !window.viewModel.isRefreshing, 10000);
        compare(window.viewModel.errorMessage, undefined);
        waitForRendering(window.contentItem);
        return window;
    }
    function xIn(window, item) {
        return item.mapToItem(window.contentItem, 0, 0).x;
    }
    function yIn(window, item) {
        return item.mapToItem(window.contentItem, 0, 0).y;
    }
    // The page's content: the width the room leaves it (24 on each side of the page), at most
    // 1300, centred on the page.
    function checkBody(window, area, padding) {
        const body = findChild(window.content.currentScreen, "pageBody");
        verify(body, "the page has its body");
        const room = window.width - window.content.sidebar.width - 2 * padding;
        fuzzyCompare(body.width, Math.min(room, 1300), 0.5);
        verify(body.width <= 1300);
        fuzzyCompare(xIn(window, body) + body.width / 2, xIn(window, area) + area.width / 2, 0.5);
        return body;
    }
    // The first card of a grid or row starts where its title does, once the entrances are over.
    function checkLinedUp(window, title, card, what) {
        verify(title && card, what);
        tryVerify(() => Math.abs(xIn(window, card) - xIn(window, title)) < 0.5, 3000, what + ": first card x " + xIn(window, card) + " == title x " + xIn(window, title));
    }

    function test_homeCentredAndLinedUp_data() {
        return widths_data();
    }
    function test_homeCentredAndLinedUp(data) {
        const window = openWindow(data.width);
        const home = window.content.currentScreen;
        const body = checkBody(window, home.page, 24);
        const web = findChild(home, "webSection");
        const grid = web.grid;
        checkLinedUp(window, findChild(web, "title"), grid.view.itemAtIndex(0), "web apps");
        // The cards fill the grid: the last of the first row ends at its right edge.
        const last = grid.view.itemAtIndex(grid.columns - 1);
        tryVerify(() => Math.abs(xIn(window, last) + last.width - xIn(window, grid) - grid.width) < 0.5, 3000, "the row fills the grid");
        // "Voir tout" stays inside the content, at its right end.
        const seeAll = findChild(web, "seeAll");
        verify(xIn(window, seeAll) + seeAll.width <= xIn(window, body) + body.width);
        verify(xIn(window, seeAll) + seeAll.width > xIn(window, body) + body.width - 60);

        // Cards side by side line up whatever their description and tags.
        const columns = Math.min(grid.columns, grid.count);
        verify(columns > 1);
        const first = grid.view.itemAtIndex(0);
        for (let i = 1; i < columns; ++i) {
            const card = grid.view.itemAtIndex(i);
            compare(card.height, first.height);
            for (const part of ["description", "tagRow"])
                fuzzyCompare(yIn(window, findChild(card, part)), yIn(window, findChild(first, part)), 0.5);
        }
        const carousels = [];
        const children = home.currentBody.children;
        for (let i = 0; i < children.length; ++i) {
            if (children[i].objectName === "carousel")
                carousels.push(children[i]);
        }
        compare(carousels.length, 3);
        for (const carousel of carousels)
            checkLinedUp(window, findChild(carousel, "title"), carousel.row.view.itemAtIndex(0), carousel.category.title);
    }

    function test_gridPagesCentredAndLinedUp_data() {
        const rows = [];
        for (const width of widths_data()) {
            rows.push({
                    "tag": "category " + width.tag,
                    "width": width.width,
                    "page": "category"
                });
            rows.push({
                    "tag": "collection " + width.tag,
                    "width": width.width,
                    "page": "collection"
                });
        }
        return rows;
    }
    function test_gridPagesCentredAndLinedUp(data) {
        const window = openWindow(data.width);
        const state = window.viewModel;
        if (data.page === "category")
            state.selectedCategory = Catalog.category("Apps Web");
        else
            state.selectedCollection = state.smartCollections.collections.reduce((a, b) => b.apps.length > a.apps.length ? b : a);
        tryVerify(() => window.content.currentScreen && window.content.currentScreen.flickable);
        const page = window.content.currentScreen;
        waitForRendering(window.contentItem);
        checkBody(window, page.flickable, 24);
        const grid = findChild(page, "appGrid");
        verify(grid.count > grid.columns, "more than a row");
        const header = findChild(page, data.page === "category" ? "categoryHeader" : "collectionHeader");
        checkLinedUp(window, header, grid.itemAt(0), data.page);
        // The cells fill their columns and a row's cells are as tall as each other.
        const last = grid.itemAt(grid.columns - 1);
        fuzzyCompare(xIn(window, last) + last.width, xIn(window, grid) + grid.width, 1);
        for (let i = 1; i < grid.columns; ++i)
            compare(grid.itemAt(i).height, grid.itemAt(0).height);
    }

    function test_heroTitleTakesTwoLinesThenElides_data() {
        const shortName = "Tirelire";
        const longName = "Le très long nom d'une application qui en dit beaucoup trop sur elle-même ".repeat(6);
        const rows = [];
        for (const width of widths_data()) {
            rows.push({
                    "tag": "short " + width.tag,
                    "width": width.width,
                    "name": shortName,
                    "lines": 1,
                    "elided": false
                });
            rows.push({
                    "tag": "long " + width.tag,
                    "width": width.width,
                    "name": longName,
                    "lines": 2,
                    "elided": true
                });
        }
        // Too long for one line of the narrowest window, short enough for two.
        rows.push({
                "tag": "two lines 1050",
                "width": 1050,
                "name": "Calculatrice de budget familial et de dépenses partagées entre amis",
                "lines": 2,
                "elided": false
            });
        return rows;
    }
    function test_heroTitleTakesTwoLinesThenElides(data) {
        const window = openWindow(data.width);
        window.viewModel.selectedItem = Seams.app({
                "slug": "nom",
                "name": data.name,
                "description": "Une app.",
                "url": "https://app.example.org"
            });
        tryVerify(() => window.content.currentScreen && findChild(window.content.currentScreen, "hero"));
        const page = window.content.currentScreen;
        const name = findChild(findChild(page, "hero"), "name");
        tryVerify(() => name.width > 0);
        waitForRendering(window.contentItem);
        checkBody(window, page.flickable, 28);
        compare(name.lineCount, data.lines);
        compare(name.truncated, data.elided);
    }

    function test_stripBackdropOnceScrolled_data() {
        return [{
                "tag": "home",
                "category": false
            }, {
                "tag": "category",
                "category": true
            },];
    }
    function test_stripBackdropOnceScrolled(data) {
        const window = openWindow(1050);
        if (data.category)
            window.viewModel.selectedCategory = Catalog.category("Apps Web");
        tryCompare(window.content, "screen", data.category ? "category" : "home");
        tryVerify(() => window.content.currentScreen !== null);
        waitForRendering(window.contentItem);
        const screen = window.content.currentScreen;
        const area = screen.flickable ?? screen.page;
        const controls = findChild(window.contentItem, "windowControls");
        const backdrop = controls.backdrop;
        // Along the top of the page, the buttons at its right end.
        compare(xIn(window, controls), xIn(window, screen));
        compare(controls.width, screen.width);
        fuzzyCompare(xIn(window, controls.buttons) + controls.buttons.width, window.width - 12, 0.5);
        compare(backdrop.opacity, 0);
        verify(!backdrop.visible);
        area.contentY = 200;
        tryCompare(backdrop, "opacity", 1);
        verify(backdrop.visible);
        area.contentY = 0;
        tryCompare(backdrop, "visible", false);
    }
}
