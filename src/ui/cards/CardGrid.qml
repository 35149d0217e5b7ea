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
// The arrow keys, Home and End move the keyboard focus from card to card; inside a page, the page
// scrolls the least to show the focused card, and the header above the grid with the first row.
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
    // How much of the page above the grid shows with a focused first-row card. All of it by
    // default.
    property real headerMargin: Infinity

    // The cell holding the keyboard focus, -1 when none does.
    function focusedIndex(): int {
        for (let item = Window.activeFocusItem; item && item !== view; item = item.parent) {
            if (item.parent === view.contentItem)
                return view.indexAt(item.x + item.width / 2, item.y + item.height / 2);
        }
        return -1;
    }
    // Scrolls the page the least so that the row of the cell at index shows.
    function revealCell(index: int) {
        if (!flickable)
            return;
        const top = Math.floor(index / columns) * view.cellHeight;
        const origin = grid.mapToItem(flickable.contentItem, 0, 0).y;
        const lead = top === 0 ? headerMargin : 0;
        flickable.contentY = Details.revealedY(flickable.contentY, flickable.height, flickable.contentHeight, origin + top - 12, origin + top + itemHeight + 12, lead);
    }
    // The card at index takes the keyboard focus; false when there is none.
    function focusCell(index: int): bool {
        if (index < 0 || index >= count)
            return false;
        // In view first, so that its row exists.
        revealCell(index);
        view.forceLayout();
        const cell = view.itemAtIndex(index);
        const target = !cell || cell.activeFocusOnTab ? cell : cell.nextItemInFocusChain(true);
        if (!target)
            return false;
        target.forceActiveFocus(Qt.TabFocusReason);
        return true;
    }

    implicitHeight: rows > 0 ? rows * (itemHeight + rowSpacing) - rowSpacing : 0

    Keys.onPressed: event => {
        event.accepted = false;
        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))
            return;
        const from = focusedIndex();
        if (from >= 0)
            event.accepted = focusCell(Details.neighbourCell(from, event.key, count, columns));
    }

    // The page leaves the cards of a grid given to it to the grid.
    Connections {
        target: grid.flickable ? grid.Window.window : null

        function onActiveFocusItemChanged() {
            const index = grid.focusedIndex();
            if (index >= 0)
                grid.revealCell(index);
        }
    }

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
