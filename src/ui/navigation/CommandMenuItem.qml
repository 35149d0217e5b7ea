import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OlvaneApps

// A menu entry showing its command's title and shortcut.
MenuItem {
    id: entry

    readonly property string keys: action && action.keys !== undefined ? action.keys : ""
    // The shortcut as shown, its key names in the interface's language.
    readonly property string shownKeys: keys.replace("Esc", qsTr("Échap"))

    font: Theme.body
    Accessible.name: action ? action.text : text

    contentItem: RowLayout {
        spacing: 24

        Text {
            Layout.fillWidth: true
            text: entry.text
            font: entry.font
            color: entry.enabled ? (entry.highlighted ? "white" : Theme.primary) : Theme.tertiary
            elide: Text.ElideRight
        }
        Text {
            text: entry.subMenu ? "›" : entry.shownKeys
            visible: text.length > 0
            font: Theme.callout
            color: entry.highlighted ? Qt.rgba(1, 1, 1, 0.8) : Theme.secondary
        }
    }
    background: Rectangle {
        implicitWidth: 240
        implicitHeight: 26
        radius: 4
        color: entry.highlighted ? Theme.accent : "transparent"
    }
}
