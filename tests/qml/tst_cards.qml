import QtQuick
import QtTest
import OlvaneApps
import OlvaneTest

// The cards: their menus and what each entry does, open buttons, tags, letters, the launch badge,
// hover, clicks, drag text and the category carousel.
Item {
    id: host

    width: 900
    height: 700

    PortfolioViewModel {
        id: demo
    }
    PortfolioViewModel {
        id: empty
    }

    Component {
        id: appCardComponent

        AppCardView {
            viewModel: demo
        }
    }
    Component {
        id: featuredComponent

        FeaturedAppCard {
            viewModel: demo
        }
    }
    Component {
        id: videoCardComponent

        VideoCardView {
            viewModel: demo
        }
    }
    Component {
        id: featuredVideoComponent

        FeaturedVideoCard {
            viewModel: demo
        }
    }
    Component {
        id: tagsComponent

        CollectionTags {
            availableWidth: 400
        }
    }
    Component {
        id: letterComponent

        LetterIcon {
        }
    }
    Component {
        id: statComponent

        StatBlock {
        }
    }
    Component {
        id: carouselComponent

        CategoryCarouselView {
            width: 800
        }
    }
    // Cards as the rows of a keyed list, as the home page's sections have them.
    Component {
        id: cardListComponent

        ListView {
            id: cardList

            property var apps: []

            width: 800
            height: 300
            orientation: ListView.Horizontal
            model: AppListModel {
                apps: cardList.apps
            }
            delegate: AppCardView {
                viewModel: demo
            }
        }
    }
    SignalSpy {
        id: clickSpy

        signalName: "clicked"
    }
    // Copies are confirmed by the window's notice, through Desktop.
    SignalSpy {
        id: copiedSpy

        target: Desktop
        signalName: "copied"
    }

    TestCase {
        name: "Cards"
        when: windowShown

        readonly property string good: "https://olvane.fr/ciel"
        readonly property string demoAddress: "https://olvane.fr/demo/ciel"
        readonly property string github: "https://github.com/olvane/ciel"
        readonly property string broken: "https://exa mple.org/%%"

        function initTestCase() {
            demo.portfolioBaseURL = Seams.demoPortfolio();
            demo.loadApps();
            tryCompare(demo, "isLoading", false, 10000);
            compare(demo.errorMessage, undefined);
        }
        function init() {
            Seams.reset();
            demo.selectedItem = undefined;
            copiedSpy.clear();
        }
        function cleanup() {
            if (!QuickLook.visible)
                return;
            QuickLook.close();
            // The preview window took the keyboard: give it back to the tests' window.
            host.Window.window.requestActivate();
            tryVerify(() => host.Window.window.active);
        }

        function makeApp(fields) {
            return Seams.app(Object.assign({
                        "slug": "essai",
                        "name": "Essai",
                        "description": "Une app pour les tests."
                    }, fields));
        }
        function appCard(fields) {
            const card = createTemporaryObject(appCardComponent, host, {
                    "app": makeApp(fields)
                });
            verify(card);
            return card;
        }
        function openMenu(card) {
            card.openMenu(false);
            const menu = card.contextMenu;
            verify(menu);
            tryCompare(menu, "opened", true);
            return menu;
        }
        function shownEntries(menu) {
            const names = [];
            for (let i = 0; i < menu.count; ++i) {
                const entry = menu.itemAt(i);
                if (entry.visible)
                    names.push(entry.objectName);
            }
            return names;
        }
        function entry(menu, name) {
            for (let i = 0; i < menu.count; ++i)
                if (menu.itemAt(i).objectName === name)
                    return menu.itemAt(i);
            return null;
        }
        function descendant(item, name) {
            if (!item)
                return null;
            if (item.objectName === name)
                return item;
            for (let i = 0; i < item.children.length; ++i) {
                const found = descendant(item.children[i], name);
                if (found)
                    return found;
            }
            return null;
        }

        function test_menuEntries_data() {
            const bare = ["open", "separator", "details"];
            return [{
                    "tag": "nothing",
                    "fields": {},
                    "entries": bare,
                    "open": "",
                    "drag": ""
                }, {
                    "tag": "url",
                    "fields": {
                        "url": good
                    },
                    "entries": ["open", "copyURL", "quickLook", "separator", "details"],
                    "open": good,
                    "drag": good
                }, {
                    "tag": "demo",
                    "fields": {
                        "demoURL": demoAddress
                    },
                    "entries": ["open", "copyURL", "quickLook", "separator", "details"],
                    "open": demoAddress,
                    "drag": demoAddress
                }, {
                    "tag": "github",
                    "fields": {
                        "githubURL": github
                    },
                    "entries": ["open", "github", "separator", "details"],
                    "open": "",
                    "drag": ""
                }, {
                    "tag": "url and demo",
                    "fields": {
                        "url": good,
                        "demoURL": demoAddress
                    },
                    "entries": ["open", "copyURL", "quickLook", "separator", "details"],
                    "open": good,
                    "drag": good
                }, {
                    "tag": "all three",
                    "fields": {
                        "url": good,
                        "demoURL": demoAddress,
                        "githubURL": github
                    },
                    "entries": ["open", "copyURL", "github", "quickLook", "separator", "details"],
                    "open": good,
                    "drag": good
                }, {
                    "tag": "unparsable url, good demo",
                    "fields": {
                        "url": broken,
                        "demoURL": demoAddress
                    },
                    "entries": ["open", "copyURL", "separator", "details"],
                    "open": demoAddress,
                    "drag": broken
                }];
        }
        function test_menuEntries(data) {
            const card = appCard(data.fields);
            compare(shownEntries(openMenu(card)), data.entries);
            const openButton = descendant(card, "openButton");
            compare(openButton.visible, data.open.length > 0);
            compare(card.openTarget, data.open);
            compare(card.dragText, data.drag);
            compare(card.Drag.mimeData["text/plain"], data.drag);
            card.contextMenu.close();
        }

        function test_menuActions() {
            const card = appCard({
                    "url": good,
                    "githubURL": github
                });
            let menu = openMenu(card);
            entry(menu, "open").triggered();
            compare(Seams.openedUrls, [good]);
            entry(menu, "copyURL").triggered();
            // Put on the clipboard without clearing it first.
            compare(Seams.clipboardOperations, ["set:" + good]);
            compare(copiedSpy.count, 1);
            compare(copiedSpy.signalArguments[0][0], "Lien copié");
            entry(menu, "github").triggered();
            compare(Seams.openedUrls, [good, github]);
            entry(menu, "quickLook").triggered();
            compare(QuickLook.items.length, 1);
            compare(String(QuickLook.items[0]), good);
            verify(QuickLook.visible);
            entry(menu, "details").triggered();
            verify(demo.selectedItem !== undefined);
            compare(demo.selectedItem.app.id, card.app.id);
        }

        function test_spaceInTheMenuIsQuickLook_data() {
            return [{
                    "tag": "just opened",
                    "down": 0
                }, {
                    "tag": "on an entry",
                    "down": 2
                }];
        }
        function test_spaceInTheMenuIsQuickLook(data) {
            const card = appCard({
                    "demoURL": demoAddress
                });
            openMenu(card);
            for (let i = 0; i < data.down; ++i)
                keyClick(Qt.Key_Down);
            keyClick(Qt.Key_Space);
            tryVerify(() => QuickLook.visible);
            compare(String(QuickLook.items[0]), demoAddress);
            compare(Seams.openedUrls, []);
        }

        function test_unparsableUrlOpensTheDemoAndCopiesItself() {
            const card = appCard({
                    "url": broken,
                    "demoURL": demoAddress
                });
            mouseClick(descendant(card, "openButton"));
            compare(Seams.openedUrls, [demoAddress]);
            // The button opens the address itself: no launch, no visit.
            compare(demo.selectedItem, undefined);
            const menu = openMenu(card);
            entry(menu, "copyURL").triggered();
            compare(Seams.clipboardText, broken);
        }

        function test_tags_data() {
            return [{
                    "tag": "card, two",
                    "count": 2,
                    "limit": 2,
                    "shown": 2,
                    "more": ""
                }, {
                    "tag": "card, three",
                    "count": 3,
                    "limit": 2,
                    "shown": 2,
                    "more": "+1"
                }, {
                    "tag": "card, five",
                    "count": 5,
                    "limit": 2,
                    "shown": 2,
                    "more": "+3"
                }, {
                    "tag": "featured, three",
                    "count": 3,
                    "limit": 3,
                    "shown": 3,
                    "more": ""
                }, {
                    "tag": "featured, four",
                    "count": 4,
                    "limit": 3,
                    "shown": 3,
                    "more": "+1"
                }];
        }
        function test_tags(data) {
            const collections = [];
            for (let i = 0; i < data.count; ++i)
                collections.push({
                        "id": "c" + i,
                        "name": "Collection " + i
                    });
            const tags = createTemporaryObject(tagsComponent, host, {
                    "collections": collections,
                    "limit": data.limit
                });
            compare(tags.shown.length, data.shown);
            compare(tags.more, data.more);
            let capsules = 0;
            let moreVisible = false;
            for (let i = 0; i < tags.children.length; ++i) {
                const child = tags.children[i];
                if (child.modelData !== undefined)
                    ++capsules;
                else if (child.text !== undefined)
                    moreVisible = child.visible && child.text === data.more;
            }
            compare(capsules, data.shown);
            compare(moreVisible, data.more.length > 0);
        }

        function test_cardsTakeTheirCollectionsFromTheService() {
            const collections = demo.smartCollections.collections;
            verify(collections.length > 0);
            const app = collections[0].apps[0];
            const card = createTemporaryObject(appCardComponent, host, {
                    "app": app
                });
            const tags = descendant(card, "collectionTags");
            verify(tags.visible);
            compare(tags.collections[0].id, collections[0].id);
            const lonely = appCard({});
            verify(!descendant(lonely, "collectionTags").visible);
        }

        function test_letter_data() {
            return [{
                    "tag": "lower case",
                    "text": "ciel",
                    "letter": "C",
                    "size": 32
                }, {
                    "tag": "accent",
                    "text": "écume",
                    "letter": "É",
                    "size": 36
                }, {
                    "tag": "empty",
                    "text": "",
                    "letter": "",
                    "size": 64
                }, {
                    "tag": "small",
                    "text": "zen",
                    "letter": "Z",
                    "size": 28
                }];
        }
        function test_letter(data) {
            const icon = createTemporaryObject(letterComponent, host, {
                    "text": data.text,
                    "size": data.size
                });
            compare(icon.letter, data.letter);
            compare(icon.width, data.size);
            fuzzyCompare(icon.letterSize, data.size * 0.45, 0.0001);
            // Without a colour, the derived one of the text: the same every time.
            compare(icon.color, Cards.derivedColor(data.text));
            const coloured = createTemporaryObject(letterComponent, host, {
                    "text": data.text,
                    "color": "#ff8000"
                });
            compare(coloured.color, Qt.color("#ff8000"));
        }

        function test_launchBadge_data() {
            return [{
                    "tag": "never launched",
                    "launches": 0
                }, {
                    "tag": "once",
                    "launches": 1
                }, {
                    "tag": "three times",
                    "launches": 3
                }];
        }
        function test_launchBadge(data) {
            Seams.clearCloudStore();
            const slug = "badge-" + data.launches;
            for (let i = 0; i < data.launches; ++i)
                demo.cloudSync.recordLaunch(slug);
            const card = createTemporaryObject(featuredComponent, host, {
                    "app": makeApp({
                            "slug": slug
                        })
                });
            const badge = descendant(card, "launchBadge");
            compare(badge.visible, data.launches > 0);
            compare(card.launchCount, data.launches);
            // Neither an address nor launches: only the letter square in the top row.
            verify(!descendant(card, "openButton").visible);
            // A launch counted elsewhere shows at once.
            demo.cloudSync.recordLaunch(slug);
            compare(card.launchCount, data.launches + 1);
            verify(badge.visible);
        }

        // A reload that changed one app: its card shows the new values, the other card is kept.
        function test_changedAppUnderItsIdIsShownAnew() {
            const alpha = Seams.app({
                    "slug": "alpha",
                    "name": "Alpha"
                });
            const beta = Seams.app({
                    "slug": "beta",
                    "name": "Bêta"
                });
            const list = createTemporaryObject(cardListComponent, host, {
                    "apps": [alpha, beta]
                });
            waitForRendering(list);
            const kept = list.itemAtIndex(0);
            compare(list.itemAtIndex(1).Accessible.name.indexOf("Bêta"), 0);
            list.apps = [alpha, Seams.app({
                        "id": beta.id.toString(),
                        "slug": "beta",
                        "name": "Bêta 2"
                    })];
            tryVerify(() => list.itemAtIndex(1) !== null && list.itemAtIndex(1).Accessible.name.indexOf("Bêta 2") === 0, 5000, "the card says " + (list.itemAtIndex(1) ? list.itemAtIndex(1).Accessible.name : "nothing"));
            verify(list.itemAtIndex(0) === kept, "the unchanged card is kept");
        }

        function test_hoverGrowsAndClicksAreTheContainers() {
            const card = appCard({});
            card.x = 100;
            card.y = 100;
            clickSpy.target = card;
            clickSpy.clear();
            mouseMove(card, card.width / 2, card.height / 2);
            tryCompare(card, "scale", 1.02);
            mouseMove(host, 5, 5);
            tryCompare(card, "scale", 1.0);
            mouseClick(card, 20, card.height - 20);
            compare(clickSpy.count, 1);
            card.forceActiveFocus();
            keyClick(Qt.Key_Return);
            compare(clickSpy.count, 2);
            // A card opens nothing by itself.
            compare(demo.selectedItem, undefined);
            compare(Seams.openedUrls, []);
        }

        function test_rightClickOpensTheMenu() {
            const card = appCard({
                    "url": good
                });
            mouseClick(card, 30, 100, Qt.RightButton);
            verify(card.contextMenu);
            tryCompare(card.contextMenu, "opened", true);
            card.contextMenu.close();
        }

        function test_videoCards() {
            const video = demo.remoteVideos[0];
            for (const component of [videoCardComponent, featuredVideoComponent]) {
                Seams.reset();
                const card = createTemporaryObject(component, host, {
                        "video": video
                    });
                const watch = descendant(card, "watchButton");
                verify(watch.visible);
                compare(watch.text, "Regarder " + video.title);
                compare(card.dragText, video.url);
                mouseClick(watch);
                compare(Seams.openedUrls, [video.url]);
                card.openMenu(false);
                tryCompare(card.contextMenu, "opened", true);
                compare(card.contextMenu.count, 3);
                card.contextMenu.itemAt(0).triggered();
                compare(Seams.openedUrls, [video.url, video.url]);
                copiedSpy.clear();
                card.contextMenu.itemAt(1).triggered();
                compare(Seams.clipboardOperations, ["set:" + video.url]);
                compare(copiedSpy.count, 1);
                compare(copiedSpy.signalArguments[0][0], "Lien copié");
                // The favourite toggle, named for what it will do.
                const favorite = entry(card.contextMenu, "favorite");
                compare(favorite.text, "Ajouter aux favoris");
                favorite.triggered();
                verify(demo.isFavorite(video.idText));
                compare(demo.favoriteVideos.length, 1);
                compare(favorite.text, "Retirer des favoris");
                favorite.triggered();
                verify(!demo.isFavorite(video.idText));
                compare(favorite.text, "Ajouter aux favoris");
                card.contextMenu.close();
            }
        }

        function test_statBlock_data() {
            return [{
                    "tag": "zero",
                    "value": 0,
                    "text": "0"
                }, {
                    "tag": "no grouping",
                    "value": 12345,
                    "text": "12345"
                }];
        }
        function test_statBlock(data) {
            const block = createTemporaryObject(statComponent, host, {
                    "value": data.value,
                    "label": "Apps"
                });
            compare(descendant(block, "value").text, data.text);
            verify(block.width >= 80);
        }

        function test_carousel_data() {
            return [{
                    "tag": "web",
                    "category": "Apps Web"
                }, {
                    "tag": "games",
                    "category": "Jeux Vidéo"
                }, {
                    "tag": "videos",
                    "category": "Vidéos"
                }];
        }
        function test_carousel(data) {
            const category = Catalog.category(data.category);
            const carousel = createTemporaryObject(carouselComponent, host, {
                    "viewModel": demo,
                    "category": category
                });
            const expected = carousel.showsVideos ? demo.remoteVideos.length : demo.apps(data.category).length;
            verify(expected > 0);
            compare(carousel.row.count, expected);
            waitForRendering(carousel, 300);
            mouseClick(descendant(carousel, "seeAll"));
            compare(demo.selectedCategory.rawValue, data.category);
            demo.selectedCategory = undefined;
            const first = carousel.row.view.itemAtIndex(0);
            verify(first);
            waitForRendering(carousel, 300);
            mouseClick(first);
            verify(demo.selectedItem !== undefined);
            compare(demo.selectedItem.isVideo, carousel.showsVideos);
        }

        function test_emptyCategoryKeepsItsTitle() {
            const carousel = createTemporaryObject(carouselComponent, host, {
                    "viewModel": empty,
                    "category": Catalog.category("Apps iOS")
                });
            compare(carousel.row.count, 0);
            verify(descendant(carousel, "seeAll").visible);
            verify(carousel.height > carousel.row.height);
        }
    }
}
