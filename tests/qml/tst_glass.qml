import QtQuick
import QtTest
import OlvaneApps

// The glass kit: the button's pressed state and the background's circles.
Item {
    id: host

    width: 1000
    height: 600

    GlassButton {
        id: button

        text: "Ouvrir"
    }

    AnimatedBackground {
        id: background

        anchors.fill: parent
        tintColor: "purple"
    }

    TestCase {
        name: "Glass"
        when: windowShown

        function test_buttonDimsOnlyWhilePressed() {
            compare(button.opacity, 1.0);
            mousePress(button);
            compare(button.opacity, 0.7);
            mouseRelease(button);
            compare(button.opacity, 1.0, "at once, no animation");
            compare(button.scale, 1.0);
        }

        function test_circlesAtAPhase_data() {
            return [{
                    "tag": "start",
                    "phase": 0,
                    "width": 1000,
                    "height": 600
                }, {
                    "tag": "later",
                    "phase": 2.5,
                    "width": 1000,
                    "height": 600
                }, {
                    "tag": "narrow",
                    "phase": 1,
                    "width": 300,
                    "height": 600
                }, {
                    "tag": "wide and low",
                    "phase": 1,
                    "width": 1600,
                    "height": 300
                },];
        }

        function test_circlesAtAPhase(data) {
            background.phase = data.phase;
            host.width = data.width;
            host.height = data.height;
            const circles = [];
            for (let c = 0; c < background.children.length; ++c)
                if (background.children[c] instanceof Image)
                    circles.push(background.children[c]);
            compare(circles.length, 4);
            for (let i = 0; i < 4; ++i) {
                const circle = circles[i];
                tryCompare(circle, "status", Image.Ready);
                const diameter = Math.min(data.width * (0.25 + 0.06 * i), data.height);
                compare(circle.diameter, diameter);
                compare(circle.blur, 80 + 15 * i);
                compare(circle.drawnOpacity, 0.07);
                fuzzyCompare(circle.x + circle.width / 2, data.width * (0.2 + 0.6 * Math.sin(1.7 * i + data.phase)), 1);
                fuzzyCompare(circle.y + circle.height / 2, data.height * (0.2 + 0.6 * Math.cos(1.3 * i + 0.6 * data.phase)), 1);
                // The image holds the blurred edge around the disc.
                verify(circle.width > diameter);
            }
            host.width = 1000;
            host.height = 600;
        }

        function test_onlyVisibleStepsAreDrawn_data() {
            return [{
                    "tag": "no step",
                    "from": 1,
                    "to": 1,
                    "visible": false
                }, {
                    "tag": "one tick",
                    "from": 0,
                    "to": 0.003,
                    "visible": false
                }, {
                    "tag": "ten ticks",
                    "from": 0,
                    "to": 0.03,
                    "visible": true
                }, {
                    "tag": "ten ticks backwards",
                    "from": 0.03,
                    "to": 0,
                    "visible": true
                }, {
                    "tag": "a jump",
                    "from": 0,
                    "to": 2.5,
                    "visible": true
                },];
        }

        function test_onlyVisibleStepsAreDrawn(data) {
            compare(background.movesVisibly(data.from, data.to), data.visible);
        }

        function test_phaseAdvancesAndStopsWhenHidden() {
            background.phase = 0;
            verify(background.running);
            tryVerify(() => background.phase >= 0.003 * 3, 1000);
            background.visible = false;
            verify(!background.running);
            const stopped = background.phase;
            wait(200);
            compare(background.phase, stopped, "resumes where it was");
            background.visible = true;
            tryVerify(() => background.phase > stopped, 1000);
        }
    }
}
