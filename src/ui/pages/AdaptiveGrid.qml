import QtQuick
import QtQuick.Layouts
import OlvaneApps

// Cells in as many equal columns as fit, each at least `minimumColumnWidth` wide; every row is as
// tall as the tallest cell built so far, and its cells take that height. The grid is one stop of
// the Tab chain (its current cell); the arrow keys, Home and End move the keyboard focus from cell
// to cell and the page scrolls the least to keep it in view, with the page's header above the
// first row. The cells open on Return and show their menu on the Menu key themselves.
// A delegate is a LazySlot, names the item that takes the focus as `focusTarget` (itself by
// default), and calls `grid.cellFocused(index, item)` when that gets it.
// Inside a page that scrolls (`flickable`), only the rows near what the page shows exist: a grid
// of a hundred thousand apps costs what a screenful does, and rows left behind are released.
FocusScope {
    id: grid

    property alias model: view.model
    property alias delegate: view.delegate
    property real minimumColumnWidth: 230
    property real columnSpacing: 14
    property real rowSpacing: 14
    // The cell that takes the keyboard focus when the grid gets it.
    property int currentIndex: 0
    // The page's scroll area, kept on the focused cell.
    property Flickable flickable
    // How much of the page above the grid shows with a focused first-row cell: its header. All of
    // it by default.
    property real headerMargin: Infinity
    // The model's own count when it has one: the view learns of changes only when it lays out.
    readonly property int count: view.model && view.model.count !== undefined ? view.model.count : view.count
    readonly property int columns: Details.columnCount(width, minimumColumnWidth, columnSpacing)
    readonly property real columnWidth: Details.columnWidth(width, columns, columnSpacing)
    readonly property int rows: Math.ceil(count / columns)
    // The height of every row's cells: the tallest cell built so far, once one is.
    property real cellHeightGuess: 120
    property bool cellHeightMeasured: false
    readonly property alias view: view

    // Where the page stood when the grid was filled.
    property real enteringContentY: 0

    // Cells built while the grid first shows stagger their entrances; those built once the page
    // has scrolled come in without delay: a delay by index would leave far cells blank for seconds.
    function isEntering(): bool {
        return enteringTimer.running && (!flickable || flickable.contentY === enteringContentY);
    }

    function startEntering() {
        enteringContentY = flickable ? flickable.contentY : 0;
        enteringTimer.restart();
    }

    // A built cell's height: rows take the tallest, so that cells with and without tags align.
    function noteCellHeight(height: real) {
        if (height <= 0)
            return;
        if (!cellHeightMeasured || height > cellHeightGuess)
            cellHeightGuess = height;
        cellHeightMeasured = true;
    }

    // The slot of the cell at index while it exists (its rows are near what the page shows).
    function itemAt(index: int): Item {
        return view.itemAtIndex(index);
    }

    // The cell at index takes the keyboard focus; false when there is none.
    function focusCell(index: int): bool {
        if (index < 0 || index >= count)
            return false;
        // In view first, so that its slot exists.
        const row = Math.floor(index / columns);
        ensureRangeVisible(row * view.cellHeight, row * view.cellHeight + cellHeightGuess);
        view.forceLayout();
        const item = view.itemAtIndex(index);
        if (!item)
            return false;
        currentIndex = index;
        (item.focusTarget ?? item).forceActiveFocus(Qt.TabFocusReason);
        return true;
    }

    function cellFocused(index: int, item: Item) {
        currentIndex = index;
        ensureVisible(item);
    }

    function ensureVisible(item: Item) {
        if (item)
            ensureRangeVisible(item.mapToItem(grid, 0, 0).y, item.mapToItem(grid, 0, 0).y + item.height);
    }

    // Scrolls the page the least so that the band of the grid from top to bottom shows, and the
    // header with the first row.
    function ensureRangeVisible(gridTop: real, gridBottom: real) {
        if (!flickable)
            return;
        const margin = 16;
        const origin = grid.mapToItem(flickable.contentItem, 0, 0).y;
        const lead = gridTop < cellHeightGuess / 2 ? headerMargin : 0;
        flickable.contentY = Details.revealedY(flickable.contentY, flickable.height, flickable.contentHeight, origin + gridTop - margin, origin + gridBottom + margin, lead);
    }

    implicitHeight: rows > 0 ? rows * (cellHeightGuess + rowSpacing) - rowSpacing : 0
    onCountChanged: {
        if (currentIndex >= count)
            currentIndex = Math.max(0, count - 1);
        startEntering();
    }
    onFlickableChanged: startEntering()

    Keys.onPressed: event => {
        event.accepted = false;
        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))
            return;
        const target = Details.neighbourCell(currentIndex, event.key, count, columns);
        event.accepted = target >= 0 && focusCell(target);
    }

    Timer {
        id: enteringTimer

        interval: 1000
        running: true
    }

    // Cells start at the left: a short list keeps its cells in the first columns.
    PageWindowGrid {
        id: view

        owner: grid
        flickable: grid.flickable
        width: grid.columns * cellWidth + 1
        cellWidth: grid.columnWidth + grid.columnSpacing
        cellHeight: grid.cellHeightGuess + grid.rowSpacing
        // A screen above and below stays built.
        cacheBuffer: grid.flickable ? Math.max(200, grid.flickable.height) : 0
    }
}
