import QtQuick
import OlvaneApps

// A category's titled row of cards: its icon and title, "Voir tout" (shows the category's page),
// then every app of the category (or every video for the videos category) as cards in a
// horizontal row. A click on a card opens its detail page.
//     CategoryCarouselView { viewModel: root.viewModel; category: Catalog.category("Apps macOS") }
Column {
    id: carousel

    required property PortfolioViewModel viewModel
    required property appCategory category
    readonly property bool showsVideos: Cards.isVideoCategory(category)
    readonly property alias row: row

    spacing: 10

    Item {
        x: row.inset
        width: carousel.width - 2 * row.inset
        height: Math.max(title.implicitHeight, seeAll.implicitHeight)

        Row {
            id: title

            objectName: "title"
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6

            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                name: carousel.category.icon
                size: Theme.headline.pixelSize
                color: Theme.primary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: carousel.category.title
                font: Theme.headline
                color: Theme.primary
            }
        }
        PlainTextButton {
            id: seeAll

            objectName: "seeAll"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Voir tout")
            Accessible.name: qsTr("Voir tout : %1").arg(carousel.category.title)
            // Read the accent too, so a new tint recolours the web row's button.
            color: (carousel.viewModel.accentTint, carousel.viewModel.tintedColor(carousel.category))
            onClicked: NavigationCenter.showCategory(carousel.viewModel, carousel.category)
        }
    }

    CardRow {
        id: row

        width: carousel.width
        cardHeight: carousel.showsVideos ? 200 : 180
        model: carousel.showsVideos ? videoModel : appModel
        delegate: carousel.showsVideos ? videoDelegate : appDelegate
    }

    AppListModel {
        id: appModel

        // The category's apps among those the search finds, picked in C++.
        apps: carousel.showsVideos ? [] : carousel.viewModel.filteredApps
        category: carousel.category
    }
    VideoListModel {
        id: videoModel

        videos: carousel.showsVideos ? carousel.viewModel.remoteVideos : []
    }

    Component {
        id: appDelegate

        AppCardView {
            required property int index

            y: 3
            viewModel: carousel.viewModel
            onClicked: carousel.viewModel.selectAndOpen(app)
            onActiveFocusChanged: {
                if (activeFocus)
                    row.reveal(index);
            }
        }
    }
    Component {
        id: videoDelegate

        VideoCardView {
            required property int index

            y: 3
            viewModel: carousel.viewModel
            onClicked: carousel.viewModel.selectVideo(video)
            onActiveFocusChanged: {
                if (activeFocus)
                    row.reveal(index);
            }
        }
    }
}
