import QtQuick
import QtQuick.Layouts
import OlvaneApps

// One feature of the tour: its symbol in the accent colour, a title and one line of detail.
RowLayout {
    id: row

    property string symbol
    property string title
    property string detail
    property color accent: Theme.accent

    spacing: 12

    Symbol {
        Layout.preferredWidth: 24
        Layout.alignment: Qt.AlignVCenter
        name: row.symbol
        size: Theme.title3.pixelSize
        color: row.accent
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 1

        Text {
            Layout.fillWidth: true
            text: row.title
            font.family: Theme.callout.family
            font.pixelSize: Theme.callout.pixelSize
            font.weight: Font.Medium
            color: Theme.primary
        }
        Text {
            Layout.fillWidth: true
            text: row.detail
            font: Theme.caption
            color: Theme.secondary
            wrapMode: Text.Wrap
        }
    }
}
