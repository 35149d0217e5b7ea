import QtQuick
import QtQuick.Layouts
import OlvaneApps

// A fact of a video on a glass chip: a coloured symbol and a label, taking the width offered.
Item {
    id: chip

    property string icon
    property string label
    property color color: Theme.accent

    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 24
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    GlassCard {
        anchors.fill: parent
    }
    RowLayout {
        id: row

        x: 12
        width: chip.width - 24
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Symbol {
            name: chip.icon
            size: Theme.subheadline.pixelSize
            color: Theme.readable(chip.color)
        }
        Text {
            objectName: "chipLabel"
            Layout.fillWidth: true
            text: chip.label
            font: Theme.caption
            color: Theme.secondary
            elide: Text.ElideRight
        }
    }
}
