import QtQuick
import OlvaneApps

// A symbol by its name ("star.fill"), drawn with the icon font.
Text {
    property string name
    property real size: 13

    font.family: Symbols.fontFamily
    font.pixelSize: Math.round(size * 1.25)
    text: Symbols.ligature(name)
    color: Theme.secondary
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
