import QtQuick
import QtTest
import OlvaneApps
import OlvaneTest

// The detail page of an app or a video: what it shows, its actions, its tags and suggestions,
// the screenshots and their viewer.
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
        id: contentComponent

        ContentView {
            anchors.fill: parent
            loadOnStart: false
        }
    }
    Component {
        id: pageComponent

        AppDetailView {
            anchors.fill: parent
        }
    }

    // Copies are confirmed by the window's notice, through Desktop.
    SignalSpy {
        id: copiedSpy

        target: Desktop
        signalName: "copied"
    }
    SignalSpy {
        id: mailFailedSpy

        target: Desktop
        signalName: "mailFailed"
    }

    TestCase {
        name: "AppDetailView"
        when: windowShown

        function init() {
            Seams.reset();
            Seams.clearCloudStore();
            copiedSpy.clear();
            mailFailedSpy.clear();
        }

        function loadedState() {
            const state = createTemporaryObject(stateComponent, host);
            state.portfolioBaseURL = Seams.portfolio("screens");
            state.loadApps();
            tryCompare(state, "isLoading", false, 10000);
            compare(state.errorMessage, undefined);
            return state;
        }

        function app(state, slug) {
            for (const candidate of state.allApps) {
                if (candidate.slug === slug)
                    return candidate;
            }
            fail("no app " + slug);
        }

        function video(state, title) {
            for (const candidate of state.remoteVideos) {
                if (candidate.title === title)
                    return candidate;
            }
            fail("no video " + title);
        }

        // The page of an app or a video, as the root view shows it: for the selected item.
        function pageFor(state, value) {
            state.selectedItem = value;
            const page = createTemporaryObject(pageComponent, host, {
                    "viewModel": state,
                    "item": state.selectedItem
                });
            verify(page !== null);
            page.item = Qt.binding(() => state.selectedItem);
            tryVerify(() => page.content !== null);
            waitForRendering(page);
            return page;
        }

        function shown(page, name) {
            const item = findChild(page, name);
            verify(item !== null, name);
            return item.visible;
        }

        function test_nothingOptional() {
            const state = loadedState();
            const page = pageFor(state, app(state, "sobre"));
            verify(shown(page, "backButton"));
            verify(shown(page, "hero"));
            verify(shown(page, "description"));
            compare(findChild(page, "descriptionText").text, "Un outil minimal, sans rien de plus.");
            for (const name of ["slogans", "highlights", "motivation", "screenshots", "suggestions", "shownAddress", "launchBadge", "openButton", "shareButton", "githubButton", "collectionTags"])
                verify(!shown(page, name), name);
            verify(shown(page, "starButton"));
        }

        function test_everythingShown() {
            const state = loadedState();
            const page = pageFor(state, app(state, "vitrine"));
            for (const name of ["slogans", "highlights", "motivation", "description", "screenshots", "openButton", "shareButton", "githubButton"])
                verify(shown(page, name), name);
            mouseClick(findChild(page, "githubButton"));
            compare(Seams.openedUrls, ["https://github.com/olvane/vitrine"]);
        }

        function test_viewRecordedOnceWhenShown() {
            const state = loadedState();
            const vitrine = app(state, "vitrine");
            const page = pageFor(state, vitrine);
            compare(state.interestTracker.topApps.length, 1);
            compare(state.interestTracker.topApps[0], vitrine.id);
            // A suggestion replacing the item is counted by selectAndOpen only.
            state.selectedItem = app(state, "sixtine");
            compare(state.interestTracker.topApps.length, 1);
        }

        function test_shownHostAndOpenedAddress() {
            const state = loadedState();
            const page = pageFor(state, Seams.app({
                        "slug": "double",
                        "name": "Double",
                        "description": "Deux adresses.",
                        "url": "https://app.example.org/ouvrir",
                        "demoURL": "https://demo.example.net/essayer"
                    }));
            compare(findChild(page, "shownAddress").text, "demo.example.net");
            mouseClick(findChild(page, "openButton"));
            compare(Seams.openedUrls, ["https://app.example.org/ouvrir"]);
            compare(state.recentItems.length, 0, "opening the address counts nothing");

            // The share menu shares the opened address too.
            const hero = findChild(page, "hero");
            const menu = findChild(hero, "shareMenu");
            mouseClick(findChild(page, "shareButton"));
            tryVerify(() => menu.opened);
            mouseClick(findChild(menu, "copyLink"));
            compare(Seams.clipboardText, "https://app.example.org/ouvrir");
            compare(copiedSpy.count, 1);
            compare(copiedSpy.signalArguments[0][0], "Lien copié");
            mouseClick(findChild(page, "shareButton"));
            tryVerify(() => menu.opened);
            mouseClick(findChild(menu, "mail"));
            const mail = Seams.openedUrls[1];
            verify(mail.startsWith("mailto:?subject=&body="), mail);
            verify(mail.indexOf("app.example.org") > 0, mail);
            compare(mailFailedSpy.count, 0);
            // No mail program: the window is told, with the link to copy instead.
            Seams.workspaceTakesAddresses = false;
            mouseClick(findChild(page, "shareButton"));
            tryVerify(() => menu.opened);
            mouseClick(findChild(menu, "mail"));
            compare(mailFailedSpy.count, 1);
            compare(mailFailedSpy.signalArguments[0][0], "https://app.example.org/ouvrir");
            Seams.workspaceTakesAddresses = true;
            mouseClick(findChild(page, "shareButton"));
            tryVerify(() => menu.opened);
            mouseClick(findChild(menu, "qrCode"));
            const popup = findChild(hero, "qrPopup");
            tryVerify(() => popup.opened);
            const code = findChild(popup.contentItem, "qrCode");
            compare(code.text, "https://app.example.org/ouvrir");
            verify(code.moduleCount >= 21);
            Seams.reset();
            mouseClick(findChild(popup.contentItem, "copyLink"));
            compare(Seams.clipboardText, "https://app.example.org/ouvrir");
            compare(copiedSpy.count, 2);
            compare(copiedSpy.signalArguments[1][0], "Lien copié");
            keyClick(Qt.Key_Escape);
            tryVerify(() => !popup.visible);
        }

        function test_addressWithoutHostShownWhole() {
            const state = loadedState();
            const page = pageFor(state, Seams.app({
                        "slug": "courriel",
                        "name": "Courriel",
                        "description": "d",
                        "demoURL": "mailto:olvane@example.org"
                    }));
            compare(findChild(page, "shownAddress").text, "mailto:olvane@example.org");
        }

        function test_starTogglesAtOnce() {
            const state = loadedState();
            const page = pageFor(state, app(state, "vitrine"));
            const star = findChild(page, "starButton");
            compare(star.text, "Ajouter aux favoris");
            compare(star.symbol, "star");
            compare(star.foreground, Theme.secondary);
            mouseClick(star);
            verify(state.isFavorite("vitrine"));
            compare(star.text, "Retirer des favoris");
            compare(star.symbol, "star.fill");
            compare(star.foreground, Theme.readable(Catalog.namedColor("yellow", Theme.dark)));
            mouseClick(star);
            compare(star.text, "Ajouter aux favoris");
        }

        function test_tags_data() {
            return [{
                    "tag": "six collections",
                    "slug": "sixtine",
                    "tags": 4,
                    "more": "+2"
                }, {
                    "tag": "four collections",
                    "slug": "quadra",
                    "tags": 4,
                    "more": ""
                },];
        }

        function test_tags(data) {
            const state = loadedState();
            const page = pageFor(state, app(state, data.slug));
            const tags = findChild(page, "collectionTags");
            verify(tags.visible);
            compare(tags.shown.length, data.tags);
            compare(findChild(tags, "moreTags").parent.visible, data.more.length > 0);
            compare(tags.more, data.more);
        }

        // A tag shows its collection's page, whichever page the app was opened from.
        function test_tagShowsItsCollection_data() {
            return [{
                    "tag": "from a category",
                    "category": "Apps Web",
                    "favorites": false
                }, {
                    "tag": "from the favourites",
                    "category": undefined,
                    "favorites": true
                }];
        }
        function test_tagShowsItsCollection(data) {
            Preferences.hasSeenOnboarding = true;
            const content = createTemporaryObject(contentComponent, host);
            const state = content.viewModel;
            state.portfolioBaseURL = Seams.portfolio("screens");
            state.loadApps();
            tryCompare(state, "isLoading", false, 10000);
            if (data.category)
                state.selectedCategory = Catalog.category(data.category);
            state.isShowingFavorites = data.favorites;
            state.selectedItem = app(state, "quadra");
            tryVerify(() => content.currentScreen.content !== null);
            const tags = findChild(content.currentScreen, "collectionTags");
            const first = tags.shown[0];
            mouseClick(findChild(tags, "tag:" + first.id));
            compare(content.screen, "collection");
            compare(state.selectedCollection.id, first.id);
            compare(state.selectedItem, undefined);
            compare(state.selectedCategory, undefined);
            compare(state.isShowingFavorites, false);
            compare(state.searchText, "");
        }

        function test_launchBadge() {
            const state = loadedState();
            const page = pageFor(state, app(state, "vitrine"));
            const badge = findChild(page, "launchBadge");
            verify(!badge.visible, "never launched");
            for (let i = 0; i < 3; ++i)
                state.cloudSync.recordLaunch("vitrine");
            verify(badge.visible);
            compare(badge.children[0].text, "3");
            // What the number counts, to a screen reader and under the pointer.
            compare(badge.Accessible.name, "Ouverte 3 fois depuis OlvaneApps");
            const toolTip = findChild(badge, "toolTip");
            verify(!toolTip.active);
            mouseMove(badge, badge.width / 2, badge.height / 2);
            tryVerify(() => toolTip.active && toolTip.item.text === badge.Accessible.name);
        }

        function test_eightSuggestionsOfTwelve() {
            const state = loadedState();
            const page = pageFor(state, app(state, "arcade-01"));
            verify(shown(page, "suggestions"));
            const strip = findChild(page, "suggestionStrip");
            compare(strip.count, 8);
            page.flickable.scrollTo(page.flickable.contentHeight);
            // A tile opens its app on the same page, through selectAndOpen.
            mouseClick(strip.itemAtIndex(0));
            compare(state.selectedItem.app.slug, "arcade-02");
            compare(state.recentItems.length, 1);
            compare(state.recentItems[0].app.slug, "arcade-02");
        }

        function test_backReturnsBelowTheCollection() {
            const state = loadedState();
            state.selectedCategory = Catalog.category("Jeux Vidéo");
            state.selectedCollection = state.smartCollections.collections[0];
            const page = pageFor(state, app(state, "arcade-01"));
            mouseClick(findChild(page, "backButton"));
            compare(state.selectedItem, undefined);
            compare(state.selectedCollection, undefined);
            compare(state.selectedCategory.rawValue, "Jeux Vidéo");
        }

        function test_screenshotPhases() {
            const state = loadedState();
            const page = pageFor(state, app(state, "vitrine"));
            const gallery = findChild(page, "gallery");
            compare(gallery.count, 4);
            const tile = index => gallery.itemAtIndex(index).children[0];
            tryCompare(tile(0), "status", RemoteImage.Ready, 5000);
            tryCompare(tile(2), "status", RemoteImage.Error, 5000);
            verify(findChild(tile(2), "failed").visible);
            // An address that does not parse is never loaded: it keeps waiting.
            compare(tile(3).status, RemoteImage.Null);
            verify(findChild(tile(3), "spinner").visible);
        }

        function test_viewer() {
            const state = loadedState();
            const page = pageFor(state, app(state, "vitrine"));
            const gallery = findChild(page, "gallery");
            const viewer = findChild(page.content, "viewer");
            mouseClick(gallery.itemAtIndex(1).children[0]);
            tryVerify(() => viewer.opened);
            const counter = findChild(viewer.contentItem, "counter");
            compare(counter.text, "2 / 4");
            keyClick(Qt.Key_Right);
            compare(counter.text, "3 / 4");
            keyClick(Qt.Key_Right);
            keyClick(Qt.Key_Right);
            compare(counter.text, "4 / 4", "stops at the last");
            keyClick(Qt.Key_Home);
            compare(counter.text, "1 / 4");
            tryCompare(findChild(viewer.contentItem, "picture"), "status", RemoteImage.Ready, 5000);
            keyClick(Qt.Key_Escape);
            tryVerify(() => !viewer.visible);

            // A click beside the picture closes too.
            mouseClick(gallery.itemAtIndex(0).children[0]);
            tryVerify(() => viewer.opened);
            mouseClick(viewer.contentItem, 10, viewer.contentItem.height / 2 + 60);
            tryVerify(() => !viewer.visible);
        }

        function test_viewerFromTheKeyboard() {
            const state = loadedState();
            const page = pageFor(state, app(state, "vitrine"));
            const gallery = findChild(page, "gallery");
            const viewer = findChild(page.content, "viewer");
            gallery.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Right);
            compare(gallery.currentIndex, 1);
            keyClick(Qt.Key_Return);
            tryVerify(() => viewer.opened);
            compare(findChild(viewer.contentItem, "counter").text, "2 / 4");
            keyClick(Qt.Key_Left);
            keyClick(Qt.Key_Escape);
            tryVerify(() => !viewer.visible);
            verify(gallery.activeFocus, "back on the gallery");
            compare(gallery.currentIndex, 0);
        }

        // Keyboard only: a grid cell opens the page, which takes the focus; Tab reaches
        // "Retour", whose Return brings the category back with the focus on the cell opened.
        function test_keyboardRoundTrip() {
            Preferences.hasSeenOnboarding = true;
            const content = createTemporaryObject(contentComponent, host);
            const state = content.viewModel;
            state.portfolioBaseURL = Seams.portfolio("screens");
            state.loadApps();
            tryCompare(state, "isLoading", false, 10000);
            state.selectedCategory = Catalog.category("Jeux Vidéo");
            tryCompare(content.history, "currentPage", "category:Jeux Vidéo");
            const grid = findChild(content.currentScreen, "appGrid");
            verify(grid.focusCell(1));
            keyClick(Qt.Key_Return);
            compare(content.screen, "item");
            compare(state.selectedItem.app.slug, "arcade-02");
            const page = content.currentScreen;
            tryVerify(() => page.flickable.activeFocus);
            keyClick(Qt.Key_Tab);
            const back = findChild(page, "backButton");
            verify(back.activeFocus);
            keyClick(Qt.Key_Return);
            compare(content.screen, "category");
            const cell = () => findChild(content.currentScreen, "appGrid").itemAt(1);
            tryVerify(() => cell() && cell().focusTarget && cell().focusTarget.activeFocus);
            compare(findChild(content.currentScreen, "appGrid").currentIndex, 1);
        }

        function test_video() {
            const state = loadedState();
            const page = pageFor(state, video(state, "Une vidéo lisible"));
            compare(findChild(page, "title").text, "Une vidéo lisible");
            compare(findChild(findChild(page, "durationChip"), "chipLabel").text, "12:34");
            compare(findChild(findChild(page, "platformChip"), "chipLabel").text, "YouTube");
            verify(findChild(findChild(page, "dateChip"), "chipLabel").text.length > 0);
            verify(shown(page, "player"));
            // A watch page is not a picture: "Ouvrir la vidéo" takes its place.
            tryVerify(() => shown(page, "openVideoButton"), 10000);
            mouseClick(findChild(page, "openVideoButton"));
            mouseClick(findChild(page, "watchButton"));
            compare(Seams.openedUrls, ["https://www.youtube.com/watch?v=abc123", "https://www.youtube.com/watch?v=abc123"]);
            // The star keeps the video among the favourites, as on an app's page.
            const star = findChild(page, "starButton");
            compare(star.text, "Ajouter aux favoris");
            mouseClick(star);
            compare(state.favoriteVideos.length, 1);
            compare(state.favoriteVideos[0].title, "Une vidéo lisible");
            compare(star.text, "Retirer des favoris");
            compare(star.symbol, "star.fill");
            mouseClick(star);
            compare(state.favoriteVideos.length, 0);
            compare(star.symbol, "star");
        }

        function test_videoWithoutAddress() {
            const state = loadedState();
            const page = pageFor(state, video(state, "Une vidéo sans adresse"));
            for (const name of ["backButton", "playerPanel", "title", "facts", "description", "actionBar"])
                verify(shown(page, name), name);
            verify(!shown(page, "player"));
            verify(!shown(page, "watchButton"));
        }

        function test_chipColoursFollowTheAccent() {
            Preferences.backgroundTintName = "none";
            const state = loadedState();
            const page = pageFor(state, video(state, "Une vidéo sans adresse"));
            const accent = Catalog.defaultAccent;
            compare(findChild(page, "durationChip").color, accent);
            compare(findChild(page, "platformChip").color, Theme.withAlpha(accent, 0.7));
            compare(findChild(page, "dateChip").color, Theme.withAlpha(accent, 0.5));
        }
    }
}
