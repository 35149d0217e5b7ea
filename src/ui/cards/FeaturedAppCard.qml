import QtQuick
import OlvaneApps

// The enlarged app tile of the home page, 240 × 190: letter square, launch badge and open button,
// name, description and up to three smart collections. No click action of its own: the container
// handles `clicked`. Same context menu and drag as AppCardView.
//     FeaturedAppCard { viewModel: root.viewModel; app: item.app; onClicked: root.viewModel.selectAndOpen(app) }
CardTile {
    id: card

    required property PortfolioViewModel viewModel
    required property appItem app
    readonly property string openTarget: Cards.openTarget(app)
    readonly property var collections: {
        const service = viewModel.smartCollections;
        return service.collections.length > 0 ? Cards.collections(service, app) : [];
    }
    // Read from the cloud store each time it is drawn, and again when the counts change.
    property int launchRevision: 0
    readonly property int launchCount: (launchRevision, Cards.launchCount(viewModel.cloudSync, app.slug))
    property AppCardContextMenu contextMenu: null

    function openMenu(atPointer: bool) {
        if (!contextMenu)
            contextMenu = menuComponent.createObject(card);
        if (atPointer)
            contextMenu.popup();
        else
            contextMenu.popup(card, keyboardMenuPoint.x, keyboardMenuPoint.y);
    }

    width: 240
    height: 190
    dragText: Cards.dragText(app)
    isNew: (viewModel.markedCount, viewModel.isNew(app.slug))
    Accessible.name: spokenName(app.name)
    Accessible.description: launchCount > 0 ? qsTr("%1, ouverte %n fois", "", launchCount).arg(app.description) : app.description
    onMenuRequested: atPointer => openMenu(atPointer)
    onPreviewRequested: QuickLook.showApp(app)

    Connections {
        target: card.viewModel.cloudSync

        function onLaunchCountsChanged() {
            card.launchRevision += 1;
        }
    }

    Column {
        x: 16
        width: card.width - 32
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Item {
            width: parent.width
            height: 36

            LetterIcon {
                text: card.app.name
                size: 36
                cornerRadius: 10
                color: Cards.itemColor(card.app)
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4

                NoveltyBadge {
                    objectName: "noveltyBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: card.isNew
                }
                LaunchBadge {
                    objectName: "launchBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    count: card.launchCount
                }
                IconButton {
                    objectName: "openButton"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: card.openTarget.length > 0
                    symbol: "arrow.up.forward.circle"
                    symbolSize: Theme.caption.pixelSize
                    symbolColor: Theme.tertiary
                    text: qsTr("Ouvrir %1").arg(Cards.cardText(card.app.name))
                    onClicked: Desktop.openAddress(card.openTarget)
                }
            }
        }
        Text {
            width: parent.width
            text: Cards.cardText(card.app.name)
            font: Theme.headline
            color: Theme.primary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            width: parent.width
            text: Cards.cardText(card.app.description)
            font: Theme.caption
            color: Theme.secondary
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 2
        }
        CollectionTags {
            objectName: "collectionTags"
            collections: card.collections
            limit: 3
            spacing: 4
            localized: false
            availableWidth: parent.width
        }
    }

    Component {
        id: menuComponent

        AppCardContextMenu {
            viewModel: card.viewModel
            app: card.app
        }
    }
}
