import QtQuick
import QtQuick.Controls.Basic
import OlvaneApps

// "Retour": a plain button of a chevron and the word, in the secondary colour.
KeyButton {
    id: button

    text: qsTr("Retour")
    hoverEnabled: true
    padding: 4
    leftPadding: 2
    rightPadding: 6
    Accessible.role: Accessible.Button
    Accessible.name: text

    contentItem: Row {
        spacing: 6
        opacity: button.down ? 0.6 : (button.hovered ? 0.8 : 1)

        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.left"
            size: Theme.body.pixelSize
            color: Theme.secondary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            font: Theme.body
            color: Theme.secondary
        }
    }
    background: FocusRing {
        radius: 5
        visible: button.visualFocus
    }
}
