import QtQuick
import OlvaneApps

// An app's tile, 220 × 180 unless sized: letter square and open button, name, description and its
// smart collections, on glass. The description keeps two lines and the tags their row even when
// shorter or absent, so that cards side by side line up. It has no click action of its own: the
// container handles `clicked`.
//     AppCardView { viewModel: root.viewModel; app: model.app; onClicked: root.viewModel.selectAndOpen(app) }
// Right click (or the Menu key) opens AppCardContextMenu; dragging it out gives its address as
// plain text.
CardTile {
    id: card

    required property PortfolioViewModel viewModel
    required property appItem app
    readonly property string openTarget: Cards.openTarget(app)
    readonly property var collections: {
        // Read again when the collections are regenerated.
        const service = viewModel.smartCollections;
        return service.collections.length > 0 ? Cards.collections(service, app) : [];
    }
    property AppCardContextMenu contextMenu: null

    function openMenu(atPointer: bool) {
        if (!contextMenu)
            contextMenu = menuComponent.createObject(card);
        if (atPointer)
            contextMenu.popup();
        else
            contextMenu.popup(card, keyboardMenuPoint.x, keyboardMenuPoint.y);
    }

    implicitWidth: 220
    implicitHeight: 180
    dragText: Cards.dragText(app)
    isNew: (viewModel.markedCount, viewModel.isNew(app.slug))
    Accessible.name: spokenName(app.name)
    Accessible.description: app.description
    onMenuRequested: atPointer => openMenu(atPointer)
    onPreviewRequested: QuickLook.showApp(app)

    Column {
        x: 14
        width: card.width - 28
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Item {
            width: parent.width
            height: 32

            LetterIcon {
                text: card.app.name
                size: 32
                cornerRadius: 8
                color: Cards.itemColor(card.app)
            }
            NoveltyBadge {
                objectName: "noveltyBadge"
                anchors.right: openButton.visible ? openButton.left : parent.right
                anchors.rightMargin: openButton.visible ? 4 : 0
                anchors.verticalCenter: parent.verticalCenter
                visible: card.isNew
            }
            IconButton {
                id: openButton

                objectName: "openButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: card.openTarget.length > 0
                symbol: "arrow.up.forward.circle"
                symbolSize: Theme.caption.pixelSize
                symbolColor: Theme.tertiary
                text: qsTr("Ouvrir %1").arg(Cards.cardText(card.app.name))
                onClicked: Desktop.openAddress(card.openTarget)
            }
        }
        Text {
            width: parent.width
            text: Cards.cardText(card.app.name)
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
            height: Math.ceil(Theme.captionMetrics.lineSpacing * 2)
            text: Cards.cardText(card.app.description)
            font: Theme.caption
            color: Theme.secondary
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 2
        }
        Item {
            objectName: "tagRow"
            width: parent.width
            height: Math.ceil(Theme.tagMetrics.height) + 4

            CollectionTags {
                objectName: "collectionTags"
                anchors.verticalCenter: parent.verticalCenter
                collections: card.collections
                limit: 2
                spacing: 3
                availableWidth: parent.width
            }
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
