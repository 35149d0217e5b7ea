import QtQuick
import OlvaneApps

// Four large, blurred, faint circles of the tint drifting on sine and cosine paths. Each circle is
// an image made once and only moved; the clock stops while the window is hidden or minimised, and
// the steps keep within a fixed share of a core whatever the window's size.
Item {
    id: background

    property color tintColor
    // The phase the circles are drawn at. The clock runs ahead of it and hands it on once a circle
    // would change a pixel by `levelsPerStep` levels: a faint edge moving by so little reads as a
    // drift, and each step costs a redraw of the page over the circles (there is no cached page
    // layer: the software renderer's layers kept showing pages that had been replaced).
    readonly property real levelsPerStep: 3
    property real phase: 0
    property real clock: 0
    readonly property bool running: visible && Window.window !== null && Window.window.visibility !== Window.Minimized && Window.window.visibility !== Window.Hidden

    function center(index: int, at: real): point {
        return Qt.point(width * (0.2 + 0.6 * Math.sin(1.7 * index + at)), height * (0.2 + 0.6 * Math.cos(1.3 * index + 0.6 * at)));
    }

    // A circle's edge is a Gaussian step of σ = blur / 2 rising to 0.07 × 255, made a little
    // steeper than ideal by its small blur kernel: 1.4 / (σ √(2π)) × 17.85 levels per pixel moved.
    function movesVisibly(from: real, to: real): bool {
        for (let i = 0; i < 4; ++i) {
            const a = center(i, from);
            const b = center(i, to);
            const slope = 1.4 * 255 * 0.07 / (Math.sqrt(2 * Math.PI) * (80 + 15 * i) / 2);
            if (Math.hypot(b.x - a.x, b.y - a.y) * slope >= levelsPerStep)
                return true;
        }
        return false;
    }

    // A phase set from outside is where the clock goes on from.
    onPhaseChanged: clock = phase

    // Each step repaints the page over the circles: their cost is held to a share of a core.
    BackgroundPacer {
        id: pacer
    }

    Timer {
        interval: 50
        repeat: true
        running: background.running
        onTriggered: {
            background.clock += 0.003;
            if (background.movesVisibly(background.phase, background.clock) && pacer.mayStep())
                background.phase = background.clock;
        }
    }

    Repeater {
        model: 4

        Image {
            required property int index

            readonly property real diameter: Math.max(1, Math.min(background.width * (0.25 + 0.06 * index), background.height))
            readonly property real blur: 80 + 15 * index
            readonly property real margin: SoftShapes.circleMargin(blur)
            readonly property point center: background.center(index, background.phase)
            // Drawn at 0.07: the opacity is applied in the image, dithered, so the faint
            // gradient does not band.
            readonly property real drawnOpacity: Theme.tintOpacity

            // The image is made at its drawn size: no scaling when the frame is painted.
            x: Math.round(center.x - width / 2)
            y: Math.round(center.y - height / 2)
            source: SoftShapes.circle(diameter, blur, background.tintColor, drawnOpacity)
            smooth: true
        }
    }
}
