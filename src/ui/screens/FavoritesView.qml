import QtQuick
import QtQuick.Layouts
import OlvaneApps

// The user's favourites: a glass header, the favourite apps, the favourite videos (or a panel
// when there is neither) and the apps suggested from the favourites. A click shows the item's
// page directly: it is neither counted as a launch nor added to the recent items.
FocusScope {
    id: page

    required property PortfolioViewModel viewModel
    property real minimumColumnWidth: 220
    property real columnSpacing: 14

    // The state goes away after its pages at the end of a window's life.
    readonly property var favoriteApps: viewModel ? viewModel.favoriteApps : []
    readonly property var favoriteVideos: viewModel ? viewModel.favoriteVideos : []
    readonly property var suggestions: viewModel ? viewModel.suggestedFromFavorites : []
    readonly property alias flickable: flickable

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
                objectName: "favoritesHeader"
                Layout.fillWidth: true
                symbol: "star.fill"
                tint: Catalog.namedColor("yellow", Theme.dark)
                title: qsTr("Favoris")
                // Where the favourites really are: a folder a sync client shares, or this computer.
                subtitle: page.viewModel && page.viewModel.cloudSync.syncedFolder.length > 0 ? qsTr("Synchronisés dans « %1 »").arg(page.viewModel.cloudSync.syncedFolder) : qsTr("Enregistrés sur cet ordinateur")
            }
            ColumnLayout {
                objectName: "appsSection"
                Layout.fillWidth: true
                visible: page.favoriteApps.length > 0
                spacing: 12

                SectionLabel {
                    symbol: "app.badge"
                    text: qsTr("Applications favorites")
                }
                AppCellGrid {
                    id: appGrid

                    objectName: "appGrid"
                    Layout.fillWidth: true
                    viewModel: page.viewModel
                    apps: page.favoriteApps
                    entranceStep: 0.04
                    minimumColumnWidth: page.minimumColumnWidth
                    columnSpacing: page.columnSpacing
                    flickable: flickable
                    onAppClicked: app => page.viewModel.selectedItem = app
                }
            }
            ColumnLayout {
                objectName: "videosSection"
                Layout.fillWidth: true
                visible: page.favoriteVideos.length > 0
                spacing: 12

                SectionLabel {
                    symbol: "video.badge.star"
                    text: qsTr("Vidéos favorites")
                }
                VideoCellGrid {
                    objectName: "videoGrid"
                    Layout.fillWidth: true
                    viewModel: page.viewModel
                    videos: page.favoriteVideos
                    entranceStep: 0.04
                    minimumColumnWidth: page.minimumColumnWidth
                    columnSpacing: page.columnSpacing
                    flickable: flickable
                    onVideoClicked: video => page.viewModel.selectedItem = video
                }
            }
            EmptyPanel {
                objectName: "emptyState"
                Layout.fillWidth: true
                visible: page.favoriteApps.length === 0 && page.favoriteVideos.length === 0
                symbol: "star.slash"
                title: qsTr("Aucun favori")
                caption: qsTr("Ajoutez des apps en favoris depuis leur fiche détaillée")
            }
            ColumnLayout {
                objectName: "suggestionsSection"
                Layout.fillWidth: true
                visible: page.suggestions.length > 0
                spacing: 12

                SectionLabel {
                    symbol: "sparkle"
                    text: qsTr("Suggestions pour vous")
                }
                AppCellGrid {
                    objectName: "suggestionGrid"
                    Layout.fillWidth: true
                    viewModel: page.viewModel
                    apps: page.suggestions
                    entranceStep: 0.04
                    minimumColumnWidth: page.minimumColumnWidth
                    columnSpacing: page.columnSpacing
                    flickable: flickable
                    onAppClicked: app => page.viewModel.selectedItem = app
                }
            }
        }
    }
}
