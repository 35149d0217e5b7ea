import QtQuick
import QtQuick.Controls.Basic
import OlvaneApps

// A round button of the screenshot viewer, light on the dark backdrop.
KeyButton {
    id: button

    property string symbol

    width: 40
    height: 40
    hoverEnabled: true
    opacity: enabled ? 1 : 0.35
    Accessible.role: Accessible.Button
    Accessible.name: text

    // The tooltip is made only while the pointer is over the button.
    Loader {
        objectName: "toolTip"
        active: button.hovered && button.text.length > 0
        sourceComponent: GlassToolTip {
            parent: button
            visible: true
            text: button.text
        }
    }

    contentItem: Symbol {
        name: button.symbol
        size: 18
        color: "white"
    }
    background: Rectangle {
        radius: width / 2
        color: Qt.rgba(1, 1, 1, button.down ? 0.3 : (button.hovered ? 0.22 : 0.14))

        FocusRing {
            anchors.fill: parent
            anchors.margins: -3
            radius: width / 2
            visible: button.visualFocus
        }
    }
}
