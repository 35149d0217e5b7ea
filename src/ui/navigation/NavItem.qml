import QtQuick
import QtQuick.Controls.Basic
import OlvaneApps

// A sidebar row: icon and title, highlighted while it is the current place.
KeyButton {
    id: item

    property string symbol
    property bool active: false

    leftInset: 8
    rightInset: 8
    leftPadding: 8 + 12
    rightPadding: 8 + 12
    topPadding: 6
    bottomPadding: 6
    implicitWidth: 230
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: active

    contentItem: Row {
        spacing: 10

        Symbol {
            width: 18
            anchors.verticalCenter: parent.verticalCenter
            name: item.symbol
            size: 13
            color: item.active ? Theme.primary : Theme.secondary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: item.text
            font: Theme.body
            color: item.active ? Theme.primary : Theme.secondary
            elide: Text.ElideRight
            width: item.availableWidth - 28
        }
    }

    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: 6
            color: Theme.withAlpha(Theme.quaternary, 0.5)
            opacity: item.active ? 1 : 0
        }
        FocusRing {
            anchors.fill: parent
            radius: 6
            visible: item.visualFocus
        }
    }
}
