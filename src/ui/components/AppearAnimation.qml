import QtQuick
import OlvaneApps

// The entrance of a grid item: after the delay (seconds), fades in and grows from 95 % to full
// size, eased out over 0.35 s. Declared inside the item it runs once, when the item is created;
// with `runsOnCreation` false it waits for `play()`.
SequentialAnimation {
    id: appear

    required property Item target
    property real delay: 0
    property bool runsOnCreation: true

    function play() {
        target.opacity = 0;
        target.scale = 0.95;
        start();
    }

    PauseAnimation {
        duration: Math.max(0, Math.round(appear.delay * 1000))
    }
    ParallelAnimation {
        NumberAnimation {
            target: appear.target
            property: "opacity"
            from: 0
            to: 1
            duration: Motion.appearDuration
            easing.type: Easing.BezierSpline
            easing.bezierCurve: Motion.easeOutCurve
        }
        NumberAnimation {
            target: appear.target
            property: "scale"
            from: 0.95
            to: 1
            duration: Motion.appearDuration
            easing.type: Easing.BezierSpline
            easing.bezierCurve: Motion.easeOutCurve
        }
    }

    Component.onCompleted: {
        if (runsOnCreation)
            play();
    }
}
