import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import OlvaneApps

// An entry of a card's context menu, left out entirely (no room, no keyboard stop) when not
// shown; `keys` is the shortcut written at its right.
T.MenuItem {
    id: entry

    property bool shown: true
    property string keys

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    padding: 6
    leftPadding: 10
    rightPadding: 8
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
            // White on the highlight, which is dark enough for it.
            color: entry.highlighted ? "white" : Theme.primary
            elide: Text.ElideRight
        }
        Text {
            text: entry.keys
            visible: text.length > 0
            font: Theme.callout
            color: entry.highlighted ? "white" : Theme.secondary
        }
    }
    background: Rectangle {
        implicitWidth: 220
        implicitHeight: 26
        radius: 4
        color: entry.highlighted ? Theme.selectionFill : "transparent"
    }
}
