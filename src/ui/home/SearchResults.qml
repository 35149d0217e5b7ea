import QtQuick
import OlvaneApps

// The local search results: what was searched, then the matching apps and videos as card grids
// (built as the page scrolls), or "Aucun résultat" and the apps and videos the search finds with
// accents ignored.
Column {
    id: results

    required property PortfolioViewModel viewModel
    // The page that scrolls, for the grids to build only what shows.
    required property PageScroller page
    readonly property int appCount: appModel.count
    readonly property int videoCount: videoModel.count

    spacing: 16

    HomeSectionLabel {
        objectName: "resultsLabel"
        symbol: "magnifyingglass"
        text: qsTr("Résultats pour « %1 »").arg(results.viewModel.searchText)
        font: Theme.callout
        color: Theme.secondary
    }
    HomeSection {
        objectName: "appResults"
        width: results.width
        visible: results.appCount > 0
        symbol: "app"
        title: qsTr("Applications")

        CardGrid {
            id: appGrid

            objectName: "appGrid"
            width: parent.width
            flickable: results.page
            minimumColumnWidth: 230
            itemHeight: 180
            model: AppListModel {
                id: appModel

                apps: results.viewModel.filteredApps
            }
            delegate: AppCardView {
                width: appGrid.itemWidth
                viewModel: results.viewModel
                onClicked: results.viewModel.selectAndOpen(app)
            }
        }
    }
    HomeSection {
        objectName: "videoResults"
        width: results.width
        visible: results.videoCount > 0
        symbol: "video"
        title: qsTr("Vidéos")

        CardGrid {
            id: videoGrid

            width: parent.width
            flickable: results.page
            minimumColumnWidth: 230
            itemHeight: 200
            model: VideoListModel {
                id: videoModel

                videos: results.viewModel.filteredVideos
            }
            delegate: VideoCardView {
                width: videoGrid.itemWidth
                viewModel: results.viewModel
                onClicked: results.viewModel.selectVideo(video)
            }
        }
    }
    Item {
        objectName: "noResult"
        width: results.width
        height: noResult.implicitHeight + 80
        visible: results.appCount === 0 && results.videoCount === 0

        Column {
            id: noResult

            anchors.centerIn: parent
            spacing: 12

            Symbol {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "magnifyingglass"
                size: Theme.title.pixelSize
                color: Theme.secondary
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Aucun résultat")
                font: Theme.body
                color: Theme.secondary
            }
        }
    }
    // Typed without its accents ("meteo"), the search still leads somewhere.
    HomeSection {
        objectName: "forgivingResults"
        width: results.width
        visible: results.appCount === 0 && results.videoCount === 0 && (forgivingModel.count > 0 || forgivingVideoModel.count > 0)
        symbol: "magnifyingglass"
        title: qsTr("Essayez plutôt :")

        CardGrid {
            id: forgivingGrid

            objectName: "forgivingGrid"
            width: parent.width
            flickable: results.page
            minimumColumnWidth: 230
            itemHeight: 180
            model: AppListModel {
                id: forgivingModel

                apps: results.viewModel.forgivingMatches
            }
            delegate: AppCardView {
                width: forgivingGrid.itemWidth
                viewModel: results.viewModel
                onClicked: results.viewModel.selectAndOpen(app)
            }
        }
        CardGrid {
            id: forgivingVideoGrid

            objectName: "forgivingVideoGrid"
            width: parent.width
            flickable: results.page
            minimumColumnWidth: 230
            itemHeight: 200
            model: VideoListModel {
                id: forgivingVideoModel

                videos: results.viewModel.forgivingVideos
            }
            delegate: VideoCardView {
                width: forgivingVideoGrid.itemWidth
                viewModel: results.viewModel
                onClicked: results.viewModel.selectVideo(video)
            }
        }
    }
}
