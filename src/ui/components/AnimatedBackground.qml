import QtQuick
import OlvaneApps

// Four large, blurred, faint circles of the tint drifting on sine and cosine paths. Each circle is
// an image made once and only moved; the clock stops while the window is hidden or minimised.
Item {
    id: background

    property color tintColor
    // The phase the circles are drawn at. The clock runs ahead of it and hands it on once a circle
    // would change a pixel by a whole level: the steps in between look the same and are not drawn.
    property real phase: 0
    property real clock: 0
    readonly property bool running: visible && Window.window !== null && Window.window.visibility !== Window.Minimized && Window.window.visibility !== Window.Hidden

    // A phase set from outside is where the clock goes on from.
    onPhaseChanged: clock = phase

    Timer {
        interval: 50
        repeat: true
        running: background.running
        onTriggered: {
            background.clock += 0.003;
            if (BackgroundCircles.movesVisibly(background.width, background.height, background.phase, background.clock))
                background.phase = background.clock;
        }
    }

    Repeater {
        model: 4

        Image {
            required property int index

            readonly property real diameter: BackgroundCircles.diameter(index, background.width, background.height)
            readonly property real blur: BackgroundCircles.blurRadius(index)
            readonly property real margin: SoftShapes.circleMargin(blur)
            readonly property point center: BackgroundCircles.center(index, background.width, background.height, background.phase)
            // Drawn at 0.07: the opacity is applied in the image, dithered, so the faint
            // gradient does not band.
            readonly property real drawnOpacity: BackgroundCircles.drawnOpacity()

            // The image is made at its drawn size: no scaling when the frame is painted.
            x: Math.round(center.x - width / 2)
            y: Math.round(center.y - height / 2)
            source: SoftShapes.circle(diameter, blur, background.tintColor, drawnOpacity)
            smooth: true
        }
    }
}
