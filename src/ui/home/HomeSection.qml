import QtQuick
import OlvaneApps

// A titled block of the home page: the icon and title, headline font, then the content, 10 apart.
Column {
    id: section

    property string symbol
    property string title
    default property alias content: body.data

    spacing: 10

    HomeSectionLabel {
        symbol: section.symbol
        text: section.title
    }
    Column {
        id: body

        width: section.width
        spacing: 10
    }
}
