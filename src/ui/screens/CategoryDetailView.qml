import QtQuick
import QtQuick.Layouts
import OlvaneApps

// The page of one category: a glass header with its icon, titles and app count, then the grid of
// its apps (those matching the search while one is typed), or of every video for the videos
// category.
FocusScope {
    id: page

    required property PortfolioViewModel viewModel
    required property var category
    property real minimumColumnWidth: 230
    property real columnSpacing: 14

    // The state goes away after its pages at the end of a window's life.
    readonly property bool ready: viewModel !== null && category !== undefined
    readonly property bool showsVideos: category !== undefined && Cards.isVideoCategory(category)
    // The category's apps among those the search finds, picked and counted in C++.
    readonly property int appCount: appGrid.count
    // Left empty by the search: what it finds here with accents ignored ("foulee", "Foulée").
    // (The category is read itself: "ready" may not have followed it yet.)
    readonly property var forgivingApps: ready && category !== undefined && !showsVideos && appCount === 0 ? (viewModel.searchText, viewModel.forgivingMatches, viewModel.forgivingMatchesIn(category.rawValue)) : []
    readonly property var videos: showsVideos && ready ? viewModel.remoteVideos : []
    // The web category takes the accent, which follows the tint.
    readonly property color tint: ready ? (viewModel.accentTint, viewModel.tintedColor(category)) : Theme.accent
    readonly property alias flickable: flickable
    readonly property Item grid: showsVideos ? videoGrid : appGrid

    PageFlickable {
        id: flickable

        anchors.fill: parent
        contentHeight: column.implicitHeight + 48

        ColumnLayout {
            id: column

            objectName: "pageBody"
            x: flickable.bodyX
            y: 24
            width: flickable.bodyWidth
            spacing: 24

            PageHeader {
                objectName: "categoryHeader"
                Layout.fillWidth: true
                symbol: page.category !== undefined ? page.category.icon : ""
                tint: page.tint
                title: page.category !== undefined ? page.category.title : ""
                subtitle: page.category !== undefined ? page.category.localizedSubtitle : ""
                trailingText: page.showsVideos ? qsTr("%n vidéos", "", page.videos.length) : qsTr("%n apps", "", page.appCount)
            }
            EmptyPanel {
                objectName: "emptyState"
                Layout.fillWidth: true
                visible: !page.showsVideos && page.appCount === 0
                symbol: "tray"
                title: qsTr("Aucune application")
            }
            SectionLabel {
                objectName: "forgivingLabel"
                visible: forgivingGrid.visible
                symbol: "magnifyingglass"
                text: qsTr("Essayez plutôt :")
            }
            AppCellGrid {
                id: forgivingGrid

                objectName: "forgivingGrid"
                Layout.fillWidth: true
                visible: !page.showsVideos && page.appCount === 0 && page.forgivingApps.length > 0
                viewModel: page.viewModel
                apps: page.forgivingApps
                minimumColumnWidth: page.minimumColumnWidth
                columnSpacing: page.columnSpacing
                flickable: flickable
                onAppClicked: app => page.viewModel.selectAndOpen(app)
            }
            AppCellGrid {
                id: appGrid

                objectName: "appGrid"
                Layout.fillWidth: true
                visible: !page.showsVideos && page.appCount > 0
                viewModel: page.viewModel
                apps: page.ready && !page.showsVideos ? page.viewModel.filteredApps : []
                category: page.category
                minimumColumnWidth: page.minimumColumnWidth
                columnSpacing: page.columnSpacing
                flickable: flickable
                onAppClicked: app => page.viewModel.selectAndOpen(app)
            }
            VideoCellGrid {
                id: videoGrid

                objectName: "videoGrid"
                Layout.fillWidth: true
                visible: page.showsVideos
                viewModel: page.viewModel
                // Every video of the feed: the search does not filter this grid.
                videos: page.videos
                minimumColumnWidth: page.minimumColumnWidth
                columnSpacing: page.columnSpacing
                flickable: flickable
                onVideoClicked: video => page.viewModel.selectVideo(video)
            }
        }
    }
}
