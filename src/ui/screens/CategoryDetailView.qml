import QtQuick
import OlvaneApps

// The page of one category: its header and the grid of its apps or videos.
Item {
    id: page

    required property PortfolioViewModel viewModel
    required property var category
    property real minimumColumnWidth: 230
    property real columnSpacing: 14

    PlaceholderView {
        anchors.fill: parent
        symbol: page.category.icon
        title: page.category.title
        subtitle: page.category.localizedSubtitle
    }
}
