import QtQuick
import OlvaneApps

// A section of a settings form: a header label with its symbol, then its rows on a glass plate,
// hairlines between them.
Column {
    id: section

    property string title
    property string symbol
    // Extra room above the header, for the sections after the first.
    property real headerTopPadding: 0
    default property alias rows: rowColumn.data

    spacing: 8

    Row {
        x: 2
        topPadding: section.headerTopPadding
        spacing: 6

        Symbol {
            anchors.verticalCenter: headerText.verticalCenter
            name: section.symbol
            size: Theme.headline.pixelSize
            color: Theme.secondary
        }
        Text {
            id: headerText

            text: section.title
            font: Theme.headline
            color: Theme.primary
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }

    Item {
        width: section.width
        height: rowColumn.implicitHeight

        GlassCard {
            anchors.fill: parent
        }
        Column {
            id: rowColumn

            width: parent.width
        }
    }
}
