import QtQuick
import QtQuick.Controls.Basic
import OlvaneApps

// A borderless text button of the first-run sheet ("Passer", "Précédent").
KeyButton {
    id: button

    property color textColor: Theme.secondary

    padding: 4
    hoverEnabled: true
    font: Theme.subheadline
    Accessible.role: Accessible.Button
    Accessible.name: text

    contentItem: Text {
        text: button.text
        font: button.font
        color: button.textColor
        opacity: button.down ? 0.6 : button.hovered ? 0.8 : 1
    }
    background: FocusRing {
        radius: 4
        visible: button.visualFocus
    }
}
