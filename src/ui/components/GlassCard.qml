import QtQuick
import OlvaneApps

// The frosted plate behind a card: a translucent fill with continuous corners and a faint shadow
// in the accent tint. Put it behind the content (anchors.fill the card); it adds no padding.
Item {
    id: card

    property real cornerRadius: 12
    property color shadowColor: Theme.withAlpha(Theme.accent, 0.12)

    readonly property int shadowBorder: SoftShapes.shadowBorder(cornerRadius, 4)
    readonly property int plateBorder: SoftShapes.plateBorder(cornerRadius)
    readonly property real shadowInset: shadowBorder - plateBorder

    BorderImage {
        x: -card.shadowInset
        y: -card.shadowInset + 1
        width: card.width + 2 * card.shadowInset
        height: card.height + 2 * card.shadowInset
        visible: card.shadowColor.a > 0
        source: SoftShapes.shadow(card.cornerRadius, 4, card.shadowColor)
        border {
            left: card.shadowBorder
            right: card.shadowBorder
            top: card.shadowBorder
            bottom: card.shadowBorder
        }
    }

    BorderImage {
        anchors.fill: parent
        source: SoftShapes.plate(card.cornerRadius, Theme.glassFill, Theme.glassStroke)
        border {
            left: card.plateBorder
            right: card.plateBorder
            top: card.plateBorder
            bottom: card.plateBorder
        }
    }
}
