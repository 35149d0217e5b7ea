import QtQuick
import OlvaneApps

// The default page: greeting, sections and the local search results.
Item {
    id: home

    required property PortfolioViewModel viewModel

    PlaceholderView {
        anchors.fill: parent
        symbol: "house"
        title: qsTr("Accueil")
        subtitle: home.viewModel.isLoading ? qsTr("Chargement…") : qsTr("%1 créations").arg(home.viewModel.allApps.length + home.viewModel.remoteVideos.length)
    }
}
