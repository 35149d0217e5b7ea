import QtQuick
import QtQuick.Controls.Basic
import OlvaneApps

// A single-line field with a rounded border, ringed in the accent colour while it has focus.
TextField {
    id: field

    implicitWidth: 200
    leftPadding: 8
    rightPadding: 8
    topPadding: 5
    bottomPadding: 5
    font: Theme.body
    color: Theme.primary
    placeholderTextColor: Theme.tertiary
    selectionColor: Theme.withAlpha(Theme.accent, 0.4)
    selectedTextColor: Theme.primary
    selectByMouse: true
    Accessible.name: placeholderText

    background: Rectangle {
        implicitHeight: 26
        radius: 6
        color: Theme.dark ? Qt.rgba(1, 1, 1, 0.07) : Qt.rgba(1, 1, 1, 0.85)
        border.width: 1
        border.color: Theme.dark ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(0, 0, 0, 0.14)

        FocusRing {
            anchors.fill: parent
            anchors.margins: -3
            radius: 8
            visible: field.activeFocus
        }
    }
}
