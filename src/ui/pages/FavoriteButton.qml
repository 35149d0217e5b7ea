import QtQuick
import OlvaneApps

// The star of a detail page: named for what a click will do, yellow while the item is a favourite
// (a darker yellow in light mode, to stay readable on the glass).
IconGlassButton {
    required property bool favorite

    symbol: favorite ? "star.fill" : "star"
    text: favorite ? qsTr("Retirer des favoris") : qsTr("Ajouter aux favoris")
    foreground: favorite ? Theme.readable(Catalog.namedColor("yellow", Theme.dark)) : Theme.secondary
}
