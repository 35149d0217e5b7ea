import QtQuick
import QtQuick.Layouts
import OlvaneApps

// The web apps on a glass panel: a header with their number and "Voir tout", the first twelve as
// cards entering one after the other, and a button for the rest when there are more.
Item {
    id: section

    required property PortfolioViewModel viewModel
    // Counted in C++: the list itself never comes into JavaScript.
    readonly property int total: webApps.total
    readonly property int remaining: Math.max(0, total - 12)
    readonly property alias grid: grid

    implicitHeight: column.implicitHeight + 36

    function showCategory() {
        NavigationCenter.showCategory(viewModel, Catalog.category("Apps Web"));
    }

    GlassCard {
        anchors.fill: parent
        cornerRadius: 12
    }
    Column {
        id: column

        x: 18
        y: 18
        width: section.width - 36
        spacing: 14

        RowLayout {
            width: parent.width

            HomeSectionLabel {
                objectName: "title"
                symbol: "globe"
                text: qsTr("Apps Web")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.title3.pixelSize
                font.weight: Font.DemiBold
            }
            Item {
                Layout.fillWidth: true
            }
            Text {
                objectName: "webCount"
                text: qsTr("%n applications", "", section.total)
                font: Theme.subheadline
                color: Theme.secondary
            }
            PlainTextButton {
                objectName: "seeAll"
                text: qsTr("Voir tout")
                Accessible.name: qsTr("Voir toutes les apps web")
                color: section.viewModel.accentTint
                onClicked: section.showCategory()
            }
        }
        CardGrid {
            id: grid

            width: parent.width
            minimumColumnWidth: 240
            itemHeight: 180
            model: AppListModel {
                id: webApps

                apps: section.viewModel.webApps
                limit: 12
            }
            delegate: Item {
                id: cell

                required property appItem app
                required property int index

                width: grid.itemWidth
                height: grid.itemHeight

                // The entrance moves this holder, so the card keeps its own scale for the hover.
                AppearAnimation {
                    target: cell
                    delay: cell.index * 0.04
                }
                AppCardView {
                    width: cell.width
                    height: cell.height
                    viewModel: section.viewModel
                    app: cell.app
                    onClicked: section.viewModel.selectAndOpen(app)
                }
            }
        }
        PlainTextButton {
            objectName: "moreButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: section.remaining > 0
            text: qsTr("Voir les %n autres…", "", section.remaining)
            color: section.viewModel.accentTint
            onClicked: section.showCategory()
        }
    }
}
