import QtQuick
import QtQuick.Controls.Basic
import OlvaneApps

// A tab of the settings toolbar: its symbol above its label, the current one highlighted.
KeyButton {
    id: tab

    property string symbol
    property bool current: false

    implicitWidth: Math.max(68, label.implicitWidth + 20)
    implicitHeight: 50
    hoverEnabled: true
    Accessible.role: Accessible.PageTab
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: current

    contentItem: Item {
        Symbol {
            id: icon

            anchors.horizontalCenter: parent.horizontalCenter
            y: 6
            name: tab.symbol
            size: 17
            color: tab.current ? Theme.readable(Theme.accent) : Theme.secondary
        }
        Text {
            id: label

            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 5
            text: tab.text
            font: Theme.subheadline
            color: tab.current ? Theme.primary : Theme.secondary
        }
    }

    background: Rectangle {
        radius: 7
        color: tab.current ? Theme.withAlpha(Theme.quaternary, 0.8) : tab.down ? Theme.withAlpha(Theme.quaternary, 0.6) : tab.hovered ? Theme.withAlpha(Theme.quaternary, 0.35) : "transparent"

        FocusRing {
            anchors.fill: parent
            radius: 7
            visible: tab.visualFocus
        }
    }
}
