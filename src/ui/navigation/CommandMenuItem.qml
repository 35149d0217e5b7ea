import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import OlvaneApps

// A menu entry showing its command's title and shortcut, or the chevron of its submenu.
T.MenuItem {
    id: entry

    readonly property string keys: action && action.keys !== undefined ? action.keys : ""
    // The shortcut as shown, its key names in the interface's language.
    readonly property string shownKeys: keys.replace("Esc", qsTr("Échap"))
    // White on the highlight, which is dark enough for it.
    readonly property color ink: !enabled ? Theme.tertiary : highlighted ? "white" : Theme.primary

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    padding: 6
    leftPadding: 10
    rightPadding: 8
    font: Theme.body
    Accessible.name: action ? action.text : text

    contentItem: RowLayout {
        spacing: 24

        Text {
            Layout.fillWidth: true
            text: entry.text
            font: entry.font
            color: entry.ink
            elide: Text.ElideRight
        }
        Text {
            text: entry.shownKeys
            visible: !entry.subMenu && text.length > 0
            font: Theme.callout
            color: entry.highlighted ? "white" : Theme.secondary
        }
        Symbol {
            objectName: "submenuArrow"
            visible: entry.subMenu !== null
            name: "chevron.right"
            size: Theme.callout.pixelSize
            color: entry.ink
        }
    }
    background: Rectangle {
        implicitWidth: 240
        implicitHeight: 26
        radius: 4
        color: entry.highlighted ? Theme.selectionFill : "transparent"
    }
}
