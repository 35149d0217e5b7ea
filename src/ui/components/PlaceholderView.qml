import QtQuick
import OlvaneApps

// A calm stand-in for a screen that is still being built.
Item {
    id: placeholder

    property string symbol: "square.grid.2x2"
    property string title
    property string subtitle

    Column {
        anchors.centerIn: parent
        spacing: 8

        Symbol {
            anchors.horizontalCenter: parent.horizontalCenter
            name: placeholder.symbol
            size: 34
            color: Theme.tertiary
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: placeholder.title
            font: Theme.title2
            color: Theme.primary
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: placeholder.subtitle
            font: Theme.body
            color: Theme.secondary
            visible: text.length > 0
        }
    }
}
