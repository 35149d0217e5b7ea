import QtQuick
import OlvaneApps

// The page of the selected item, an app or a video.
Item {
    id: page

    required property PortfolioViewModel viewModel
    required property var item

    PlaceholderView {
        anchors.fill: parent
        symbol: page.item.isVideo ? "play.rectangle" : "app"
        title: page.item.isVideo ? page.item.video.title : page.item.app.name
    }
}
