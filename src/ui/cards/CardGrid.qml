import QtQuick
import OlvaneApps

// A vertical grid of fixed-size cards with adaptive columns: as many columns of at least
// `minimumColumnWidth` as fit, `columnSpacing` between them, `rowSpacing` between rows, each card
// centred in its cell. It is as tall as all its rows. Inside a page that scrolls, give it the
// page as `flickable`: only the rows near the visible part are then built, so a thousand cards
// cost what a screenful does; without it, every card is built (small grids whose cards must keep
// their state).
//     CardGrid { width: parent.width; flickable: page; itemHeight: 180; model: AppListModel { apps: ... }
//                delegate: AppCardView { ... } }
// Give the delegate the size `itemWidth` × `itemHeight`: the grid centres it in its cell.
Item {
    id: grid

    property Flickable flickable: null
    property alias model: view.model
    property alias delegate: view.delegate
    property real itemWidth: 220
    property real minimumColumnWidth: 230
    property real columnSpacing: 14
    property real rowSpacing: 14
    property real itemHeight: 180
    // Rows built beyond the visible part, in points.
    property real buffer: 400
    readonly property int count: view.count
    readonly property int columns: Details.columnCount(width, minimumColumnWidth, columnSpacing)
    readonly property int rows: Math.ceil(view.count / columns)
    readonly property alias view: view

    implicitHeight: rows > 0 ? rows * (itemHeight + rowSpacing) - rowSpacing : 0

    PageWindowGrid {
        id: view

        owner: grid
        flickable: grid.flickable
        // Cells are a column plus a spacing wide: the grid overhangs by half a spacing on each
        // side so that columns sit exactly where adaptive columns would, and is shifted by the
        // room left in a cell, so that each card (placed at its cell's corner) sits centred.
        x: -grid.columnSpacing / 2 + (cellWidth - grid.itemWidth) / 2
        width: grid.width + grid.columnSpacing
        // A hair under the exact width, so that rounding never costs a column.
        cellWidth: Math.floor(width / grid.columns * 1000) / 1000
        cellHeight: grid.itemHeight + grid.rowSpacing
        cacheBuffer: grid.flickable ? grid.buffer : 0
    }
}
