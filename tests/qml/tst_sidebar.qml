import QtQuick
import QtTest
import OlvaneApps
import OlvaneTest

// The sidebar: what each row writes, which row is active, the search field, the collections and
// the navigation messages of the menu commands.
Item {
    id: host

    width: 230
    height: 900

    PortfolioViewModel {
        id: state
    }

    SidebarView {
        id: sidebar

        height: parent.height
        viewModel: state
    }

    // A sidebar on a state that never loaded.
    Component {
        id: emptySidebarComponent

        Item {
            property alias state: emptyState

            visible: false

            PortfolioViewModel {
                id: emptyState
            }
            SidebarView {
                height: 600
                viewModel: emptyState
            }
        }
    }

    TestCase {
        id: test

        name: "Sidebar"
        when: windowShown

        function initTestCase() {
            state.portfolioBaseURL = Seams.demoPortfolio();
            state.loadApps();
            tryCompare(state, "isLoading", false, 10000);
            compare(state.errorMessage, undefined);
            waitForRendering(sidebar); // the collections group appeared: let the layout settle
        }

        function init() {
            Seams.reset();
            state.selectedItem = undefined;
            state.selectedCollection = undefined;
            state.selectedCategory = undefined;
            state.isShowingFavorites = false;
            state.searchText = "";
            sidebar.collectionsExpanded = false;
        }

        function row(name) {
            const item = findChild(sidebar, name);
            verify(item !== null, "no " + name);
            return item;
        }

        function test_rows_data() {
            return [{
                    "tag": "Accueil",
                    "row": "homeRow",
                    "category": undefined,
                    "favorites": false
                }, {
                    "tag": "Favoris",
                    "row": "favoritesRow",
                    "category": undefined,
                    "favorites": true
                }, {
                    "tag": "Jeux Vidéo",
                    "row": "categoryRow:Jeux Vidéo",
                    "category": "Jeux Vidéo",
                    "favorites": false
                }, {
                    "tag": "Apps Web",
                    "row": "categoryRow:Apps Web",
                    "category": "Apps Web",
                    "favorites": false
                },];
        }

        function test_rows(data) {
            state.searchText = "musique";
            state.isShowingFavorites = !data.favorites;
            state.selectedCollection = state.smartCollections.collections[0];
            mouseClick(row(data.row));
            compare(state.searchText, "");
            compare(state.isShowingFavorites, data.favorites);
            compare(state.selectedCategory === undefined ? undefined : state.selectedCategory.rawValue, data.category);
            compare(state.selectedCollection, undefined);
            verify(row(data.row).active);
            const others = ["homeRow", "favoritesRow", "categoryRow:Jeux Vidéo", "categoryRow:Apps Web"].filter(name => name !== data.row);
            for (const other of others)
                verify(!row(other).active, other + " is not the current place");
        }

        // An entry shows its page, whatever app or collection was shown over it.
        function test_rowsLeaveTheItemShown_data() {
            return [{
                    "tag": "home",
                    "row": "homeRow"
                }, {
                    "tag": "favourites",
                    "row": "favoritesRow"
                }, {
                    "tag": "category",
                    "row": "categoryRow:Jeux Vidéo"
                }];
        }
        function test_rowsLeaveTheItemShown(data) {
            state.selectedCategory = Catalog.categories[2];
            state.selectedCollection = state.smartCollections.collections[0];
            state.selectAndOpen(state.allApps[0]);
            mouseClick(row(data.row));
            compare(state.selectedItem, undefined);
            compare(state.selectedCollection, undefined);
            verify(row(data.row).active);
        }

        function test_searchFieldAndClearButton() {
            const clear = row("clearSearch");
            const box = row("searchBox");
            const home = row("homeRow");
            verify(!clear.visible);
            const height = box.height;
            const homeY = home.mapToItem(sidebar, 0, 0).y;
            sidebar.searchField.forceActiveFocus();
            keyClick(Qt.Key_J);
            compare(state.searchText, "j");
            verify(clear.visible, "shows with one character");
            // The button takes its place in the field without moving anything.
            waitForRendering(sidebar);
            compare(box.height, height);
            compare(home.mapToItem(sidebar, 0, 0).y, homeY);
            keyClick(Qt.Key_E);
            keyClick(Qt.Key_U);
            compare(state.searchText, "jeu");
            mouseClick(clear);
            compare(state.searchText, "");
            compare(sidebar.searchField.text, "");
            verify(!clear.visible);
        }

        function test_typingThenCategoryEmptiesTheField() {
            sidebar.searchField.forceActiveFocus();
            keyClick(Qt.Key_A);
            mouseClick(row("categoryRow:Apps iOS"));
            compare(sidebar.searchField.text, "");
        }

        function test_collections() {
            const collections = state.smartCollections.collections.slice();
            verify(collections.length > 6, "the demo has more than six collections");
            const disclosure = row("collectionsDisclosure");
            verify(disclosure.visible);
            compare(findChild(sidebar, "collectionRow:" + collections[0].id).visible, false, "collapsed at first");
            mouseClick(disclosure);
            for (let i = 0; i < collections.length; ++i) {
                const entry = findChild(sidebar, "collectionRow:" + collections[i].id);
                compare(entry !== null, i < 6, collections[i].name);
            }
            state.selectedCategory = Catalog.categories[0];
            state.isShowingFavorites = true;
            state.searchText = "x";
            mouseClick(findChild(sidebar, "collectionRow:" + collections[1].id));
            compare(state.selectedCollection.id, collections[1].id);
            compare(state.selectedCategory, undefined);
            compare(state.isShowingFavorites, false);
            compare(state.searchText, "");
        }

        function test_noCollectionsNoGroup() {
            const other = createTemporaryObject(emptySidebarComponent, test);
            compare(other.state.smartCollections.collections.length, 0);
            verify(!findChild(other, "collectionsDisclosure").visible);
        }

        function test_navigationRequests_data() {
            return [{
                    "tag": "category",
                    "go": () => NavigationCenter.navigateToCategory(Catalog.category("Vidéos")),
                    "expectCategory": "Vidéos",
                    "expectFavorites": false
                }, {
                    "tag": "favourites",
                    "go": () => NavigationCenter.navigateToFavorites(),
                    "expectCategory": undefined,
                    "expectFavorites": true
                }, {
                    "tag": "home",
                    "go": () => NavigationCenter.navigateHome(),
                    "expectCategory": undefined,
                    "expectFavorites": false
                },];
        }

        function test_navigationRequests(data) {
            state.selectedCategory = Catalog.categories[1];
            state.isShowingFavorites = !data.expectFavorites;
            data.go();
            compare(state.selectedCategory === undefined ? undefined : state.selectedCategory.rawValue, data.expectCategory);
            compare(state.isShowingFavorites, data.expectFavorites);
        }

        function test_goBackAndFocusSearch() {
            state.selectedCategory = Catalog.categories[4];
            state.selectAndOpen(state.allApps[1]);
            state.selectedCollection = state.smartCollections.collections[0];
            state.searchText = "jeu";
            NavigationCenter.goBack();
            verify(state.selectedItem !== undefined, "back is the window's, not the sidebar's");
            NavigationCenter.focusSearch();
            compare(state.searchText, "");
            verify(!sidebar.searchField.activeFocus, "focus does not move");
        }

        function test_siteRowOpensThePortfolio() {
            mouseClick(row("siteRow"));
            Seams.refresh();
            compare(Seams.openedUrls, [state.portfolioBaseURL]);
        }

        function test_siteRowColour_data() {
            return [{
                    "tag": "none",
                    "tint": "none",
                    "accent": Catalog.defaultAccent
                }, {
                    "tag": "orange",
                    "tint": "orange",
                    "accent": Catalog.namedColor("orange")
                },];
        }

        function test_siteRowColour(data) {
            // The accent follows the tint once a window's state exists.
            const live = createTemporaryQmlObject("import OlvaneApps; PortfolioViewModel {}", test);
            Preferences.backgroundTintName = data.tint;
            verify(Qt.colorEqual(row("siteRow").accent, data.accent), "" + row("siteRow").accent);
        }

        function test_versionText() {
            compare(row("versionText").text, "v" + SystemServices.appVersion);
        }
    }
}
