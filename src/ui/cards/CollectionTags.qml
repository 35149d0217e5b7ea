import QtQuick
import OlvaneApps

// The smart-collection tags of an app tile: the names of the first `limit` collections on small
// capsules, then "+N" for the others. Names are shrunk with an ellipsis to fit `availableWidth`.
Row {
    id: tags

    property var collections: []
    property int limit: 2
    // Names through the translation table (the cards) or as they are (the featured cards).
    property bool localized: true
    property real availableWidth: 200
    readonly property var shown: collections.slice(0, limit)
    readonly property string more: Cards.moreTags(collections.length, limit)
    readonly property real tagWidth: shown.length > 0 ? (availableWidth - (more.length > 0 ? moreText.implicitWidth + spacing : 0) - spacing * (shown.length - 1)) / shown.length : 0

    spacing: 3
    visible: collections.length > 0

    Repeater {
        model: tags.shown

        Rectangle {
            id: capsule

            required property var modelData

            width: Math.min(label.implicitWidth + 10, Math.max(tags.tagWidth, 24))
            height: label.implicitHeight + 4
            radius: height / 2
            color: Theme.withAlpha(Theme.quaternary, 0.3)

            Text {
                id: label

                objectName: "tagLabel"
                x: 5
                y: 2
                width: capsule.width - 10
                text: tags.localized ? Cards.collectionName(capsule.modelData.name) : capsule.modelData.name
                font: Theme.tag
                color: Theme.tertiary
                elide: Text.ElideRight
            }
        }
    }
    Text {
        id: moreText

        anchors.verticalCenter: parent.verticalCenter
        visible: tags.more.length > 0
        text: tags.more
        font: Theme.tag
        color: Theme.tertiary
    }
}
