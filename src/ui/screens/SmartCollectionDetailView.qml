import QtQuick
import OlvaneApps

// The apps of one smart collection.
Item {
    id: page

    required property PortfolioViewModel viewModel
    required property var collection

    PlaceholderView {
        anchors.fill: parent
        symbol: page.collection.icon
        title: page.collection.name
    }
}
