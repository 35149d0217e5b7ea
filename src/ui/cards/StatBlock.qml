import QtQuick
import OlvaneApps

// A figure of the home page: a number (no grouping separators) over its label, on glass; at least
// 80 wide.
//     StatBlock { value: viewModel.allAppCount; label: qsTr("Apps") }
Item {
    id: block

    property int value
    property string label

    implicitWidth: Math.max(80, column.implicitWidth + 48)
    implicitHeight: column.implicitHeight + 24
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("%1 : %2").arg(block.label).arg(String(block.value))

    GlassCard {
        anchors.fill: parent
        cornerRadius: 12
    }
    Column {
        id: column

        anchors.centerIn: parent
        spacing: 4

        Text {
            objectName: "value"
            anchors.horizontalCenter: parent.horizontalCenter
            text: String(block.value)
            font.family: Theme.fontFamily
            font.pixelSize: Theme.title.pixelSize
            font.weight: Font.Bold
            color: Theme.primary
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: block.label
            font: Theme.caption
            color: Theme.secondary
        }
    }
}
