import QtQuick
import QtQuick.Controls.Basic
import OlvaneApps

// A main window: frameless, with its own controls, resize edges, commands and menu.
ApplicationWindow {
    id: window

    readonly property PortfolioViewModel viewModel: content.viewModel
    readonly property alias content: content
    readonly property alias commands: commands
    // The window's menu, once it has been opened (see `buildMenu`).
    readonly property var menu: menuLoader.item ? menuLoader.item.menu : null
    // While true the detail area stays empty (the window shows its shell first).
    property bool pageDeferred: false

    // The menu is made the first time it is needed: the window comes up without it.
    function buildMenu(): var {
        menuLoader.active = true;
        return menu;
    }
    function popupMenu(anchor: Item, x: real, y: real) {
        buildMenu().popup(anchor, x, y);
    }
    function goBack() {
        content.goBack();
    }
    function goForward() {
        content.goForward();
    }

    width: 1200
    height: 760
    minimumWidth: 1050
    minimumHeight: 700
    // The page's name first: the task switcher tells two windows apart.
    title: viewModel ? viewModel.windowTitle : qsTr("OlvaneApps")
    flags: Qt.Window | Qt.FramelessWindowHint
    color: Theme.windowBackground
    font: Theme.body

    ContentView {
        id: content

        anchors.fill: parent
        pageDeferred: window.pageDeferred
        onMenuRequested: anchor => window.popupMenu(anchor, 0, anchor.height + 4)
    }

    WindowControls {
        objectName: "windowControls"
        x: content.detailX
        width: parent.width - x
        scrolled: content.pageScrolled
    }

    ResizeEdges {
        anchors.fill: parent
    }

    // The mouse's back button and Alt+Left go back, like Ctrl+Échap; its forward button and
    // Alt+Right go forward again.
    TapHandler {
        acceptedButtons: Qt.BackButton | Qt.ForwardButton
        onTapped: (point, button) => button === Qt.ForwardButton ? window.goForward() : window.goBack()
    }
    Shortcut {
        sequence: "Alt+Left"
        context: Qt.WindowShortcut
        onActivated: window.goBack()
    }
    Shortcut {
        sequence: "Alt+Right"
        context: Qt.WindowShortcut
        onActivated: window.goForward()
    }

    AltKeyWatcher {
        window: window
        onTriggered: window.popupMenu(content.sidebar, 10, 40)
    }

    QtObject {
        id: commands

        readonly property Command about: Command {
            text: qsTr("À propos de OlvaneApps")
            onTriggered: WindowManager.showAbout()
        }
        readonly property Command settings: Command {
            text: qsTr("Réglages…")
            keys: "Ctrl+,"
            onTriggered: WindowManager.showSettings()
        }
        readonly property Command quit: Command {
            text: qsTr("Quitter OlvaneApps")
            keys: "Ctrl+Q"
            onTriggered: Qt.quit()
        }
        readonly property Command newWindow: Command {
            text: qsTr("Nouvelle fenêtre")
            keys: "Ctrl+N"
            onTriggered: WindowManager.openMainWindow()
        }
        readonly property Command closeWindow: Command {
            text: qsTr("Fermer la fenêtre")
            keys: "Ctrl+W"
            onTriggered: window.close()
        }
        readonly property Command home: Command {
            text: qsTr("Accueil")
            keys: "Ctrl+1"
            onTriggered: NavigationCenter.navigateHome()
        }
        readonly property Command favorites: Command {
            text: qsTr("Favoris")
            keys: "Ctrl+2"
            onTriggered: NavigationCenter.navigateToFavorites()
        }
        readonly property Command category0: Command {
            text: Catalog.categories[0].title
            keys: "Ctrl+3"
            onTriggered: NavigationCenter.navigateToCategory(Catalog.categories[0])
        }
        readonly property Command category1: Command {
            text: Catalog.categories[1].title
            keys: "Ctrl+4"
            onTriggered: NavigationCenter.navigateToCategory(Catalog.categories[1])
        }
        readonly property Command category2: Command {
            text: Catalog.categories[2].title
            keys: "Ctrl+5"
            onTriggered: NavigationCenter.navigateToCategory(Catalog.categories[2])
        }
        readonly property Command category3: Command {
            text: Catalog.categories[3].title
            keys: "Ctrl+6"
            onTriggered: NavigationCenter.navigateToCategory(Catalog.categories[3])
        }
        readonly property Command category4: Command {
            text: Catalog.categories[4].title
            keys: "Ctrl+7"
            onTriggered: NavigationCenter.navigateToCategory(Catalog.categories[4])
        }
        readonly property Command back: Command {
            text: qsTr("Retour")
            keys: "Ctrl+Esc"
            enabled: content.history.canGoBack
            onTriggered: window.goBack()
        }
        readonly property Command toggleSidebar: Command {
            text: content.sidebarVisible ? qsTr("Masquer la barre latérale") : qsTr("Afficher la barre latérale")
            keys: "Ctrl+Alt+S"
            onTriggered: content.sidebarVisible = !content.sidebarVisible
        }
        readonly property Command search: Command {
            text: qsTr("Rechercher…")
            keys: "Ctrl+F"
            onTriggered: {
                NavigationCenter.focusSearch();
                content.focusSearch("");
            }
        }
    }

    Loader {
        id: menuLoader

        active: false
        // An item around the menu: a popup needs one to find its window.
        sourceComponent: Item {
            readonly property alias menu: appMenu

            AppMenu {
                id: appMenu

                commands: window.commands
            }
        }
    }
}
