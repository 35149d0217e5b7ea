import QtQuick
import QtQuick.Controls.Basic
import OlvaneApps

// A colour of the first-run sheet's grid: a disc in the tint, with a white ring and a soft glow
// of its own colour while it is the chosen one.
KeyButton {
    id: cell

    required property var tint
    property bool selected: false
    readonly property real diameter: 28

    implicitWidth: 56
    implicitHeight: diameter + 8
    hoverEnabled: true
    Accessible.role: Accessible.RadioButton
    Accessible.name: tint.label
    Accessible.checkable: true
    Accessible.checked: selected

    contentItem: Item {
        Item {
            id: disc

            anchors.centerIn: parent
            width: cell.diameter
            height: cell.diameter
            scale: cell.down ? 0.94 : cell.hovered ? 1.1 : 1

            Behavior on scale  {
                SpringMotion {
                }
            }

            Image {
                readonly property real margin: SoftShapes.circleMargin(4)

                anchors.centerIn: parent
                width: cell.diameter + 2 * margin
                height: width
                source: SoftShapes.circle(cell.diameter, 4, Theme.withAlpha(cell.tint.color, 0.5))
                visible: cell.selected
            }
            Rectangle {
                objectName: "disc"
                anchors.fill: parent
                radius: width / 2
                color: cell.tint.color
            }
            Rectangle {
                objectName: "ring"
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.width: 2
                border.color: cell.selected ? "white" : "transparent"
            }
            FocusRing {
                anchors.fill: parent
                anchors.margins: -4
                radius: width / 2
                visible: cell.visualFocus
            }
        }
    }
    background: null
}
