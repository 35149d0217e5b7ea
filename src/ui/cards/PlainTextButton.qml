import QtQuick
import QtQuick.Controls.Basic
import OlvaneApps

// A plain text button ("Voir tout"), in a colour of its own, made readable on the glass.
KeyButton {
    id: button

    property color color: Theme.accent

    font: Theme.subheadline
    hoverEnabled: true
    padding: 2
    Accessible.role: Accessible.Button
    Accessible.name: text

    contentItem: Text {
        text: button.text
        font.family: button.font.family
        font.pixelSize: button.font.pixelSize
        font.weight: button.font.weight
        font.underline: button.hovered
        color: Theme.readable(button.color)
        opacity: button.down ? 0.6 : 1
    }
    background: FocusRing {
        radius: 4
        visible: button.visualFocus
    }
}
