import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OlvaneApps

// The "Site web" row of the sidebar, drawn in the accent colour.
KeyButton {
    id: row

    property color accent: Theme.accent
    // The accent as text and symbols: readable on the sidebar.
    readonly property color ink: Theme.readable(accent)

    leftInset: 8
    rightInset: 8
    leftPadding: 8 + 12
    rightPadding: 8 + 12
    topPadding: 6
    bottomPadding: 6
    text: qsTr("Site web")
    Accessible.name: qsTr("Site web (ouvre le navigateur)")

    contentItem: RowLayout {
        spacing: 10

        Symbol {
            Layout.preferredWidth: 18
            name: "globe"
            size: 13
            color: row.ink
        }
        Text {
            Layout.fillWidth: true
            text: row.text
            font.family: Theme.fontFamily
            font.pixelSize: 13
            font.weight: Font.Medium
            color: row.ink
        }
        Symbol {
            name: "arrow.up.forward"
            size: Theme.caption2.pixelSize
            color: row.ink
        }
    }
    background: Rectangle {
        radius: 6
        color: Theme.withAlpha(row.accent, 0.1)

        FocusRing {
            anchors.fill: parent
            radius: 6
            border.color: row.accent
            visible: row.visualFocus
        }
    }
}
