import QtQuick
import OlvaneApps

// A suggested app on the detail page: a small letter square, the name and the category, 180
// wide on glass. No menu and no drag; the row handles `clicked`.
Item {
    id: card

    required property appItem app
    property bool current: false
    readonly property bool hover: hoverHandler.hovered

    signal clicked

    width: 180
    implicitHeight: row.implicitHeight + 20
    scale: hover ? 1.02 : 1.0
    Accessible.role: Accessible.Button
    Accessible.name: app.name
    Accessible.description: app.category.title
    Accessible.onPressAction: card.clicked()

    Behavior on scale  {
        SpringMotion {
        }
    }

    GlassCard {
        anchors.fill: parent
    }
    FocusRing {
        anchors.fill: parent
        anchors.margins: -3
        radius: 15
        visible: card.current
    }
    Row {
        id: row

        x: 10
        width: card.width - 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        LetterIcon {
            anchors.verticalCenter: parent.verticalCenter
            text: card.app.name
            size: 28
            cornerRadius: 6
            color: Cards.itemColor(card.app)
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            // The flexible space after the texts is at least 4.
            width: row.width - 28 - row.spacing - 4
            spacing: 2

            Text {
                objectName: "name"
                width: parent.width
                text: Cards.cardText(card.app.name)
                font.family: Theme.fontFamily
                font.pixelSize: Theme.subheadline.pixelSize
                font.weight: Font.Medium
                color: Theme.primary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                width: parent.width
                text: card.app.category.title
                font: Theme.caption2
                color: Theme.tertiary
                elide: Text.ElideRight
            }
        }
    }
    HoverHandler {
        id: hoverHandler
    }
    TapHandler {
        acceptedButtons: Qt.LeftButton
        onTapped: card.clicked()
    }
}
