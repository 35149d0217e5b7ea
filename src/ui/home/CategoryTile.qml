import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OlvaneApps

// A category of the home page: its icon in the category's colour, its title and how many apps it
// holds. A click shows the category's page.
KeyButton {
    id: tile

    required property PortfolioViewModel viewModel
    required property var category
    // What the category's page lists: apps(for:) follows the search (read the list it is made
    // from), the videos category counts its videos.
    readonly property int itemCount: (viewModel.filteredApps, viewModel.remoteVideos, viewModel.itemCount(category.rawValue))
    readonly property bool countsVideos: Cards.isVideoCategory(category)
    readonly property string countText: countsVideos ? qsTr("%n vidéos", "", itemCount) : qsTr("%n apps", "", itemCount)

    padding: 16
    hoverEnabled: true
    text: category.title
    scale: hovered ? 1.02 : 1.0
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("%1, %2").arg(category.title).arg(countText)
    onClicked: NavigationCenter.showCategory(viewModel, category)

    Behavior on scale  {
        SpringMotion {
        }
    }

    contentItem: RowLayout {
        spacing: 14
        opacity: tile.down ? 0.7 : 1

        Symbol {
            Layout.preferredWidth: 32
            name: tile.category.icon
            size: Theme.title2.pixelSize
            // Read the accent too: the web category takes the tint.
            color: (tile.viewModel.accentTint, tile.viewModel.tintedColor(tile.category))
        }
        Column {
            Layout.fillWidth: true
            spacing: 2

            Text {
                width: parent.width
                text: tile.category.title
                font.family: Theme.fontFamily
                font.pixelSize: Theme.callout.pixelSize
                font.weight: Font.Medium
                color: Theme.primary
                elide: Text.ElideRight
            }
            Text {
                objectName: "count"
                text: tile.countText
                font: Theme.caption
                color: Theme.secondary
            }
        }
    }
    background: Item {
        GlassCard {
            anchors.fill: parent
            cornerRadius: 12
        }
        FocusRing {
            anchors.fill: parent
            anchors.margins: -3
            radius: 15
            visible: tile.visualFocus
        }
    }
}
