import QtQuick
import OlvaneApps

// "Nouveau": an item published since the user's last visit, not opened yet. White on the accent
// darkened until white reads on it, so it stands out on glass under any tint. Left out of the
// accessibility tree: the card's or page's name says it.
Rectangle {
    id: badge

    readonly property alias label: label

    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 4
    radius: height / 2
    color: Theme.selectionFill
    Accessible.ignored: true

    Text {
        id: label

        anchors.centerIn: parent
        text: qsTr("Nouveau")
        font.family: Theme.fontFamily
        font.pixelSize: Theme.caption2.pixelSize
        font.weight: Font.DemiBold
        color: "white"
    }
}
