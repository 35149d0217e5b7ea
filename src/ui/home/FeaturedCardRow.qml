import QtQuick
import OlvaneApps

// Apps and videos side by side as featured cards, keyed by id; a click opens the item's page.
//     FeaturedCardRow { viewModel: root.viewModel; items: root.viewModel.recentItems; limit: 10 }
CardRow {
    id: row

    required property PortfolioViewModel viewModel
    property alias items: itemsModel.items
    // Only the first `limit` items are shown; all when negative.
    property alias limit: itemsModel.limit
    // The items shown, as soon as they are set (the view's count follows later).
    readonly property alias itemCount: itemsModel.count

    cardHeight: 220
    model: PortfolioListModel {
        id: itemsModel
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
                viewModel: row.viewModel
                app: entry.app
                onClicked: row.viewModel.selectAndOpen(app)
                onActiveFocusChanged: {
                    if (activeFocus)
                        row.reveal(entry.index);
                }
            }
        }
        Component {
            id: videoCard

            FeaturedVideoCard {
                viewModel: row.viewModel
                video: entry.video
                onClicked: row.viewModel.selectVideo(video)
                onActiveFocusChanged: {
                    if (activeFocus)
                        row.reveal(entry.index);
                }
            }
        }
    }
}
