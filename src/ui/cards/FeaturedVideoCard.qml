import QtQuick
import OlvaneApps

// The enlarged video tile of the home page, 240 × 220: thumbnail with its watch button, title,
// description and duration. No click action of its own: the container handles `clicked`. Same
// context menu and drag as VideoCardView.
//     FeaturedVideoCard { viewModel: root.viewModel; video: item.video; onClicked: root.viewModel.selectVideo(video) }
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

    width: 240
    height: 220
    dragText: video.url
    isNew: (viewModel.markedCount, viewModel.isNew(video.idText))
    Accessible.name: spokenName(video.title)
    Accessible.description: video.description
    onMenuRequested: atPointer => openMenu(atPointer)
    onPreviewRequested: QuickLook.show([video.url])

    Column {
        x: 16
        y: 16
        width: card.width - 32
        spacing: 12

        VideoThumbnail {
            width: parent.width
            video: card.video
            isNew: card.isNew
        }
        Text {
            width: parent.width
            text: Cards.cardText(card.video.title)
            font: Theme.headline
            color: Theme.primary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            width: parent.width
            text: Cards.cardText(card.video.description)
            font: Theme.caption
            color: Theme.secondary
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 2
        }
    }
    Text {
        x: 16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        text: card.video.duration
        font: Theme.caption2
        color: Theme.tertiary
    }

    Component {
        id: menuComponent

        VideoContextMenu {
            viewModel: card.viewModel
            video: card.video
        }
    }
}
