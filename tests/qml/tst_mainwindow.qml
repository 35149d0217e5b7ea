import QtQuick
import QtTest
import OlvaneApps
import OlvaneTest

// Main windows: size limits, the commands with their titles and shortcuts, and two windows each
// following its own state while both answer the navigation commands.
TestCase {
    id: test

    name: "MainWindow"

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
        window.show();
        tryCompare(window.viewModel, "isLoading", false, 10000);
        return window;
    }

    function test_minimumSize() {
        const window = openWindow();
        compare(window.minimumWidth, 1050);
        compare(window.minimumHeight, 700);
        verify(window.width >= 1050 && window.height >= 700);
        verify(window.flags & Qt.FramelessWindowHint);
    }

    function test_commands_data() {
        return [{
                "tag": "about",
                "command": "about",
                "title": "À propos de OlvaneApps",
                "keys": ""
            }, {
                "tag": "new window",
                "command": "newWindow",
                "title": "Nouvelle fenêtre",
                "keys": "Ctrl+N"
            }, {
                "tag": "home",
                "command": "home",
                "title": "Accueil",
                "keys": "Ctrl+1"
            }, {
                "tag": "favourites",
                "command": "favorites",
                "title": "Favoris",
                "keys": "Ctrl+2"
            }, {
                "tag": "web",
                "command": "category0",
                "title": "Apps Web",
                "keys": "Ctrl+3"
            }, {
                "tag": "macOS",
                "command": "category1",
                "title": "Apps macOS",
                "keys": "Ctrl+4"
            }, {
                "tag": "iOS",
                "command": "category2",
                "title": "Apps iOS",
                "keys": "Ctrl+5"
            }, {
                "tag": "games",
                "command": "category3",
                "title": "Jeux Vidéo",
                "keys": "Ctrl+6"
            }, {
                "tag": "videos",
                "command": "category4",
                "title": "Vidéos",
                "keys": "Ctrl+7"
            }, {
                "tag": "back",
                "command": "back",
                "title": "Retour",
                "keys": "Ctrl+Esc"
            }, {
                "tag": "search",
                "command": "search",
                "title": "Rechercher…",
                "keys": "Ctrl+F"
            }, {
                "tag": "settings",
                "command": "settings",
                "title": "Réglages…",
                "keys": "Ctrl+,"
            },];
    }

    function test_commands(data) {
        const window = openWindow();
        const command = window.commands[data.command];
        compare(command.text, data.title);
        compare(command.keys, data.keys);
    }

    function test_navigationMenuOrder() {
        const window = openWindow();
        const menu = window.buildMenu();
        const titles = [];
        for (let i = 0; i < menu.count; ++i)
            titles.push(menu.menuAt(i).title);
        compare(titles, ["OlvaneApps", "Fichier", "Édition", "Présentation", "Navigation"]);
        const navigation = menu.menuAt(4);
        const entries = [];
        for (let j = 0; j < navigation.count; ++j) {
            const entry = navigation.itemAt(j);
            entries.push(entry.action ? entry.action.text : "—");
        }
        compare(entries, ["Accueil", "Favoris", "—", "Apps Web", "Apps macOS", "Apps iOS", "Jeux Vidéo", "Vidéos", "—", "Retour"]);
    }

    function test_twoWindowsFollowTheirOwnState() {
        const first = openWindow();
        const second = openWindow();
        verify(first.viewModel !== second.viewModel);
        first.commands.favorites.trigger();
        compare(first.content.screen, "favorites");
        compare(second.content.screen, "favorites", "every window's sidebar answers");
        first.viewModel.selectedCategory = Catalog.categories[3];
        compare(first.content.screen, "category");
        compare(second.content.screen, "favorites");
        second.commands.category1.trigger();
        compare(first.viewModel.selectedCategory.rawValue, "Apps macOS");
        compare(second.viewModel.selectedCategory.rawValue, "Apps macOS");
    }

    function test_backCommandAndSearchCommand() {
        const window = openWindow();
        const vm = window.viewModel;
        vm.selectedCategory = Catalog.categories[0];
        tryCompare(window.content.history, "currentPage", "category:" + Catalog.categories[0].rawValue);
        vm.selectAndOpen(vm.allApps[0]);
        vm.searchText = "jeu";
        window.commands.search.trigger();
        compare(vm.searchText, "");
        // The command is there to search: the field takes the keys, the page stays.
        verify(window.content.sidebar.searchField.activeFocus);
        compare(window.content.screen, "item");
        window.commands.back.trigger();
        compare(window.content.screen, "category");
        vm.selectAndOpen(vm.allApps[0]);
        window.goBack(); // Alt+Left and the mouse's back button
        compare(vm.selectedItem, undefined);
    }

    function test_sidebarCommandHidesAndShows() {
        const window = openWindow();
        verify(window.content.sidebar.visible);
        compare(window.commands.toggleSidebar.text, "Masquer la barre latérale");
        window.commands.toggleSidebar.trigger();
        verify(!window.content.sidebar.visible);
        compare(window.commands.toggleSidebar.text, "Afficher la barre latérale");
        window.commands.toggleSidebar.trigger();
        verify(window.content.sidebar.visible);
    }
}
