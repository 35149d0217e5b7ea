import QtQuick
import QtQuick.Layouts
import OlvaneApps

// The glass header of a page: a symbol on a tinted square, a title and a subtitle, and an
// optional text at the trailing end.
Item {
    id: header

    property string symbol
    property color tint: Theme.accent
    property string title
    property string subtitle
    property string trailingText
    property real padding: 18

    implicitHeight: row.implicitHeight + 2 * padding
    Accessible.role: Accessible.Heading
    Accessible.name: title

    GlassCard {
        anchors.fill: parent
    }
    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: header.padding
        spacing: 16

        Item {
            implicitWidth: 52
            implicitHeight: 52

            ContinuousRect {
                anchors.fill: parent
                radius: 14
                color: Theme.withAlpha(header.tint, 0.12)
            }
            Symbol {
                anchors.centerIn: parent
                name: header.symbol
                size: Theme.title.pixelSize
                color: header.tint
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3

            Text {
                objectName: "headerTitle"
                Layout.fillWidth: true
                text: header.title
                font.family: Theme.fontFamily
                font.pixelSize: Theme.title2.pixelSize
                font.bold: true
                color: Theme.primary
                elide: Text.ElideRight
            }
            Text {
                objectName: "headerSubtitle"
                Layout.fillWidth: true
                text: header.subtitle
                font: Theme.subheadline
                color: Theme.secondary
                elide: Text.ElideRight
                visible: text.length > 0
            }
        }
        Text {
            objectName: "headerTrailing"
            text: header.trailingText
            font: Theme.subheadline
            color: Theme.secondary
            visible: text.length > 0
        }
    }
}
