import QtQuick
import QtTest
import OlvaneApps
import OlvaneTest

// The controls drawn in the app's own style: tooltip, menu with a submenu, busy indicator and
// switch, built and shown in light and dark (the suite fails on any QML warning).
Item {
    id: host

    width: 800
    height: 600

    IconButton {
        id: iconButton

        x: 300
        y: 300
        symbol: "star"
        text: "Ajouter aux favoris"
    }
    GlassMenu {
        id: menu

        CommandMenuItem {
            text: "Nouvelle fenêtre"
        }
        GlassMenuSeparator {
            objectName: "separator"
        }
        GlassMenu {
            id: submenu

            title: "Navigation"

            CommandMenuItem {
                text: "Accueil"
            }
        }
    }
    ActivityIndicator {
        id: spinner

        x: 600
        running: false
    }
    SettingsSwitch {
        id: toggle

        x: 600
        y: 100
    }

    TestCase {
        name: "Controls"
        when: windowShown

        function cleanup() {
            menu.close();
            spinner.running = false;
            Seams.setColorScheme("");
        }

        function test_styled_data() {
            return [{
                    "tag": "light",
                    "scheme": "light"
                }, {
                    "tag": "dark",
                    "scheme": "dark"
                }];
        }

        function test_styled(data) {
            Seams.setColorScheme(data.scheme);
            tryCompare(Theme, "dark", data.scheme === "dark");

            // The tooltip: made while the pointer is over the button, in the text colour.
            const loader = findChild(iconButton, "toolTip");
            mouseMove(iconButton, 5, 5);
            tryVerify(() => loader.item !== null && loader.item.opened, 3000);
            compare(loader.item.text, "Ajouter aux favoris");
            compare(loader.item.contentItem.color, Theme.primary);
            mouseMove(host, 1, 1);
            tryCompare(loader, "item", null);

            // The menu and its submenu: the chevron in the entry's text colour.
            menu.popup(10, 10);
            tryCompare(menu, "opened", true);
            const entry = menu.itemAt(2);
            compare(entry.subMenu, submenu);
            const arrow = findChild(entry, "submenuArrow");
            verify(arrow.visible);
            compare(arrow.color, Theme.primary);
            compare(findChild(menu.contentItem, "separator").contentItem.color, Theme.menuSeparator);
            entry.triggered();
            tryCompare(submenu, "opened", true);
            submenu.currentIndex = 0;
            const highlighted = submenu.itemAt(0);
            verify(highlighted.highlighted);
            compare(highlighted.background.color, Theme.selectionFill);
            verify(Contrast.ratio(Qt.rgba(1, 1, 1, 1), Theme.selectionFill) >= 4.5);
            menu.close();

            // The busy indicator turns while it runs, in the accent.
            spinner.running = true;
            const step = spinner.step;
            tryVerify(() => spinner.step !== step);
            compare(spinner.color, Theme.readable(Theme.accent));
            compare(spinner.contentItem.opacity, 1);
            spinner.running = false;
            compare(spinner.contentItem.opacity, 0);

            // The switch: the accent when on.
            const wasChecked = toggle.checked;
            mouseClick(toggle);
            compare(toggle.checked, !wasChecked);
            toggle.checked = true;
            tryCompare(toggle.indicator, "color", Theme.selectionFill);
        }
    }
}
