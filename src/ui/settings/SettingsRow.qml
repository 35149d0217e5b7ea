import QtQuick
import OlvaneApps

// A row of a settings section: the label (with an optional detail line below it) on the left,
// the control on the right, a hairline above every row but the first.
Item {
    id: row

    property string label
    property string detail
    default property alias control: controlHolder.data

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(40, labels.implicitHeight + 18, controlHolder.childrenRect.height + 14)

    Rectangle {
        x: 12
        width: parent.width - 24
        height: 1
        color: Theme.separator
        visible: !row.Positioner.isFirstItem
    }

    Column {
        id: labels

        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.right: controlHolder.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            width: parent.width
            text: row.label
            font: Theme.body
            color: Theme.primary
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            visible: row.detail.length > 0
            text: row.detail
            font: Theme.caption
            color: Theme.secondary
            wrapMode: Text.Wrap
        }
    }

    Item {
        id: controlHolder

        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
}
