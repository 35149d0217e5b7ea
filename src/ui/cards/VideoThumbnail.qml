import QtQuick
import OlvaneApps

// The picture of a video card: a soft plate with a play symbol, and in its top-right corner a
// button that opens the video when its address parses.
Item {
    id: thumbnail

    required property videoItem video
    readonly property string watchTarget: Cards.parsedAddress(video.url)

    height: 80

    BorderImage {
        anchors.fill: parent
        source: SoftShapes.plate(8, Theme.quaternary, "transparent")
        border {
            left: SoftShapes.plateBorder(8)
            right: SoftShapes.plateBorder(8)
            top: SoftShapes.plateBorder(8)
            bottom: SoftShapes.plateBorder(8)
        }
    }
    Symbol {
        anchors.centerIn: parent
        name: "play.circle.fill"
        size: Theme.title.pixelSize
        color: Theme.secondary
    }
    IconButton {
        objectName: "watchButton"
        anchors.top: parent.top
        anchors.right: parent.right
        padding: 6
        visible: thumbnail.watchTarget.length > 0
        symbol: "arrow.up.forward.circle"
        symbolSize: Theme.caption.pixelSize
        symbolColor: Theme.tertiary
        text: qsTr("Regarder %1").arg(thumbnail.video.title)
        onClicked: Desktop.openAddress(thumbnail.watchTarget)
    }
}
