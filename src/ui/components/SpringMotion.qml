import QtQuick
import OlvaneApps

// The shared spring (response 0.35 s, damping fraction 0.7) as a number animation: put it in a
// Behavior.
NumberAnimation {
    duration: Motion.springDuration
    easing.type: Easing.BezierSpline
    easing.bezierCurve: Motion.springCurve
}
