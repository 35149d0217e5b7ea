import QtQuick
import OlvaneApps

// The plate of a menu or a tooltip: thick glass (nothing shows through it, so its text reads
// the same over any page), a hairline edge and a soft shadow.
Item {
    id: plate

    property real cornerRadius: 8

    readonly property int shadowBorder: SoftShapes.shadowBorder(cornerRadius, 6)
    readonly property int plateBorder: SoftShapes.plateBorder(cornerRadius)
    readonly property real shadowInset: shadowBorder - plateBorder

    BorderImage {
        x: -plate.shadowInset
        y: -plate.shadowInset + 2
        width: plate.width + 2 * plate.shadowInset
        height: plate.height + 2 * plate.shadowInset
        source: SoftShapes.shadow(plate.cornerRadius, 6, Qt.rgba(0, 0, 0, Theme.dark ? 0.4 : 0.18))
        border {
            left: plate.shadowBorder
            right: plate.shadowBorder
            top: plate.shadowBorder
            bottom: plate.shadowBorder
        }
    }
    BorderImage {
        anchors.fill: parent
        source: SoftShapes.plate(plate.cornerRadius, Theme.menuFill, Theme.menuStroke)
        border {
            left: plate.plateBorder
            right: plate.plateBorder
            top: plate.plateBorder
            bottom: plate.plateBorder
        }
    }
}
