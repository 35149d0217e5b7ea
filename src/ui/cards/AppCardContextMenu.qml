import QtQuick
import OlvaneApps

// The right-click menu of every app tile (cards, featured cards, category cells).
//     AppCardContextMenu { id: menu; viewModel: root.viewModel; app: root.app }
//     menu.popup()                 // at the pointer
//     menu.popup(card, x, y)       // from the keyboard, at a point of the card
// viewModel: the window's PortfolioViewModel; app: the appItem the menu acts on.
// Entries, in order; one whose condition fails is left out entirely:
//   "Ouvrir"           always              viewModel.openApp(app)
//   "Copier l'URL"     url or demoURL       the text of url, else demoURL, to the clipboard
//   "Voir sur GitHub"  githubURL            opens githubURL in the browser
//   "Aperçu rapide"    url, else demoURL,   the preview window on that address; Space while
//                      parses               the menu is open
//   a separator
//   "Détails"          always              viewModel.selectAndOpen(app)
// The rules are Cards.menuEntries(app) (C++, tested as a table).
GlassMenu {
    id: menu

    property PortfolioViewModel viewModel
    property appItem app
    readonly property var entries: Cards.menuEntries(app)

    function has(name: string): bool {
        return entries.indexOf(name) >= 0;
    }
    function quickLook() {
        menu.close();
        QuickLook.showApp(menu.app);
    }
    // Space is the shortcut of "Aperçu rapide", wherever the keyboard is in the menu.
    function spacePressed(event) {
        event.accepted = menu.has("quickLook");
        if (event.accepted)
            menu.quickLook();
    }

    contentItem: ListView {
        implicitHeight: contentHeight
        model: menu.contentModel
        interactive: false
        clip: true
        currentIndex: menu.currentIndex
        Keys.onSpacePressed: event => menu.spacePressed(event)
    }
    background: MenuPlate {
        implicitWidth: 230
    }

    // Space while the menu is open, before any entry has the keyboard.
    Shortcut {
        sequence: "Space"
        enabled: menu.opened && menu.has("quickLook")
        onActivated: menu.quickLook()
    }

    CardMenuItem {
        objectName: "open"
        text: qsTr("Ouvrir")
        Keys.onSpacePressed: event => menu.spacePressed(event)
        onTriggered: {
            if (menu.viewModel)
                menu.viewModel.openApp(menu.app);
        }
    }
    CardMenuItem {
        objectName: "copyURL"
        text: qsTr("Copier l'URL")
        shown: menu.has("copyURL")
        Keys.onSpacePressed: event => menu.spacePressed(event)
        onTriggered: Desktop.copyAddress(menu.app)
    }
    CardMenuItem {
        objectName: "github"
        text: qsTr("Voir sur GitHub")
        shown: menu.has("github")
        Keys.onSpacePressed: event => menu.spacePressed(event)
        onTriggered: Desktop.openGitHub(menu.app)
    }
    CardMenuItem {
        objectName: "quickLook"
        text: qsTr("Aperçu rapide")
        keys: qsTr("Espace")
        shown: menu.has("quickLook")
        Keys.onSpacePressed: event => menu.spacePressed(event)
        onTriggered: QuickLook.showApp(menu.app)
    }
    GlassMenuSeparator {
        objectName: "separator"
    }
    CardMenuItem {
        objectName: "details"
        text: qsTr("Détails")
        Keys.onSpacePressed: event => menu.spacePressed(event)
        onTriggered: {
            if (menu.viewModel)
                menu.viewModel.selectAndOpen(menu.app);
        }
    }
}
