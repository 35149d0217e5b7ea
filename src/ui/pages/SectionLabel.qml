import QtQuick
import OlvaneApps

// The title of a section of a page, with its symbol.
Row {
    id: label

    property string symbol
    property string text

    spacing: 6
    Accessible.role: Accessible.Heading
    Accessible.name: text

    Symbol {
        anchors.verticalCenter: parent.verticalCenter
        name: label.symbol
        size: Theme.headline.pixelSize
        color: Theme.primary
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: label.text
        font: Theme.headline
        color: Theme.primary
    }
}
