import QtQuick
import QtQuick.Layouts
import OlvaneApps

// The glass panel of a page with nothing to list: a symbol, a line and an optional caption.
Item {
    id: panel

    property string symbol
    property string title
    property string caption

    implicitHeight: column.implicitHeight + 80
    Accessible.role: Accessible.StaticText
    Accessible.name: caption.length > 0 ? qsTr("%1. %2").arg(title).arg(caption) : title

    GlassCard {
        anchors.fill: parent
    }
    ColumnLayout {
        id: column

        anchors.centerIn: parent
        width: parent.width - 80
        spacing: 12

        Symbol {
            Layout.alignment: Qt.AlignHCenter
            name: panel.symbol
            size: Theme.title.pixelSize
            color: Theme.secondary
        }
        Text {
            Layout.fillWidth: true
            text: panel.title
            font: Theme.body
            color: Theme.secondary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Text {
            Layout.fillWidth: true
            text: panel.caption
            font: Theme.caption
            color: Theme.tertiary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            visible: text.length > 0
        }
    }
}
