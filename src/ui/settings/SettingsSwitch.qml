import QtQuick
import QtQuick.Templates as T
import OlvaneApps

// An on/off switch in the accent colour, drawn by us in light and dark. Bind `checked` to the
// value it shows and write the new value in onToggled: the binding stays, so the switch follows
// the value wherever it changes.
T.Switch {
    id: control

    implicitWidth: implicitIndicatorWidth + leftPadding + rightPadding
    implicitHeight: implicitIndicatorHeight + topPadding + bottomPadding
    padding: 0
    spacing: 0
    focusPolicy: Qt.StrongFocus

    indicator: Rectangle {
        implicitWidth: 34
        implicitHeight: 20
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: height / 2
        // Off, the track is a hollow groove whose edge reads on the window (3:1).
        color: control.checked ? Theme.selectionFill : Theme.dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.06)
        border.width: control.checked ? 0 : 1
        border.color: Theme.tertiary
        opacity: control.enabled ? 1 : 0.5

        Behavior on color  {
            ColorAnimation {
                duration: 150
            }
        }

        Rectangle {
            width: parent.height - 4
            height: width
            radius: width / 2
            y: 2
            x: control.checked ? parent.width - width - 2 : 2
            color: control.down ? "#f0f0f0" : "#ffffff"
            border.width: control.checked ? 0 : 1
            border.color: Theme.tertiary

            Behavior on x  {
                SpringMotion {
                }
            }
        }

        FocusRing {
            anchors.fill: parent
            anchors.margins: -3
            radius: height / 2
            visible: control.visualFocus
        }
    }

    contentItem: Item {
    }
}
