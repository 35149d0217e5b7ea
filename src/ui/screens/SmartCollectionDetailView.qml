import QtQuick
import QtQuick.Layouts
import OlvaneApps

// The page of one smart collection: a glass header with its icon, name and number of apps, then
// its apps as cards that fade into place one after the other.
FocusScope {
    id: page

    required property PortfolioViewModel viewModel
    required property var collection

    // The collection's name through the translation table, for the header and the window.
    readonly property string title: collection !== undefined ? Cards.collectionName(collection.name) : ""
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
            spacing: 20

            PageHeader {
                objectName: "collectionHeader"
                Layout.fillWidth: true
                padding: 20
                symbol: page.collection !== undefined ? page.collection.icon : ""
                tint: page.viewModel ? page.viewModel.accentTint : Theme.accent
                title: page.title
                subtitle: qsTr("%n applications", "", collectionApps.total)
            }
            AdaptiveGrid {
                id: grid

                objectName: "appGrid"
                Layout.fillWidth: true
                minimumColumnWidth: 240
                columnSpacing: 14
                flickable: flickable
                model: AppListModel {
                    id: collectionApps

                    apps: page.collection !== undefined ? page.collection.apps : []
                }
                delegate: LazySlot {
                    id: slot

                    required property var app

                    owner: grid
                    entranceDelay: index * 0.04
                    cell: AppCardView {
                        objectName: "card"
                        viewModel: page.viewModel
                        app: slot.app
                        onClicked: page.viewModel.selectAndOpen(slot.app)
                    }
                }
            }
        }
    }
}
