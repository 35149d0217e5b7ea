import QtQuick
import OlvaneApps

// A video of the category and favourites grids: the video card's content with more room (padding
// 16, a thumbnail 100 high), as wide as its column. No click action of its own: the grid handles
// `clicked`.
CardTile {
    id: cell

    required property PortfolioViewModel viewModel
    required property videoItem video
    property VideoContextMenu contextMenu: null

    function openMenu(atPointer: bool) {
        if (!contextMenu)
            contextMenu = menuComponent.createObject(cell);
        if (atPointer)
            contextMenu.popup();
        else
            contextMenu.popup(cell, keyboardMenuPoint.x, keyboardMenuPoint.y);
    }

    implicitWidth: 230
    implicitHeight: content.implicitHeight + 10 + footer.height + 32
    dragText: video.url
    isNew: viewModel ? (viewModel.markedCount, viewModel.isNew(video.idText)) : false
    Accessible.name: spokenName(video.title)
    Accessible.description: video.description
    onMenuRequested: atPointer => openMenu(atPointer)
    onPreviewRequested: QuickLook.show([video.url])

    Column {
        id: content

        x: 16
        y: 16
        width: cell.width - 32
        spacing: 10

        VideoThumbnail {
            id: thumbnail

            width: parent.width
            height: 100
            video: cell.video
            isNew: cell.isNew

            // One Tab stop per grid: the keyboard watches through the cell's menu.
            Component.onCompleted: {
                for (let i = 0; i < children.length; ++i) {
                    if (children[i].objectName === "watchButton")
                        children[i].focusPolicy = Qt.NoFocus;
                }
            }
        }
        Text {
            objectName: "title"
            width: parent.width
            text: Cards.cardText(cell.video.title)
            font.family: Theme.fontFamily
            font.pixelSize: Theme.callout.pixelSize
            font.weight: Font.DemiBold
            color: Theme.primary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            width: parent.width
            text: Cards.cardText(cell.video.description)
            font: Theme.caption
            color: Theme.secondary
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 2
        }
    }
    // The footer sits at the bottom of the cell, however tall its row makes it.
    Item {
        id: footer

        x: 16
        width: cell.width - 32
        height: platform.implicitHeight
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16

        Text {
            id: platform

            text: cell.video.platform
            font: Theme.caption2
            color: Theme.tertiary
        }
        Text {
            anchors.right: parent.right
            text: cell.video.duration
            font: Theme.caption2
            color: Theme.tertiary
        }
    }

    Component {
        id: menuComponent

        VideoContextMenu {
            viewModel: cell.viewModel
            video: cell.video
        }
    }
}
