import QtQuick
import QtTest
import OlvaneApps
import OlvaneTest

// The smart collection page: its header, its cards and their clicks.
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

        SmartCollectionDetailView {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "SmartCollectionDetailView"
        when: windowShown

        // The page goes before the state it reads, as in a window.
        property Item page: null

        function init() {
            Seams.reset();
            Seams.clearCloudStore();
        }

        function cleanup() {
            if (page)
                page.destroy();
            page = null;
        }

        function loadedState() {
            const state = createTemporaryObject(stateComponent, host);
            state.portfolioBaseURL = Seams.portfolio("screens");
            state.loadApps();
            tryCompare(state, "isLoading", false, 10000);
            compare(state.errorMessage, undefined);
            return state;
        }

        function collection(state, name) {
            for (const candidate of state.smartCollections.collections) {
                if (candidate.name === name)
                    return candidate;
            }
            fail("no collection " + name);
        }

        function makePage(state, value) {
            state.selectedCollection = value;
            page = pageComponent.createObject(host, {
                    "viewModel": state,
                    "collection": value
                });
            verify(page !== null);
            waitForRendering(page);
            return page;
        }

        function test_twoApps() {
            const state = loadedState();
            const page = makePage(state, collection(state, "Photo & Vidéo"));
            compare(findChild(page, "headerTitle").text, "Photo & Vidéo");
            compare(findChild(page, "headerSubtitle").text, "2 applications");
            const grid = findChild(page, "appGrid");
            compare(grid.count, 2);
            compare(findChild(grid.itemAt(0), "appear").delay, 0);
            fuzzyCompare(findChild(grid.itemAt(1), "appear").delay, 0.04, 1e-9);
            // The cards fill their column, the first at the grid's left edge.
            const card = findChild(grid.itemAt(0), "card");
            fuzzyCompare(card.width, grid.columnWidth, 0.5);
            compare(card.height, 180);
            fuzzyCompare(grid.itemAt(0).mapToItem(grid, 0, 0).x, 0, 0.5);
        }

        function test_clickOpensTheApp() {
            const state = loadedState();
            const page = makePage(state, collection(state, "Photo & Vidéo"));
            mouseClick(findChild(findChild(page, "appGrid").itemAt(1), "card"));
            compare(state.selectedItem.app.slug, "pellicule");
            compare(state.recentItems.length, 1, "through selectAndOpen");
        }

        function test_defaultAccentWithoutTint() {
            Preferences.backgroundTintName = "none";
            const state = loadedState();
            const page = makePage(state, collection(state, "Jeux & Divertissement"));
            compare(findChild(page, "collectionHeader").tint, Catalog.defaultAccent);
            compare(findChild(page, "headerSubtitle").text, "13 applications");
        }
    }
}
