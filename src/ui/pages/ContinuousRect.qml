import QtQuick
import OlvaneApps

// A filled rounded rectangle with continuous (squircle) corners, drawn from a cached image.
BorderImage {
    id: shape

    property real radius: 8
    property color color: Theme.quaternary

    readonly property int edge: SoftShapes.plateBorder(radius)

    source: SoftShapes.plate(radius, color, "transparent")
    border {
        left: shape.edge
        right: shape.edge
        top: shape.edge
        bottom: shape.edge
    }
}
