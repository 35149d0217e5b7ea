import QtQuick
import OlvaneApps

// The title of a home block: an icon and a title, headline font.
Row {
    id: label

    property string symbol
    property string text
    property font font: Theme.headline
    property color color: Theme.primary

    spacing: 6
    Accessible.role: Accessible.Heading
    Accessible.name: text

    Symbol {
        anchors.verticalCenter: parent.verticalCenter
        name: label.symbol
        size: label.font.pixelSize
        color: label.color
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: label.text
        font: label.font
        color: label.color
    }
}
