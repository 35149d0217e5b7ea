import QtQuick
import QtQuick.Controls.Basic
import OlvaneApps

// The smart collections of the app on its page: up to four buttons, then "+N". A button shows
// the collection's page, as its chip on the home page does.
Flow {
    id: tags

    required property PortfolioViewModel viewModel
    property var collections: []
    readonly property int limit: 4
    readonly property var shown: collections.slice(0, limit)
    readonly property string more: Cards.moreTags(collections.length, limit)

    spacing: 6
    visible: collections.length > 0

    Item {
        width: sparkle.implicitWidth
        height: 20

        Symbol {
            id: sparkle

            anchors.verticalCenter: parent.verticalCenter
            name: "sparkle.magnifyingglass"
            size: Theme.caption2.pixelSize
            color: Theme.tertiary
        }
    }
    Repeater {
        model: tags.shown

        KeyButton {
            id: tag

            required property var modelData

            objectName: "tag:" + modelData.id
            height: 20
            leftPadding: 8
            rightPadding: 8
            topPadding: 3
            bottomPadding: 3
            hoverEnabled: true
            text: Cards.collectionName(modelData.name)
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Collection %1").arg(text)
            onClicked: NavigationCenter.showCollection(tags.viewModel, tag.modelData)

            contentItem: Text {
                text: tag.text
                font: Theme.caption2
                color: Theme.secondary
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                radius: height / 2
                color: Theme.withAlpha(Theme.quaternary, tag.hovered ? 0.7 : 0.4)

                FocusRing {
                    anchors.fill: parent
                    anchors.margins: -2
                    radius: height / 2
                    visible: tag.visualFocus
                }
            }
        }
    }
    Item {
        width: moreText.implicitWidth
        height: 20
        visible: tags.more.length > 0

        Text {
            id: moreText

            objectName: "moreTags"
            anchors.verticalCenter: parent.verticalCenter
            text: tags.more
            font: Theme.caption2
            color: Theme.tertiary
        }
    }
}
