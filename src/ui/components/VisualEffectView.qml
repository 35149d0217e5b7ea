import QtQuick
import OlvaneApps

// The sidebar's translucent backdrop.
Rectangle {
    color: Theme.sidebarMaterial
}
