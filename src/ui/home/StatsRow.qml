import QtQuick
import OlvaneApps

// Four figures: apps, installable apps, videos and the most viewed apps (at most 6).
Row {
    id: stats

    required property PortfolioViewModel viewModel

    spacing: 14

    StatBlock {
        objectName: "apps"
        value: stats.viewModel.allAppCount
        label: qsTr("Apps")
    }
    StatBlock {
        objectName: "installables"
        value: stats.viewModel.installableAppCount
        label: qsTr("Installées")
    }
    StatBlock {
        objectName: "videos"
        value: stats.viewModel.videoCount
        label: qsTr("Vidéos")
    }
    StatBlock {
        objectName: "popular"
        value: stats.viewModel.interestTracker.topApps.length
        label: qsTr("Populaires")
    }
}
