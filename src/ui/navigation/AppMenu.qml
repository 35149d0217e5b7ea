import QtQuick
import QtQuick.Controls.Basic
import OlvaneApps

// The window's menu, with the same titles, order and shortcuts as a desktop menu bar. Opened from
// the sidebar's menu button or by pressing Alt.
Menu {
    id: menu

    required property var commands

    component Submenu: Menu {
        font: Theme.body
        delegate: Component {
            CommandMenuItem {
            }
        }
        background: Rectangle {
            implicitWidth: 250
            radius: 8
            color: Theme.dark ? "#2b2b2e" : "#f7f7f8"
            border.width: 1
            border.color: Theme.separator
        }
    }

    font: Theme.body
    delegate: Component {
        CommandMenuItem {
        }
    }
    background: Rectangle {
        implicitWidth: 200
        radius: 8
        color: Theme.dark ? "#2b2b2e" : "#f7f7f8"
        border.width: 1
        border.color: Theme.separator
    }

    Submenu {
        title: qsTr("OlvaneApps")

        CommandMenuItem {
            action: menu.commands.about
        }
        CommandMenuItem {
            action: menu.commands.settings
        }
        MenuSeparator {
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
        MenuSeparator {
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
        MenuSeparator {
        }
        CommandMenuItem {
            action: menu.commands.back
        }
    }
}
