import QtQuick
import OlvaneApps

// A vertical grid of cards with adaptive columns: as many columns of at least
// `minimumColumnWidth` as fit, `columnSpacing` between them, `rowSpacing` between rows; the cards
// are a column wide, so that they fill the grid's width and the first starts at its left edge.
// It is as tall as all its rows. Inside a page that scrolls, give it the
// page as `flickable`: only the rows near the visible part are then built, so a thousand cards
// cost what a screenful does; without it, every card is built (small grids whose cards must keep
// their state).
//     CardGrid { id: grid; width: parent.width; flickable: page; itemHeight: 180
//                model: AppListModel { apps: ... }; delegate: AppCardView { width: grid.itemWidth } }
// Give the delegate the size `itemWidth` × `itemHeight`.
Item {
    id: grid

    property Flickable flickable: null
    property alias model: view.model
    property alias delegate: view.delegate
    property real minimumColumnWidth: 230
    property real columnSpacing: 14
    property real rowSpacing: 14
    property real itemHeight: 180
    // Rows built beyond the visible part, in points.
    property real buffer: 400
    readonly property int count: view.count
    readonly property int columns: Details.columnCount(width, minimumColumnWidth, columnSpacing)
    readonly property real itemWidth: Details.columnWidth(width, columns, columnSpacing)
    readonly property int rows: Math.ceil(view.count / columns)
    readonly property alias view: view

    implicitHeight: rows > 0 ? rows * (itemHeight + rowSpacing) - rowSpacing : 0

    PageWindowGrid {
        id: view

        owner: grid
        flickable: grid.flickable
        // Cells are a column plus a spacing wide, the card at their corner; the view takes a point
        // more than the columns, so that rounding never costs one.
        width: grid.columns * cellWidth + 1
        cellWidth: grid.itemWidth + grid.columnSpacing
        cellHeight: grid.itemHeight + grid.rowSpacing
        cacheBuffer: grid.flickable ? grid.buffer : 0
    }
}
