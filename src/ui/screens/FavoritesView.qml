import QtQuick
import OlvaneApps

// The favourite apps and videos.
Item {
    id: page

    required property PortfolioViewModel viewModel
    property real minimumColumnWidth: 220
    property real columnSpacing: 14

    PlaceholderView {
        anchors.fill: parent
        symbol: "star.fill"
        title: qsTr("Favoris")
    }
}
