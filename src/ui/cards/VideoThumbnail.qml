import QtQuick
import OlvaneApps

// The picture of a video card: a soft plate with a play symbol, in its top-right corner a button
// that opens the video when its address parses, in its top-left one the badge of a new video.
Item {
    id: thumbnail

    required property videoItem video
    property bool isNew: false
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
    NoveltyBadge {
        objectName: "noveltyBadge"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 6
        visible: thumbnail.isNew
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
