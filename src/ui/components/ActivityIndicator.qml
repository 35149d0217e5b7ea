import QtQuick
import QtQuick.Templates as T
import OlvaneApps

// The busy indicator of the app: eight spokes in the accent, fading behind the brightest one as
// it turns. It steps (one spoke a tenth of a second) rather than spinning smoothly: a redraw
// ten times a second instead of at every frame.
T.BusyIndicator {
    id: control

    property color color: Theme.readable(Theme.accent)
    property int step: 0

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 0

    Timer {
        interval: 100
        repeat: true
        running: control.running && control.visible
        onTriggered: control.step = (control.step + 1) % 8
    }

    contentItem: Item {
        implicitWidth: 28
        implicitHeight: 28
        opacity: control.running ? 1 : 0

        Repeater {
            model: 8

            Rectangle {
                required property int index

                readonly property real size: Math.min(control.availableWidth, control.availableHeight)

                x: (control.availableWidth - width) / 2
                y: (control.availableHeight - size) / 2
                width: Math.max(2, size * 0.09)
                height: size * 0.28
                radius: width / 2
                color: control.color
                // The spoke at `step` is the brightest; those behind it fade out.
                opacity: 1 - 0.1 * ((control.step - index + 8) % 8)
                transform: Rotation {
                    origin.x: width / 2
                    origin.y: size / 2
                    angle: index * 45
                }
            }
        }
    }
}
