import QtQuick
import OlvaneApps

// Four large, blurred, faint circles of the tint drifting on sine and cosine paths. Each circle is
// an image made once and only moved; the clock stops while the window is hidden or minimised.
Item {
    id: background

    property color tintColor
    property real phase: 0
    readonly property bool running: visible && Window.window !== null && Window.window.visibility !== Window.Minimized && Window.window.visibility !== Window.Hidden

    Timer {
        interval: 50
        repeat: true
        running: background.running
        onTriggered: background.phase += 0.003
    }

    Repeater {
        model: 4

        Image {
            required property int index

            readonly property real diameter: Math.max(1, Math.min(background.width * (0.25 + 0.06 * index), background.height))
            readonly property real blur: 80 + 15 * index
            readonly property real margin: SoftShapes.circleMargin(blur)
            readonly property real centerX: background.width * (0.2 + 0.6 * Math.sin(1.7 * index + background.phase))
            readonly property real centerY: background.height * (0.2 + 0.6 * Math.cos(1.3 * index + 0.6 * background.phase))

            // The image is made at its drawn size: no scaling when the frame is painted.
            x: Math.round(centerX - width / 2)
            y: Math.round(centerY - height / 2)
            // Drawn at 0.07: the opacity is applied in the image, dithered, so the faint
            // gradient does not band.
            readonly property real drawnOpacity: 0.07

            source: SoftShapes.circle(diameter, blur, background.tintColor, drawnOpacity)
            smooth: true
        }
    }
}
