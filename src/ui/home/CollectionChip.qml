import QtQuick
import QtQuick.Controls.Basic
import OlvaneApps

// A smart collection on the home page: icon, name and number of apps on a capsule. A click shows
// the collection's page.
KeyButton {
    id: chip

    required property PortfolioViewModel viewModel
    required property var collection
    // A chip outliving its collection for a moment while the row is rebuilt reads nothing.
    readonly property string name: collection ? Cards.collectionName(collection.name) : ""
    readonly property int count: collection ? collection.apps.length : 0

    leftPadding: 10
    rightPadding: 10
    topPadding: 5
    bottomPadding: 5
    hoverEnabled: true
    text: name
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("%1, %n apps", "", count).arg(name)
    onClicked: NavigationCenter.showCollection(viewModel, collection)

    contentItem: Row {
        spacing: 4
        opacity: chip.down ? 0.6 : 1

        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: chip.collection ? chip.collection.icon : ""
            size: Theme.caption2.pixelSize
            color: chip.hovered ? Theme.primary : Theme.secondary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.name
            font: Theme.caption2
            color: chip.hovered ? Theme.primary : Theme.secondary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: String(chip.count)
            font: Theme.caption2
            color: Theme.tertiary
        }
    }
    background: Rectangle {
        radius: height / 2
        color: Theme.withAlpha(Theme.quaternary, chip.hovered ? 0.7 : 0.4)

        FocusRing {
            anchors.fill: parent
            radius: height / 2
            visible: chip.visualFocus
        }
    }
}
