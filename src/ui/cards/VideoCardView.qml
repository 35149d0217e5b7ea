import QtQuick
import OlvaneApps

// A video's tile, 220 × 200: thumbnail with its watch button, title, description, platform and
// duration, on glass. No click action of its own: the container handles `clicked`.
//     VideoCardView { viewModel: root.viewModel; video: model.video; onClicked: root.viewModel.selectVideo(video) }
// Right click (or the Menu key) offers "Regarder" and "Copier l'URL"; dragging it out gives its
// address as plain text.
CardTile {
    id: card

    required property PortfolioViewModel viewModel
    required property videoItem video
    property VideoContextMenu contextMenu: null

    function openMenu(atPointer: bool) {
        if (!contextMenu)
            contextMenu = menuComponent.createObject(card);
        if (atPointer)
            contextMenu.popup();
        else
            contextMenu.popup(card, keyboardMenuPoint.x, keyboardMenuPoint.y);
    }

    width: 220
    height: 200
    dragText: video.url
    isNew: (viewModel.markedCount, viewModel.isNew(video.idText))
    Accessible.name: spokenName(video.title)
    Accessible.description: video.description
    onMenuRequested: atPointer => openMenu(atPointer)
    onPreviewRequested: QuickLook.show([video.url])

    Column {
        id: content

        x: 14
        y: 14
        width: card.width - 28
        height: card.height - 28
        spacing: 10

        VideoThumbnail {
            width: parent.width
            video: card.video
            isNew: card.isNew
        }
        Text {
            width: parent.width
            text: Cards.cardText(card.video.title)
            font.family: Theme.fontFamily
            font.pixelSize: Theme.callout.pixelSize
            font.weight: Font.DemiBold
            color: Theme.primary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            id: description

            width: parent.width
            text: Cards.cardText(card.video.description)
            font: Theme.caption
            color: Theme.secondary
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 2
        }
    }
    // The footer sits at the bottom of the card, whatever the texts above take.
    Item {
        x: 14
        width: card.width - 28
        height: platform.implicitHeight
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 14

        Text {
            id: platform

            text: card.video.platform
            font: Theme.caption2
            color: Theme.tertiary
        }
        Text {
            anchors.right: parent.right
            text: card.video.duration
            font: Theme.caption2
            color: Theme.tertiary
        }
    }

    Component {
        id: menuComponent

        VideoContextMenu {
            viewModel: card.viewModel
            video: card.video
        }
    }
}
