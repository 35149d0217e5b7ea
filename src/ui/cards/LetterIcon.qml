import QtQuick
import OlvaneApps

// The coloured initial-letter square that stands for an app's icon everywhere.
//     LetterIcon { text: app.name; size: 44; cornerRadius: 10; color: Cards.itemColor(app) }
// text: the text whose first character (grapheme), upper-cased, is drawn; an empty text draws an
//       empty square.
// size: the side of the square, in points; the letter is size × 0.45, bold, white.
// cornerRadius: the radius of its continuous (squircle) corners.
// color: the fill; when not set, the derived colour of `text` (Cards.derivedColor). For an app tile
//        pass Cards.itemColor(app): its dominant colour when known, else the derived one of its
//        name.
Item {
    id: icon

    property string text
    property real size: 32
    property real cornerRadius: 8
    property color color: Cards.derivedColor(text)
    readonly property string letter: Cards.letter(text)
    readonly property real letterSize: size * 0.45

    // A nine-patch needs its corners to fit; a smaller square gets plain round corners.
    readonly property int plateBorder: SoftShapes.plateBorder(cornerRadius)
    readonly property bool continuous: 2 * plateBorder < size

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size
    Accessible.ignored: true

    BorderImage {
        anchors.fill: parent
        visible: icon.continuous
        source: icon.continuous ? SoftShapes.plate(icon.cornerRadius, icon.color, "transparent") : ""
        border {
            left: icon.plateBorder
            right: icon.plateBorder
            top: icon.plateBorder
            bottom: icon.plateBorder
        }
    }
    Rectangle {
        anchors.fill: parent
        visible: !icon.continuous
        radius: Math.min(icon.cornerRadius, icon.size / 2)
        color: icon.color
        antialiasing: true
    }
    Text {
        anchors.centerIn: parent
        text: icon.letter
        font.family: Theme.fontFamily
        font.pixelSize: Math.max(1, Math.round(icon.letterSize))
        font.weight: Font.Bold
        color: "white"
    }
}
