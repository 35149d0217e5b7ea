import QtQuick
import OlvaneApps

// An app of the category and favourites grids: the app card's content with more room (padding
// 16, a 36-point letter square), as wide as its column and as tall as its content. No click
// action of its own: the grid handles `clicked`.
CardTile {
    id: cell

    required property PortfolioViewModel viewModel
    required property appItem app
    readonly property string openTarget: Cards.openTarget(app)
    readonly property var collections: {
        // Read again when the collections are regenerated.
        const service = viewModel ? viewModel.smartCollections : null;
        return service && service.collections.length > 0 ? Cards.collections(service, app) : [];
    }
    property AppCardContextMenu contextMenu: null

    function openMenu(atPointer: bool) {
        if (!contextMenu)
            contextMenu = menuComponent.createObject(cell);
        if (atPointer)
            contextMenu.popup();
        else
            contextMenu.popup(cell, keyboardMenuPoint.x, keyboardMenuPoint.y);
    }

    implicitWidth: 230
    implicitHeight: content.implicitHeight + 32
    dragText: Cards.dragText(app)
    isNew: viewModel ? (viewModel.markedCount, viewModel.isNew(app.slug)) : false
    Accessible.name: spokenName(app.name)
    Accessible.description: app.description
    onMenuRequested: atPointer => openMenu(atPointer)
    onPreviewRequested: QuickLook.showApp(app)

    Column {
        id: content

        x: 16
        y: 16
        width: cell.width - 32
        spacing: 8

        Item {
            width: parent.width
            height: 36

            LetterIcon {
                text: cell.app.name
                size: 36
                cornerRadius: 10
                color: Cards.itemColor(cell.app)
            }
            NoveltyBadge {
                objectName: "noveltyBadge"
                anchors.right: openButton.visible ? openButton.left : parent.right
                anchors.rightMargin: openButton.visible ? 4 : 0
                anchors.verticalCenter: parent.verticalCenter
                visible: cell.isNew
            }
            IconButton {
                id: openButton

                objectName: "openButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: cell.openTarget.length > 0
                // One Tab stop per grid: the keyboard opens through the cell's menu.
                focusPolicy: Qt.NoFocus
                symbol: "arrow.up.forward.circle"
                symbolSize: Theme.caption.pixelSize
                symbolColor: Theme.tertiary
                text: qsTr("Ouvrir %1").arg(Cards.cardText(cell.app.name))
                onClicked: Desktop.openAddress(cell.openTarget)
            }
        }
        Text {
            objectName: "name"
            width: parent.width
            text: Cards.cardText(cell.app.name)
            font.family: Theme.fontFamily
            font.pixelSize: Theme.callout.pixelSize
            font.weight: Font.DemiBold
            color: Theme.primary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            objectName: "description"
            width: parent.width
            text: Cards.cardText(cell.app.description)
            font: Theme.caption
            color: Theme.secondary
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 2
        }
        CollectionTags {
            objectName: "collectionTags"
            collections: cell.collections
            limit: 2
            spacing: 3
            availableWidth: parent.width
        }
    }

    Component {
        id: menuComponent

        AppCardContextMenu {
            viewModel: cell.viewModel
            app: cell.app
        }
    }
}
