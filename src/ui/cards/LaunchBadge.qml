import QtQuick
import OlvaneApps

// How many times the app was opened from here: a small capsule with the number, whose tooltip and
// accessible name say what it counts.
Rectangle {
    id: badge

    required property int count

    visible: count > 0
    implicitWidth: badgeText.implicitWidth + 12
    implicitHeight: badgeText.implicitHeight + 4
    radius: height / 2
    color: Theme.withAlpha(Theme.quaternary, 0.5)
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Ouverte %n fois depuis OlvaneApps", "", count)

    Text {
        id: badgeText

        anchors.centerIn: parent
        text: String(badge.count)
        font: Theme.caption2
        color: Theme.tertiary
    }
    HoverHandler {
        id: hover
    }
    // The tooltip is made only while the pointer is over the badge.
    Loader {
        objectName: "toolTip"
        active: hover.hovered
        sourceComponent: GlassToolTip {
            parent: badge
            visible: true
            text: badge.Accessible.name
        }
    }
}
