import QtQuick
import QtTest
import OlvaneApps
import OlvaneTest

// The favourites page: its sections, the empty state, the suggestions and its clicks.
Item {
    id: host

    width: 1000
    height: 800

    Component {
        id: stateComponent

        PortfolioViewModel {
        }
    }
    Component {
        id: pageComponent

        FavoritesView {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "FavoritesView"
        when: windowShown

        function init() {
            Seams.reset();
            Seams.clearCloudStore();
        }

        function loadedState() {
            const state = createTemporaryObject(stateComponent, host);
            state.portfolioBaseURL = Seams.portfolio("screens");
            state.loadApps();
            tryCompare(state, "isLoading", false, 10000);
            compare(state.errorMessage, undefined);
            return state;
        }

        function makePage(state) {
            const page = createTemporaryObject(pageComponent, host, {
                    "viewModel": state
                });
            verify(page !== null);
            waitForRendering(page);
            return page;
        }

        function shown(page, name) {
            return findChild(page, name).visible;
        }

        function test_noFavourite() {
            const state = loadedState();
            const page = makePage(state);
            compare(findChild(page, "headerTitle").text, "Favoris");
            // The tests keep the store in a folder of their own: the page names it.
            verify(state.cloudSync.syncedFolder.length > 0);
            compare(findChild(page, "headerSubtitle").text, "Synchronisés dans « " + state.cloudSync.syncedFolder + " »");
            verify(shown(page, "emptyState"));
            verify(!shown(page, "appsSection"));
            verify(!shown(page, "videosSection"));
            verify(!shown(page, "suggestionsSection"));
        }

        function test_videosOnly() {
            const state = loadedState();
            state.toggleFavorite(state.remoteVideos[0].idText);
            const page = makePage(state);
            verify(shown(page, "videosSection"));
            compare(findChild(page, "videoGrid").count, 1);
            verify(!shown(page, "appsSection"));
            verify(!shown(page, "emptyState"));
            verify(!shown(page, "suggestionsSection"));
        }

        function test_unknownSlugAlone() {
            const state = loadedState();
            state.toggleFavorite("plus-au-catalogue");
            const page = makePage(state);
            verify(shown(page, "emptyState"));
        }

        function test_appsAndSuggestions() {
            const state = loadedState();
            state.toggleFavorite("arcade-01");
            const page = makePage(state);
            verify(shown(page, "appsSection"));
            verify(!shown(page, "emptyState"));
            verify(shown(page, "suggestionsSection"));
            compare(findChild(page, "suggestionGrid").count, 12);
            // Toggled elsewhere: the page follows.
            state.toggleFavorite("arcade-01");
            verify(shown(page, "emptyState"));
        }

        function test_fewCellsKeepTheFirstColumns() {
            const state = loadedState();
            state.toggleFavorite("arcade-01");
            state.toggleFavorite("arcade-02");
            const page = makePage(state);
            const grid = findChild(page, "appGrid");
            verify(grid.columns >= 3);
            compare(grid.itemAt(0).x, 0);
            fuzzyCompare(grid.itemAt(1).x, grid.columnWidth + 14, 1);
            fuzzyCompare(grid.itemAt(1).width, grid.columnWidth, 1);
        }

        function test_entranceDelays() {
            const state = loadedState();
            for (let i = 1; i <= 6; ++i)
                state.toggleFavorite("arcade-0" + i);
            const page = makePage(state);
            const grid = findChild(page, "appGrid");
            compare(grid.count, 6);
            fuzzyCompare(findChild(grid.itemAt(5), "appear").delay, 0.2, 1e-9);
        }

        function test_clicksSetTheItemDirectly_data() {
            return [{
                    "tag": "favourite app",
                    "grid": "appGrid",
                    "expected": "arcade-01"
                }, {
                    "tag": "suggestion",
                    "grid": "suggestionGrid",
                    "expected": "arcade-02"
                },];
        }

        function test_clicksSetTheItemDirectly(data) {
            const state = loadedState();
            state.isShowingFavorites = true;
            state.toggleFavorite("arcade-01");
            const page = makePage(state);
            const grid = findChild(page, data.grid);
            mouseClick(grid.itemAt(0));
            compare(state.selectedItem.app.slug, data.expected);
            compare(state.recentItems.length, 0, "not a recent item");
            compare(state.isShowingFavorites, true, "Retour comes back here");
        }

        function test_videoClick() {
            const state = loadedState();
            state.toggleFavorite(state.remoteVideos[1].idText);
            const page = makePage(state);
            mouseClick(findChild(page, "videoGrid").itemAt(0));
            verify(state.selectedItem.isVideo);
            compare(state.recentItems.length, 0);
        }
    }
}
