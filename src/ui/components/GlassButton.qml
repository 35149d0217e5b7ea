import QtQuick
import QtQuick.Controls.Basic
import OlvaneApps

// A frosted capsule with a hairline outline that dims while pressed; the label keeps its own
// font and colour.
KeyButton {
    id: control

    leftPadding: 16
    rightPadding: 16
    topPadding: 8
    bottomPadding: 8
    opacity: down ? 0.7 : 1.0
    font: Theme.body
    Accessible.name: text

    contentItem: Text {
        text: control.text
        font: control.font
        color: Theme.primary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        implicitHeight: 28
        radius: height / 2
        color: Theme.glassFill
        border.width: 0.5
        border.color: Theme.separator

        FocusRing {
            anchors.fill: parent
            anchors.margins: -3
            radius: height / 2
            visible: control.visualFocus
        }
    }
}
