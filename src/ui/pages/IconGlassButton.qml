import QtQuick
import OlvaneApps

// A glass button whose label is a symbol and a text, both in one colour.
GlassButton {
    id: button

    property string symbol
    property color foreground: Theme.primary

    contentItem: Row {
        spacing: 6

        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.symbol.length > 0
            name: button.symbol
            size: button.font.pixelSize
            color: button.foreground
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            font: button.font
            color: button.foreground
        }
    }
}
