import QtQuick
import QtTest
import OlvaneApps
import OlvaneTest

// The category page: its header and count, the adaptive grid, the empty state, the videos grid
// and the keyboard.
Item {
    id: host

    width: 1000
    height: 700

    Component {
        id: stateComponent

        PortfolioViewModel {
        }
    }
    Component {
        id: pageComponent

        CategoryDetailView {
            height: host.height
        }
    }

    // A long grid on a page of its own.
    Component {
        id: scrollerComponent

        Flickable {
            id: scroller

            required property PortfolioViewModel viewModel
            property var apps: []
            readonly property alias grid: grid

            width: host.width
            height: host.height
            contentHeight: grid.implicitHeight

            AppCellGrid {
                id: grid

                width: scroller.width
                viewModel: scroller.viewModel
                apps: scroller.apps
                flickable: scroller
            }
        }
    }

    TestCase {
        name: "CategoryDetailView"
        when: windowShown

        function init() {
            Seams.reset();
            Seams.clearCloudStore();
        }

        // A window state holding the fixture catalogue.
        function loadedState(portfolio) {
            const state = createTemporaryObject(stateComponent, host);
            state.portfolioBaseURL = portfolio || Seams.portfolio("screens");
            state.loadApps();
            tryCompare(state, "isLoading", false, 10000);
            compare(state.errorMessage, undefined);
            return state;
        }

        function makePage(state, raw, properties) {
            const props = Object.assign({
                    "width": host.width,
                    "viewModel": state,
                    "category": Catalog.category(raw)
                }, properties || {});
            const page = createTemporaryObject(pageComponent, host, props);
            verify(page !== null);
            waitForRendering(page);
            return page;
        }

        function appGrid(page) {
            return findChild(page, "appGrid");
        }

        function test_columns_data() {
            return [{
                    "tag": "473",
                    "width": 473,
                    "columns": 1
                }, {
                    "tag": "474",
                    "width": 474,
                    "columns": 2
                }, {
                    "tag": "718",
                    "width": 718,
                    "columns": 3
                },];
        }

        function test_columns(data) {
            const state = loadedState();
            // The grid is the page less its padding of 24 on each side.
            const page = makePage(state, "Jeux Vidéo", {
                    "width": data.width + 48
                });
            const grid = appGrid(page);
            compare(grid.width, data.width);
            compare(grid.columns, data.columns);
            // Cells share the row: the next row starts after `columns` cells.
            const first = grid.itemAt(0);
            const after = grid.itemAt(data.columns);
            const last = grid.itemAt(data.columns - 1);
            tryVerify(() => first.height > 0 && after.y > first.y);
            compare(last.y, first.y);
            fuzzyCompare(first.width, (data.width - 14 * (data.columns - 1)) / data.columns, 1);
        }

        function test_header() {
            const state = loadedState();
            const page = makePage(state, "Jeux Vidéo");
            compare(findChild(page, "headerTitle").text, "Jeux Vidéo");
            compare(findChild(page, "headerSubtitle").text, Catalog.category("Jeux Vidéo").localizedSubtitle);
            compare(findChild(page, "headerTrailing").text, "13 apps");
            compare(appGrid(page).count, 13);
            verify(!findChild(page, "emptyState").visible);
        }

        function test_empty_data() {
            return [{
                    "tag": "no app in the category",
                    "category": "Apps iOS",
                    "search": ""
                }, {
                    "tag": "none matching the search",
                    "category": "Jeux Vidéo",
                    "search": "zzzz"
                },];
        }

        function test_empty(data) {
            const state = loadedState();
            state.searchText = data.search;
            const page = makePage(state, data.category);
            compare(findChild(page, "headerTrailing").text, "0 app");
            verify(findChild(page, "emptyState").visible);
            verify(!appGrid(page).visible);
        }

        function test_searchNarrowsTheApps() {
            const state = loadedState();
            const page = makePage(state, "Apps Web");
            compare(findChild(page, "headerTrailing").text, "4 apps");
            state.searchText = "Quadra";
            compare(findChild(page, "headerTrailing").text, "1 app");
            compare(appGrid(page).count, 1);
        }

        function test_videosIgnoreTheSearch() {
            const state = loadedState();
            state.searchText = "lisible";
            compare(state.filteredVideos.length, 1);
            const page = makePage(state, "Vidéos");
            const grid = findChild(page, "videoGrid");
            verify(grid.visible);
            compare(grid.count, state.remoteVideos.length);
            compare(grid.count, 2);
            // The count is of what the page lists: every video.
            compare(findChild(page, "headerTrailing").text, "2 vidéos");
            verify(!findChild(page, "emptyState").visible);
        }

        // A page the search leaves empty offers its apps found with accents ignored.
        function test_emptyPageOffersAccentFreeMatches_data() {
            return [{
                    "tag": "the category holds it",
                    "category": "Apps iOS",
                    "offered": ["Foulée"]
                }, {
                    "tag": "another category holds it",
                    "category": "Apps macOS",
                    "offered": []
                },];
        }

        function test_emptyPageOffersAccentFreeMatches(data) {
            const state = loadedState(Seams.demoPortfolio());
            state.searchText = "foulee";
            const page = makePage(state, data.category);
            verify(findChild(page, "emptyState").visible);
            const offered = findChild(page, "forgivingGrid");
            tryCompare(offered, "visible", data.offered.length > 0);
            compare(findChild(page, "forgivingLabel").visible, data.offered.length > 0);
            const names = [];
            for (const app of page.forgivingApps)
                names.push(app.name);
            compare(names, data.offered);
            if (data.offered.length === 0)
                return;
            tryVerify(() => offered.itemAt(0) !== null && offered.itemAt(0).height > 0);
            mouseClick(offered.itemAt(0));
            compare(state.selectedItem.app.name, "Foulée");
        }

        function test_appCellClick() {
            const state = loadedState();
            const page = makePage(state, "Jeux Vidéo");
            mouseClick(appGrid(page).itemAt(2));
            verify(state.selectedItem !== undefined);
            compare(state.selectedItem.app.slug, "arcade-03");
            compare(state.recentItems.length, 1, "through selectAndOpen: a recent item");
        }

        function test_videoCellClick() {
            const state = loadedState();
            const page = makePage(state, "Vidéos");
            mouseClick(findChild(page, "videoGrid").itemAt(1));
            verify(state.selectedItem.isVideo);
            compare(state.selectedItem.video.title, "Une vidéo sans adresse");
            compare(state.recentItems.length, 1, "through selectVideo: a recent item");
            compare(Seams.openedUrls.length, 0, "the page, not the video itself");
        }

        function test_entranceDelays() {
            const state = loadedState();
            const page = makePage(state, "Jeux Vidéo");
            const grid = appGrid(page);
            compare(findChild(grid.itemAt(0), "appear").delay, 0);
            fuzzyCompare(findChild(grid.itemAt(10), "appear").delay, 0.3, 1e-9);
        }

        // Only the rows near what the page shows exist; the grid still has the height of all.
        function test_longGridBuildsWhatThePageReaches() {
            const state = loadedState();
            const apps = [];
            for (let i = 0; i < 600; ++i)
                apps.push(Seams.app({
                            "slug": "app" + i,
                            "name": "App " + i,
                            "description": "Une application parmi d'autres."
                        }));
            const scroller = createTemporaryObject(scrollerComponent, host, {
                    "viewModel": state,
                    "apps": apps
                });
            waitForRendering(scroller);
            const grid = scroller.grid;
            compare(grid.count, 600);
            const existing = () => {
                let n = 0;
                for (let i = 0; i < grid.count; ++i)
                    n += grid.itemAt(i) ? 1 : 0;
                return n;
            };
            verify(grid.itemAt(0).built);
            verify(existing() < 60, existing() + " cells exist");
            verify(grid.itemAt(599) === null);
            const rows = Math.ceil(600 / grid.columns);
            const rowHeight = grid.itemAt(0).height + grid.rowSpacing;
            fuzzyCompare(grid.height, rows * rowHeight - grid.rowSpacing, 1);

            // Scrolled to the end: the last cells exist, in their place, and come in at once;
            // the first ones are released.
            scroller.contentY = scroller.contentHeight - scroller.height;
            tryVerify(() => grid.itemAt(599) !== null && grid.itemAt(599).built);
            fuzzyCompare(grid.itemAt(599).y, (rows - 1) * rowHeight, 1);
            compare(findChild(grid.itemAt(599), "appear").delay, 0);
            verify(grid.itemAt(0) === null);
            verify(existing() < 60, existing() + " cells exist");

            // The keyboard reaches a cell that does not exist: it is made and focused.
            grid.focusCell(grid.count - 1);
            keyClick(Qt.Key_Home);
            verify(grid.itemAt(0).built);
            verify(grid.itemAt(0).focusTarget.activeFocus);
            compare(scroller.contentY, 0);
        }

        function test_tagsOfACell() {
            const state = loadedState();
            const page = makePage(state, "Apps Web");
            const grid = appGrid(page);
            // Vitrine, Sixtine, Quadra, Pellicule: Sixtine is in six collections.
            const tags = findChild(grid.itemAt(1), "collectionTags");
            compare(tags.shown.length, 2);
            compare(tags.more, "+4");
            verify(!findChild(grid.itemAt(0), "collectionTags").visible, "Vitrine is in none");
        }

        function test_keyboard() {
            const state = loadedState();
            const page = makePage(state, "Jeux Vidéo", {
                    "width": 718 + 48
                });
            const grid = appGrid(page);
            compare(grid.columns, 3);
            verify(grid.focusCell(0));
            keyClick(Qt.Key_Right);
            compare(grid.currentIndex, 1);
            verify(findChild(grid.itemAt(1), "cell").activeFocus);
            keyClick(Qt.Key_Down);
            compare(grid.currentIndex, 4);
            keyClick(Qt.Key_Left);
            compare(grid.currentIndex, 3);
            keyClick(Qt.Key_Up);
            compare(grid.currentIndex, 0);
            keyClick(Qt.Key_End);
            compare(grid.currentIndex, 12);
            keyClick(Qt.Key_Up);
            keyClick(Qt.Key_Down);
            compare(grid.currentIndex, 12);
            // The page followed the focus down.
            verify(page.flickable.contentY > 0);

            // The menu key opens the cell's menu, Escape closes it.
            keyClick(Qt.Key_Menu);
            const cell = findChild(grid.itemAt(12), "cell");
            verify(cell.contextMenu !== null);
            tryVerify(() => cell.contextMenu.opened);
            keyClick(Qt.Key_Escape);
            tryVerify(() => !cell.contextMenu.visible);
            cell.forceActiveFocus();
            keyClick(Qt.Key_Return);
            compare(state.selectedItem.app.slug, "arcade-13");
        }
    }
}
