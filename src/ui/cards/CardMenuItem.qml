import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OlvaneApps

// An entry of a card's context menu, left out entirely (no room, no keyboard stop) when not
// shown; `keys` is the shortcut written at its right.
MenuItem {
    id: entry

    property bool shown: true
    property string keys

    visible: shown
    enabled: shown
    height: shown ? implicitHeight : 0
    font: Theme.body
    Accessible.name: text

    contentItem: RowLayout {
        spacing: 24

        Text {
            Layout.fillWidth: true
            text: entry.text
            font: entry.font
            color: entry.highlighted ? "white" : Theme.primary
            elide: Text.ElideRight
        }
        Text {
            text: entry.keys
            visible: text.length > 0
            font: Theme.callout
            color: entry.highlighted ? Qt.rgba(1, 1, 1, 0.8) : Theme.secondary
        }
    }
    background: Rectangle {
        implicitWidth: 220
        implicitHeight: 26
        radius: 4
        color: entry.highlighted ? Theme.accent : "transparent"
    }
}
