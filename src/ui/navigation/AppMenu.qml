import QtQuick
import OlvaneApps

// The window's menu, with the same titles, order and shortcuts as a desktop menu bar. Opened from
// the sidebar's menu button or by pressing Alt.
GlassMenu {
    id: menu

    required property var commands

    component Submenu: GlassMenu {
        background: MenuPlate {
            implicitWidth: 250
        }
    }

    Submenu {
        title: qsTr("OlvaneApps")

        CommandMenuItem {
            action: menu.commands.about
        }
        CommandMenuItem {
            action: menu.commands.settings
        }
        GlassMenuSeparator {
        }
        CommandMenuItem {
            action: menu.commands.quit
        }
    }
    Submenu {
        title: qsTr("Fichier")

        CommandMenuItem {
            action: menu.commands.newWindow
        }
        CommandMenuItem {
            action: menu.commands.closeWindow
        }
    }
    Submenu {
        title: qsTr("Édition")

        CommandMenuItem {
            action: menu.commands.search
        }
    }
    Submenu {
        title: qsTr("Présentation")

        CommandMenuItem {
            action: menu.commands.toggleSidebar
        }
    }
    Submenu {
        title: qsTr("Navigation")

        CommandMenuItem {
            action: menu.commands.home
        }
        CommandMenuItem {
            action: menu.commands.favorites
        }
        GlassMenuSeparator {
        }
        CommandMenuItem {
            action: menu.commands.category0
        }
        CommandMenuItem {
            action: menu.commands.category1
        }
        CommandMenuItem {
            action: menu.commands.category2
        }
        CommandMenuItem {
            action: menu.commands.category3
        }
        CommandMenuItem {
            action: menu.commands.category4
        }
        GlassMenuSeparator {
        }
        CommandMenuItem {
            action: menu.commands.back
        }
    }
}
