import QtQuick
import QtTest
import OlvaneApps
import OlvaneTest

// The keyboard, the same everywhere: Return and Space press every button, Space previews a card,
// the arrows keep a grid's header in view and scroll only enough, every Tab stop shows the focus
// ring and context menus stay inside the window.
Item {
    id: host

    width: 1000
    height: 700

    // The fixture catalogue, loaded once; it outlives every view made on it.
    PortfolioViewModel {
        id: fixture
    }
    Component {
        id: detailComponent

        AppDetailView {
            anchors.fill: parent
        }
    }
    Component {
        id: contentComponent

        ContentView {
            anchors.fill: parent
            loadOnStart: false
        }
    }
    Component {
        id: categoryComponent

        CategoryDetailView {
            width: host.width
            height: 420
        }
    }
    // The search results on a page of their own, under a header.
    Component {
        id: resultsComponent

        PageScroller {
            id: scroller

            required property PortfolioViewModel viewModel

            width: host.width
            height: 420
            contentHeight: column.implicitHeight

            Column {
                id: column

                width: scroller.width
                spacing: 16

                Rectangle {
                    objectName: "header"
                    width: parent.width
                    height: 60
                    color: "transparent"
                }
                SearchResults {
                    width: parent.width
                    viewModel: scroller.viewModel
                    page: scroller
                }
            }
        }
    }
    Component {
        id: appCardComponent

        AppCardView {
        }
    }
    Component {
        id: featuredAppComponent

        FeaturedAppCard {
        }
    }
    Component {
        id: appCellComponent

        CategoryCell {
            width: 230
        }
    }
    Component {
        id: videoCardComponent

        VideoCardView {
        }
    }
    Component {
        id: featuredVideoComponent

        FeaturedVideoCard {
        }
    }
    Component {
        id: videoCellComponent

        VideoCell {
            width: 230
        }
    }

    TestCase {
        name: "Keyboard"
        when: windowShown

        function initTestCase() {
            fixture.portfolioBaseURL = Seams.portfolio("screens");
            fixture.loadApps();
            tryCompare(fixture, "isLoading", false, 10000);
            compare(fixture.errorMessage, undefined);
        }
        function init() {
            Seams.reset();
            fixture.selectedItem = undefined;
            fixture.selectedCategory = undefined;
            if (fixture.isFavorite("vitrine"))
                fixture.toggleFavorite("vitrine");
        }
        function cleanup() {
            if (!QuickLook.visible)
                return;
            QuickLook.close();
            // The preview window took the keyboard: give it back to the tests' window.
            host.Window.window.requestActivate();
            tryVerify(() => host.Window.window.active);
        }

        function app(state, slug) {
            for (const candidate of state.allApps) {
                if (candidate.slug === slug)
                    return candidate;
            }
            fail("no app " + slug);
        }
        function detailPage(state, slug) {
            state.selectedItem = app(state, slug);
            const page = createTemporaryObject(detailComponent, host, {
                    "viewModel": state,
                    "item": state.selectedItem
                });
            verify(page !== null);
            tryVerify(() => page.content !== null);
            waitForRendering(page);
            return page;
        }
        function contains(ancestor, item) {
            for (; item; item = item.parent) {
                if (item === ancestor)
                    return true;
            }
            return false;
        }
        function visibleRings(item, found) {
            if (!item.visible)
                return found;
            if (item.objectName === "focusRing")
                found.push(item);
            for (let i = 0; i < item.children.length; ++i)
                visibleRings(item.children[i], found);
            return found;
        }
        // Where an item lies in the window.
        function windowRect(item) {
            const corner = item.mapToItem(null, 0, 0);
            return Qt.rect(corner.x, corner.y, item.width, item.height);
        }

        // Each row: the detail page's button, the key, and what it must have done.
        function test_keysPressTheButtons_data() {
            const rows = [];
            for (const key of [["Return", Qt.Key_Return], ["Enter", Qt.Key_Enter], ["Space", Qt.Key_Space]]) {
                for (const button of ["starButton", "openButton", "shareButton", "githubButton", "backButton"])
                    rows.push({
                            "tag": button + " " + key[0],
                            "button": button,
                            "key": key[1]
                        });
            }
            return rows;
        }
        function test_keysPressTheButtons(data) {
            const state = fixture;
            const page = detailPage(state, "vitrine");
            const hero = findChild(page, "hero");
            const button = findChild(page, data.button);
            button.forceActiveFocus(Qt.TabFocusReason);
            verify(button.activeFocus);
            keyClick(data.key);
            switch (data.button) {
            case "starButton":
                verify(state.isFavorite("vitrine"));
                compare(button.text, "Retirer des favoris");
                break;
            case "openButton":
                compare(Seams.openedUrls, [hero.facts.openAddress]);
                break;
            case "shareButton":
                tryCompare(findChild(hero, "shareMenu"), "opened", true);
                findChild(hero, "shareMenu").close();
                break;
            case "githubButton":
                compare(Seams.openedUrls, ["https://github.com/olvane/vitrine"]);
                break;
            case "backButton":
                compare(state.selectedItem, undefined);
                break;
            }
            // The key went nowhere else.
            if (data.button !== "openButton" && data.button !== "githubButton")
                compare(Seams.openedUrls, []);
        }

        function test_spacePreviewsTheCard_data() {
            return [{
                    "tag": "app card",
                    "component": appCardComponent,
                    "video": false
                }, {
                    "tag": "featured app card",
                    "component": featuredAppComponent,
                    "video": false
                }, {
                    "tag": "category cell",
                    "component": appCellComponent,
                    "video": false
                }, {
                    "tag": "video card",
                    "component": videoCardComponent,
                    "video": true
                }, {
                    "tag": "featured video card",
                    "component": featuredVideoComponent,
                    "video": true
                }, {
                    "tag": "video cell",
                    "component": videoCellComponent,
                    "video": true
                }];
        }
        function test_spacePreviewsTheCard(data) {
            const state = fixture;
            const vitrine = app(state, "vitrine");
            const video = state.remoteVideos[0];
            const card = createTemporaryObject(data.component, host, data.video ? {
                    "viewModel": state,
                    "video": video
                } : {
                    "viewModel": state,
                    "app": vitrine
                });
            verify(card);
            const clicks = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: \"clicked\" }", host);
            clicks.target = card;
            card.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Space);
            tryVerify(() => QuickLook.visible);
            // An app shows its screenshots (a text that is no address left out) under its name; a
            // video, its page.
            compare(QuickLook.items.map(String), data.video ? [video.url] : vitrine.images.filter(image => image.startsWith("http")));
            compare(QuickLook.appName, data.video ? "" : vitrine.name);
            // The preview opens nothing else.
            compare(clicks.count, 0);
            compare(state.selectedItem, undefined);
        }

        // From the first row the page stays at its top, header shown; down a row it scrolls just
        // enough for the row (and the grid's margin under it); back up, the header shows again.
        function test_arrowsKeepTheHeaderInView_data() {
            return [{
                    "tag": "category grid",
                    "margin": 16
                }, {
                    "tag": "search results",
                    "margin": 12
                }];
        }
        function test_arrowsKeepTheHeaderInView(data) {
            const state = fixture;
            // The cell's place (the slot of an adaptive grid, whose cell may still be coming in).
            let page, grid, cell, place;
            if (data.tag === "category grid") {
                page = createTemporaryObject(categoryComponent, host, {
                        "viewModel": state,
                        "category": Catalog.category("Jeux Vidéo")
                    });
                grid = findChild(page, "appGrid");
                page = page.flickable;
                cell = index => grid.itemAt(index).focusTarget;
                place = index => grid.itemAt(index);
            } else {
                page = createTemporaryObject(resultsComponent, host, {
                        "viewModel": state
                    });
                grid = findChild(page, "appGrid");
                cell = index => grid.view.itemAtIndex(index);
                place = cell;
            }
            waitForRendering(page);
            verify(grid.columns > 1);
            verify(grid.focusCell(0));
            verify(cell(0).activeFocus);
            compare(page.contentY, 0);
            keyClick(Qt.Key_Right);
            verify(cell(1).activeFocus);
            compare(page.contentY, 0);
            keyClick(Qt.Key_Up);
            keyClick(Qt.Key_Left);
            verify(cell(0).activeFocus);
            compare(page.contentY, 0);
            keyClick(Qt.Key_Down);
            verify(cell(grid.columns).activeFocus);
            verify(page.contentY > 0);
            const below = place(grid.columns);
            // Only enough: the row's bottom and its margin end the view.
            const bottom = below.mapToItem(page, 0, 0).y + below.height;
            fuzzyCompare(bottom + data.margin, page.height, 1);
            keyClick(Qt.Key_Up);
            verify(cell(0).activeFocus);
            compare(page.contentY, 0);
        }

        // Every Tab stop of a screen shows one focus ring, on itself or around it.
        function test_everyTabStopShowsItsRing_data() {
            return [{
                    "tag": "home"
                }, {
                    "tag": "category"
                }, {
                    "tag": "app page"
                }];
        }
        function test_everyTabStopShowsItsRing(data) {
            Preferences.hasSeenOnboarding = true;
            const content = createTemporaryObject(contentComponent, host);
            const state = content.viewModel;
            state.portfolioBaseURL = Seams.portfolio("screens");
            state.loadApps();
            tryCompare(state, "isLoading", false, 10000);
            if (data.tag === "category")
                state.selectedCategory = Catalog.category("Jeux Vidéo");
            else if (data.tag === "app page")
                state.selectedItem = app(state, "vitrine");
            waitForRendering(content);
            const window = host.Window.window;
            const seen = [];
            for (let step = 0; step < 60; ++step) {
                keyClick(Qt.Key_Tab);
                const focused = window.activeFocusItem;
                verify(focused, "step " + step);
                if (seen.indexOf(focused) >= 0)
                    break;
                seen.push(focused);
                const rings = visibleRings(content, []);
                const name = focused.objectName || focused.Accessible.name || String(focused);
                compare(rings.length, 1, name + ": " + rings.length + " rings");
                verify(contains(focused, rings[0]) || contains(rings[0].parent, focused), name + ": the ring is elsewhere");
            }
            verify(seen.length > 5, seen.length + " Tab stops");
        }

        // A menu opened from the keyboard by a card in the window's bottom-right corner, or at the
        // pointer there, or under "Partager" at the bottom, lies inside the window.
        function test_menusStayInsideTheWindow_data() {
            return [{
                    "tag": "app card, keyboard",
                    "component": appCardComponent,
                    "pointer": false
                }, {
                    "tag": "app card, pointer",
                    "component": appCardComponent,
                    "pointer": true
                }, {
                    "tag": "video card, keyboard",
                    "component": videoCardComponent,
                    "pointer": false
                }, {
                    "tag": "video card, pointer",
                    "component": videoCardComponent,
                    "pointer": true
                }, {
                    "tag": "share menu",
                    "component": null,
                    "pointer": false
                }];
        }
        function test_menusStayInsideTheWindow(data) {
            const state = fixture;
            const window = host.Window.window;
            let menu;
            if (data.component) {
                const card = createTemporaryObject(data.component, host, data.component === videoCardComponent ? {
                        "viewModel": state,
                        "video": state.remoteVideos[0]
                    } : {
                        "viewModel": state,
                        "app": app(state, "vitrine")
                    });
                // Its corner in the window's.
                card.x = window.width - card.width;
                card.y = window.height - card.height;
                card.forceActiveFocus(Qt.TabFocusReason);
                if (data.pointer)
                    mouseClick(card, card.width - 2, card.height - 2, Qt.RightButton);
                else
                    keyClick(Qt.Key_Menu);
                menu = card.contextMenu;
            } else {
                const page = detailPage(state, "vitrine");
                const share = findChild(page, "shareButton");
                const hero = findChild(page, "hero");
                // The hero pushed down to the bottom, its actions with it.
                hero.y = window.height - findChild(page, "actionRow").mapToItem(hero, 0, 0).y - share.height;
                share.forceActiveFocus(Qt.TabFocusReason);
                keyClick(Qt.Key_Return);
                menu = findChild(hero, "shareMenu");
            }
            verify(menu);
            tryCompare(menu, "opened", true);
            const shown = windowRect(menu.background);
            verify(shown.width > 100 && shown.height > 40, JSON.stringify(shown));
            verify(shown.x >= 0 && shown.y >= 0, JSON.stringify(shown));
            verify(shown.x + shown.width <= window.width && shown.y + shown.height <= window.height, JSON.stringify(shown) + " in " + window.width + "×" + window.height);
            menu.close();
            tryCompare(menu, "visible", false);
        }
    }
}
