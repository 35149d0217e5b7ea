import QtQuick
import OlvaneApps

// The visible keyboard focus of a control.
Rectangle {
    objectName: "focusRing"
    color: "transparent"
    border.width: 2
    border.color: Theme.accent
}
