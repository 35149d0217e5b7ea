import QtQuick
import QtTest
import OlvaneApps
import OlvaneTest

// The home page: which body it shows, the header, the web search popover, the sections in order
// with their clicks, the web grid's cap and the notice of a failed load.
Item {
    id: host

    width: 1000
    height: 800

    // A window's state with its home page, owned like the root view owns them.
    Component {
        id: homeComponent

        Item {
            id: window

            property PortfolioViewModel state: PortfolioViewModel {
            }
            readonly property alias home: home

            anchors.fill: parent

            HomeView {
                id: home

                anchors.fill: parent
                viewModel: window.state
            }
        }
    }

    TestCase {
        name: "Home"
        when: windowShown

        function init() {
            Seams.reset();
        }

        // A home page on a state that loads from `base` (nothing loaded without it).
        function makeHome(base) {
            const window = createTemporaryObject(homeComponent, host);
            verify(window);
            const state = window.state;
            if (base !== undefined) {
                state.portfolioBaseURL = base;
                state.loadApps();
                tryCompare(state, "isLoading", false, 10000);
            }
            return window.home;
        }
        function descendant(item, name) {
            if (!item)
                return null;
            if (item.objectName === name)
                return item;
            const children = item.children || [];
            for (let i = 0; i < children.length; ++i) {
                const found = descendant(children[i], name);
                if (found)
                    return found;
            }
            return null;
        }
        // Lets the positioners place what a change showed or hid (they do it before a frame).
        function settle(home) {
            waitForRendering(home, 300);
        }
        // Scrolls the page (at once) so that the item shows, then clicks it.
        function clickIn(home, item) {
            verify(item);
            settle(home);
            home.page.scrollTo(item.mapToItem(home.page.contentItem, 0, 0).y - 40, false);
            settle(home);
            mouseClick(item);
        }
        function visibleBadges(item) {
            let count = item.objectName === "noveltyBadge" && item.visible ? 1 : 0;
            const children = item.children || [];
            for (let i = 0; i < children.length; ++i)
                count += visibleBadges(children[i]);
            return count;
        }
        function visibleSections(home) {
            const sections = home.currentBody;
            const names = [];
            for (let i = 0; i < sections.children.length; ++i) {
                const child = sections.children[i];
                if (child.visible && child.objectName.length > 0)
                    names.push(child.objectName);
            }
            return names;
        }

        function test_loadingWinsOverSearch() {
            const home = makeHome();
            const state = home.viewModel;
            verify(state.isLoading);
            state.searchText = "ciel";
            compare(home.body, "loading");
            compare(home.currentBody.objectName, "loadingState");
        }

        function test_bodies_data() {
            return [{
                    "tag": "one space shows results",
                    "search": " ",
                    "body": "searchResults",
                    "apps": undefined,
                    "videos": undefined
                }, {
                    "tag": "apps without videos",
                    "search": "Tirelire",
                    "body": "searchResults",
                    "apps": true,
                    "videos": false
                }, {
                    "tag": "neither",
                    "search": "zzqxw",
                    "body": "searchResults",
                    "apps": false,
                    "videos": false
                }, {
                    "tag": "no search",
                    "search": "",
                    "body": "sections"
                }];
        }
        function test_bodies(data) {
            const home = makeHome(Seams.demoPortfolio());
            const state = home.viewModel;
            state.searchText = data.search;
            compare(home.currentBody.objectName, data.body);
            if (data.body !== "searchResults")
                return;
            const results = home.currentBody;
            compare(descendant(results, "resultsLabel").text, "Résultats pour « " + data.search + " »");
            const apps = state.filteredApps.length > 0;
            const videos = state.filteredVideos.length > 0;
            if (data.apps !== undefined) {
                compare(apps, data.apps);
                compare(videos, data.videos);
            }
            compare(descendant(results, "appResults").visible, apps);
            compare(descendant(results, "videoResults").visible, videos);
            compare(descendant(results, "noResult").visible, !apps && !videos);
            compare(results.appCount, state.filteredApps.length);
            compare(descendant(results, "forgivingResults").visible, false);
        }

        // Nothing found as typed: the apps found with accents ignored are offered, and open.
        function test_noResultOffersAccentFreeMatches() {
            const home = makeHome(Seams.demoPortfolio());
            const state = home.viewModel;
            state.searchText = "foulee";
            compare(state.filteredApps.length, 0);
            compare(state.filteredVideos.length, 0);
            const offered = descendant(home.currentBody, "forgivingResults");
            tryVerify(() => offered.visible);
            verify(descendant(home.currentBody, "noResult").visible);
            const grid = descendant(offered, "forgivingGrid");
            tryVerify(() => grid.view.itemAtIndex(0) !== null);
            compare(grid.view.itemAtIndex(0).app.name, "Foulée");
            clickIn(home, grid.view.itemAtIndex(0));
            compare(state.selectedItem.app.name, "Foulée");
        }

        // Videos are offered too: "meteo" finds the video about "météo".
        function test_noResultOffersAccentFreeVideos() {
            const home = makeHome(Seams.demoPortfolio());
            const state = home.viewModel;
            state.searchText = "meteo";
            compare(state.filteredApps.length, 0);
            compare(state.filteredVideos.length, 0);
            verify(state.forgivingVideos.length > 0);
            const offered = descendant(home.currentBody, "forgivingResults");
            tryVerify(() => offered.visible);
            const grid = descendant(offered, "forgivingVideoGrid");
            tryVerify(() => grid.view.itemAtIndex(0) !== null);
            compare(grid.view.itemAtIndex(0).video.title, "Créer une appli météo avec les données ouvertes");
            clickIn(home, grid.view.itemAtIndex(0));
            verify(state.selectedItem.isVideo);
        }

        function test_resultCardsOpenTheirPage() {
            const home = makeHome(Seams.demoPortfolio());
            const state = home.viewModel;
            state.searchText = "Ciel Clair";
            const grid = descendant(home.currentBody, "appGrid");
            tryVerify(() => grid.view.itemAtIndex(0) !== null);
            clickIn(home, grid.view.itemAtIndex(0));
            verify(state.selectedItem !== undefined);
            compare(state.selectedItem.app.name, "Ciel Clair");
        }

        // Typing on: the cards of the apps that still match are the same cards.
        function test_resultsKeepTheCardsOfAppsThatStay() {
            const home = makeHome(Seams.demoPortfolio());
            const state = home.viewModel;
            const app = state.webApps[0];
            state.searchText = app.name.substring(0, 1);
            const grid = descendant(home.currentBody, "appGrid");
            const before = state.filteredApps.findIndex(a => a.id === app.id);
            verify(before >= 0);
            tryVerify(() => grid.view.itemAtIndex(before) !== null);
            const card = grid.view.itemAtIndex(before);
            state.searchText = app.name;
            const after = state.filteredApps.findIndex(a => a.id === app.id);
            verify(after >= 0);
            compare(grid.view.itemAtIndex(after), card);
            compare(card.app.id, app.id);
        }

        // However the search is typed, extended and replaced, every result has its card, at its
        // place; two results may share a name.
        function test_resultsFollowEveryEdit() {
            const home = makeHome(Seams.demoPortfolio());
            const state = home.viewModel;
            const edits = ["photo", "l", "ly", "lyo", "lyon", "m", "mu", "musique", "photo", "lyon"];
            for (const text of edits) {
                state.searchText = text;
                const grid = descendant(home.currentBody, "appGrid");
                settle(home);
                const apps = state.filteredApps;
                compare(grid.view.count, apps.length, text);
                const places = new Set();
                // The grid builds the rows that show: the first two at least.
                const shown = Math.min(apps.length, 2 * grid.columns);
                for (let i = 0; i < shown; ++i) {
                    const card = grid.view.itemAtIndex(i);
                    verify(card, text + ": card " + i);
                    compare(card.app.id, apps[i].id, text + ": card " + i);
                    verify(card.visible && card.opacity > 0, text + ": card " + i + " shows");
                    places.add(card.x + "," + card.y);
                }
                compare(places.size, shown, text + ": one place per card");
            }
        }

        function test_header() {
            const home = makeHome(Seams.demoPortfolio());
            const state = home.viewModel;
            compare(descendant(home.header, "catalogueSize").text, state.allApps.length + " applications · " + state.remoteVideos.length + " vidéos");
            // The name inside the phrase: taking it out gives the phrase back, punctuation last.
            const phrase = state.greetingService.currentGreeting;
            const greeting = descendant(home.header, "greeting").text;
            verify(greeting.includes(", " + state.userName), greeting);
            compare(greeting.replace(", " + state.userName, ""), phrase);
            if ("?!.…".includes(phrase.slice(-1)))
                compare(greeting.slice(-1), phrase.slice(-1));
            compare(descendant(home.header, "time").text, state.greetingService.currentTime);
            compare(descendant(home.header, "date").text, state.greetingService.currentDate);
        }

        function test_headerOfAnEmptyCatalogue() {
            const home = makeHome();
            compare(descendant(home.header, "catalogueSize").text, "0 applications · 0 vidéos");
        }

        function openPopover(home) {
            settle(home);
            mouseClick(home.header.webSearchButton);
            verify(home.showWebSearch);
            tryCompare(home.header.popover, "opened", true);
            tryVerify(() => home.header.popover.field.activeFocus);
            settle(home);
            return home.header.popover;
        }

        function test_webSearchSubmitsWithReturn() {
            const home = makeHome();
            openPopover(home);
            keyClick("c");
            keyClick("+");
            keyClick("+");
            compare(home.webSearchQuery, "c++");
            keyClick(Qt.Key_Return);
            compare(Seams.openedUrls, ["https://duckduckgo.com/?q=c%2B%2B"]);
            compare(home.webSearchQuery, "");
            verify(!home.showWebSearch);
            tryCompare(home.header.popover, "visible", false);
        }

        function test_webSearchButtonSubmitsEvenEmpty() {
            const home = makeHome();
            const popover = openPopover(home);
            mouseClick(descendant(popover.contentItem, "searchButton"));
            compare(Seams.openedUrls, ["https://duckduckgo.com"]);
            verify(!home.showWebSearch);
        }

        function test_cancelKeepsTheText() {
            const home = makeHome();
            let popover = openPopover(home);
            keyClick("a");
            keyClick("b");
            mouseClick(descendant(popover.contentItem, "cancelButton"));
            verify(!home.showWebSearch);
            tryCompare(popover, "visible", false);
            compare(home.webSearchQuery, "ab");
            compare(Seams.openedUrls, []);
            popover = openPopover(home);
            compare(popover.field.text, "ab");
            // A click outside closes it too, and keeps the text.
            mouseClick(host, 20, host.height - 20);
            tryCompare(home, "showWebSearch", false);
            compare(home.webSearchQuery, "ab");
        }

        function test_sectionsInOrder() {
            const home = makeHome(Seams.demoPortfolio());
            const state = home.viewModel;
            compare(visibleSections(home), ["websiteSection", "statsRow", "categoriesGrid", "collectionsSection", "webSection", "carousel", "carousel", "carousel", "videosSection"]);
            // A visit adds the recent items, after the collections.
            state.selectAndOpen(state.webApps[0]);
            state.selectedItem = undefined;
            compare(visibleSections(home)[4], "recentSection");
        }

        function test_emptyCatalogueStillShowsEverySection() {
            const home = makeHome(Seams.portfolio("home0"));
            const state = home.viewModel;
            compare(state.errorMessage, undefined);
            compare(state.allApps.length, 0);
            compare(visibleSections(home), ["websiteSection", "statsRow", "categoriesGrid", "webSection", "carousel", "carousel", "carousel", "videosSection"]);
            const stats = descendant(home.currentBody, "statsRow");
            for (const name of ["apps", "installables", "videos", "popular"])
                compare(descendant(stats, name).value, 0);
            const tiles = descendant(home.currentBody, "categoriesGrid");
            compare(descendant(tiles.children[0], "count").text, "0 app");
            compare(descendant(home.currentBody, "webSection").grid.count, 0);
        }

        // Each tile counts what its page lists; the videos tile its videos.
        function test_categoryTilesCount() {
            const home = makeHome(Seams.demoPortfolio());
            const state = home.viewModel;
            tryVerify(() => descendant(home.currentBody, "categoriesGrid") !== null);
            const tiles = descendant(home.currentBody, "categoriesGrid");
            const countOf = raw => {
                for (let i = 0; i < tiles.children.length; ++i) {
                    const tile = tiles.children[i];
                    if (tile.category && tile.category.rawValue === raw)
                        return descendant(tile, "count").text;
                }
                return undefined;
            };
            compare(countOf("Vidéos"), state.remoteVideos.length + " vidéos");
            verify(state.remoteVideos.length > 1);
            compare(countOf("Apps Web"), state.apps("Apps Web").length + " apps");
            compare(countOf("Jeux Vidéo"), state.apps("Jeux Vidéo").length + " apps");
        }

        function test_webGridCap_data() {
            return [{
                    "tag": "twelve",
                    "portfolio": "home12",
                    "total": 12,
                    "more": ""
                }, {
                    "tag": "thirteen",
                    "portfolio": "home13",
                    "total": 13,
                    "more": "Voir les 1 autres…"
                }];
        }
        function test_webGridCap(data) {
            const home = makeHome(Seams.portfolio(data.portfolio));
            const state = home.viewModel;
            compare(state.webApps.length, data.total);
            const section = descendant(home.currentBody, "webSection");
            compare(section.grid.count, 12);
            compare(descendant(section, "webCount").text, data.total + " applications");
            const more = descendant(section, "moreButton");
            compare(more.visible, data.more.length > 0);
            if (more.visible) {
                compare(more.text, data.more);
                clickIn(home, more);
                compare(state.selectedCategory.rawValue, "Apps Web");
            }
        }

        function test_webCardsEnterOneAfterTheOther() {
            const home = makeHome(Seams.portfolio("home12"));
            const state = home.viewModel;
            const grid = descendant(home.currentBody, "webSection").grid;
            tryVerify(() => grid.view.itemAtIndex(4) !== null);
            const first = grid.view.itemAtIndex(0);
            const fifth = grid.view.itemAtIndex(4);
            let animation = null;
            for (let i = 0; i < fifth.resources.length; ++i)
                if (fifth.resources[i].delay !== undefined)
                    animation = fifth.resources[i];
            verify(animation);
            fuzzyCompare(animation.delay, 0.16, 0.0001);
            tryCompare(fifth, "opacity", 1);
            tryCompare(first, "scale", 1);
        }

        function test_sectionClicks() {
            const home = makeHome(Seams.demoPortfolio());
            const state = home.viewModel;
            const sections = home.currentBody;
            clickIn(home, descendant(sections, "websiteSection"));
            compare(Seams.openedUrls, [state.portfolioBaseURL]);
            const tiles = descendant(sections, "categoriesGrid");
            clickIn(home, tiles.children[1]);
            compare(state.selectedCategory.rawValue, Catalog.categories[1].rawValue);
            state.selectedCategory = undefined;
            const webSection = descendant(sections, "webSection");
            clickIn(home, descendant(webSection, "seeAll"));
            compare(state.selectedCategory.rawValue, "Apps Web");
            state.selectedCategory = undefined;
            clickIn(home, descendant(descendant(sections, "videosSection"), "seeAll"));
            compare(state.selectedCategory.rawValue, "Vidéos");
            state.selectedCategory = undefined;
            clickIn(home, webSection.grid.view.itemAtIndex(0));
            compare(state.selectedItem.app.id, state.webApps[0].id);
            state.selectedItem = undefined;
        }

        function test_figures() {
            const home = makeHome(Seams.demoPortfolio());
            const state = home.viewModel;
            const stats = descendant(home.currentBody, "statsRow");
            compare(descendant(stats, "apps").value, state.allApps.length);
            compare(descendant(stats, "installables").value, state.installableApps.length);
            compare(descendant(stats, "videos").value, state.remoteVideos.length);
            compare(descendant(stats, "popular").value, 0);
            for (let i = 0; i < 8; ++i)
                state.selectAndOpen(state.allApps[i]);
            state.selectedItem = undefined;
            compare(descendant(stats, "popular").value, 6);
        }

        // New items come first, in a row of their own, with their badge; the row goes with the
        // last of them.
        function test_noveltySection() {
            const home = makeHome(Seams.demoPortfolio());
            const state = home.viewModel;
            const section = descendant(home.currentBody, "noveltySection");
            verify(section);
            compare(section.visible, false);
            const app = state.allApps[0];
            const video = state.remoteVideos[0];
            try {
                Seams.markNewElsewhere([app.slug, video.idText]);
                tryCompare(section, "visible", true, 5000);
                settle(home);
                compare(visibleSections(home)[0], "noveltySection");
                const row = descendant(section, "noveltyRow");
                // Apps first: the demo lists this slug in two places.
                const apps = state.newApps.length;
                verify(apps >= 1);
                compare(state.newVideos.length, 1);
                compare(row.itemCount, apps + 1);
                tryCompare(row, "count", apps + 1);
                const appCard = row.view.itemAtIndex(0).children[0].item;
                const videoCard = row.view.itemAtIndex(apps).children[0].item;
                compare(appCard.app.slug, app.slug);
                compare(videoCard.video.idText, video.idText);
                for (const card of [appCard, videoCard]) {
                    verify(card.isNew);
                    verify(descendant(card, "noveltyBadge").visible);
                }
                compare(appCard.Accessible.name, app.name + ", Nouveau");
                compare(descendant(appCard, "noveltyBadge").label.text, "Nouveau");
                compare(descendant(section, "title").text, "Nouveautés");
                // The same app in the web grid wears it too.
                compare(visibleBadges(descendant(home.currentBody, "webSection")), 1);

                // Opened: the app is no longer new, and its cards elsewhere lose the badge.
                state.selectAndOpen(app);
                compare(row.itemCount, 1);
                tryCompare(row, "count", 1);
                tryVerify(() => row.view.itemAtIndex(0).children[0].item.video !== undefined);
                compare(row.view.itemAtIndex(0).children[0].item.video.idText, video.idText);
                compare(visibleBadges(descendant(home.currentBody, "webSection")), 0);
                Seams.markNewElsewhere([]);
                tryCompare(section, "visible", false, 5000);
            } finally {
                Seams.markNewElsewhere([]);
                Seams.clearCloudStore();
            }
        }

        // What is new comes above the cards after they show: with the pointer over them, the
        // page makes room by scrolling as much, so the card pointed at stays under the pointer;
        // the row going gives the room back.
        function test_lateNewsMoveNothingUnderThePointer() {
            const home = makeHome(Seams.demoPortfolio());
            const state = home.viewModel;
            const section = descendant(home.currentBody, "noveltySection");
            const grid = descendant(home.currentBody, "categoriesGrid");
            settle(home);
            const place = () => grid.mapToItem(home, 0, 0).y;
            const before = place();
            mouseMove(grid, grid.width / 2, 10);
            try {
                Seams.markNewElsewhere([state.allApps[0].slug]);
                tryCompare(section, "visible", true, 5000);
                settle(home);
                compare(place(), before);
                verify(home.page.contentY > 0);
                Seams.markNewElsewhere([]);
                tryCompare(section, "visible", false, 5000);
                settle(home);
                compare(place(), before);
                compare(home.page.contentY, 0);
            } finally {
                Seams.markNewElsewhere([]);
                Seams.clearCloudStore();
            }
        }

        function test_failedLoadShowsANoticeUntilALoadSucceeds() {
            const home = makeHome(Seams.deadPortfolio());
            const state = home.viewModel;
            verify(state.errorMessage !== undefined);
            verify(home.loadFailed);
            const notice = descendant(home.currentBody, "catalogueNotice");
            verify(notice.visible);
            compare(descendant(notice, "errorMessage").text, state.errorMessage);
            compare(visibleSections(home)[0], "catalogueNotice");
            // Still the whole page below it.
            verify(visibleSections(home).indexOf("webSection") > 0);
            state.portfolioBaseURL = Seams.demoPortfolio();
            // A retry changes nothing on the page but the button, which keeps the keyboard.
            const retry = descendant(notice, "retryButton");
            const noticeY = notice.mapToItem(home, 0, 0).y;
            retry.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Space);
            verify(state.isRefreshing && !state.isLoading);
            compare(retry.text, "Nouvel essai…");
            verify(retry.activeFocus);
            compare(home.body, "sections");
            verify(notice.visible);
            compare(notice.mapToItem(home, 0, 0).y, noticeY);
            keyClick(Qt.Key_Space); // once is enough: a second press starts nothing
            tryCompare(state, "isRefreshing", false, 10000);
            compare(state.errorMessage, undefined);
            verify(!descendant(home.currentBody, "catalogueNotice").visible);
        }
    }
}
