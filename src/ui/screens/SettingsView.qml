import QtQuick
import OlvaneApps

// The settings: name, background tint, launch at login, notifications, about.
Item {
    PlaceholderView {
        anchors.fill: parent
        symbol: "gearshape"
        title: qsTr("Réglages")
    }
}
