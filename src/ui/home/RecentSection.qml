import QtQuick
import OlvaneApps

// The ten most recently viewed items, newest first, as featured cards. Absent when nothing was
// viewed yet.
Column {
    id: section

    required property PortfolioViewModel viewModel

    spacing: 10
    visible: recentModel.count > 0

    HomeSectionLabel {
        objectName: "title"
        x: row.inset
        symbol: "clock.arrow.circlepath"
        text: qsTr("Récemment consultés")
    }
    CardRow {
        id: row

        width: section.width
        cardHeight: 220
        model: PortfolioListModel {
            id: recentModel

            items: section.viewModel.recentItems
            limit: 10
        }
        delegate: Item {
            id: entry

            required property bool isApp
            required property appItem app
            required property videoItem video
            required property int index

            // Centred on the row: app cards are lower than video cards.
            y: 3 + (row.cardHeight - height) / 2
            width: card.item ? card.item.width : 0
            height: card.item ? card.item.height : 0

            Loader {
                id: card

                sourceComponent: entry.isApp ? appCard : videoCard
            }
            Component {
                id: appCard

                FeaturedAppCard {
                    viewModel: section.viewModel
                    app: entry.app
                    onClicked: section.viewModel.selectAndOpen(app)
                    onActiveFocusChanged: {
                        if (activeFocus)
                            row.reveal(entry.index);
                    }
                }
            }
            Component {
                id: videoCard

                FeaturedVideoCard {
                    viewModel: section.viewModel
                    video: entry.video
                    onClicked: section.viewModel.selectVideo(video)
                    onActiveFocusChanged: {
                        if (activeFocus)
                            row.reveal(entry.index);
                    }
                }
            }
        }
    }
}
