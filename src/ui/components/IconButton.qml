import QtQuick
import QtQuick.Controls.Basic
import OlvaneApps

// A plain button showing one symbol; its text is the accessible name and the tooltip.
KeyButton {
    id: button

    property string symbol
    property real symbolSize: 13
    property color symbolColor: Theme.secondary

    padding: 3
    hoverEnabled: true
    Accessible.name: text
    Accessible.role: Accessible.Button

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
        size: button.symbolSize
        color: button.symbolColor
        opacity: button.down ? 0.6 : 1
    }
    background: FocusRing {
        radius: 4
        visible: button.visualFocus
    }
}
