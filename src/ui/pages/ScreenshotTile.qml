import QtQuick
import OlvaneApps

// One screenshot of the gallery, 240 × 160: the picture fitted inside, with rounded corners, once
// loaded; a plate with a spinner until then, or with a photo symbol when it failed. An address
// that does not parse is never loaded.
Item {
    id: tile

    required property string address
    property bool current: false
    readonly property int status: image.status
    readonly property bool hover: hoverHandler.hovered

    signal clicked

    width: 240
    height: 160

    LoadingPlate {
        anchors.fill: parent
        radius: 8
        visible: image.status !== RemoteImage.Ready
        loading: image.status !== RemoteImage.Error
    }
    RemoteImage {
        id: image

        anchors.fill: parent
        radius: 8
        source: Cards.parsedAddress(tile.address)
        opacity: tile.hover ? 0.9 : 1
    }
    FocusRing {
        anchors.fill: parent
        anchors.margins: -3
        radius: 11
        visible: tile.current
    }
    HoverHandler {
        id: hoverHandler

        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: tile.clicked()
    }
}
