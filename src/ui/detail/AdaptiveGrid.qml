import QtQuick
import QtQuick.Layouts
import OlvaneApps

// Cells in as many equal columns as fit, each at least `minimumColumnWidth` wide; a row is as
// tall as its tallest cell and its cells take that height. The grid is one stop of the Tab chain
// (its current cell); the arrow keys, Home and End move the keyboard focus from cell to cell and
// the page scrolls to keep it in view. The cells open on Return and show their menu on the Menu
// key themselves.
// A delegate is a LazySlot (or is laid out with `Layout.preferredWidth: grid.columnWidth` and
// `Layout.fillHeight: true`), names the item that takes the focus as `focusTarget` (itself by
// default), and calls `grid.cellFocused(index, item)` when that gets it. A LazySlot builds its
// cell only while `near(top, bottom)` holds for its extent.
FocusScope {
    id: grid

    property alias model: repeater.model
    property alias delegate: repeater.delegate
    property real minimumColumnWidth: 230
    property real columnSpacing: 14
    property real rowSpacing: 14
    // The cell that takes the keyboard focus when the grid gets it.
    property int currentIndex: 0
    // The page's scroll area, kept on the focused cell.
    property Flickable flickable
    readonly property int count: repeater.count
    readonly property int columns: Details.columnCount(width, minimumColumnWidth, columnSpacing)
    readonly property real columnWidth: Details.columnWidth(width, columns, columnSpacing)
    // The height of a cell not built yet: the last one built.
    property real cellHeightGuess: 120
    // The band worth building cells for: what the page shows and a screen above and below, in the
    // grid's coordinates. It moves by quarter screens, so that cells ask whether they are in it a
    // few times per screen scrolled rather than at every frame.
    readonly property real bandStep: flickable ? Math.max(50, flickable.height / 4) : 0
    readonly property int bandSlot: {
        if (!flickable)
            return 0;
        // Read for their changes only: mapToItem alone is not followed.
        void [flickable.contentHeight, grid.y, grid.height];
        const top = grid.mapToItem(flickable.contentItem, 0, 0).y;
        return Math.floor((flickable.contentY - top) / bandStep);
    }
    // Until the page hands its scroll area over, nothing is near: the delegates made before that
    // would otherwise all build their cells.
    readonly property real bandTop: flickable ? (bandSlot - 4) * bandStep : Infinity
    readonly property real bandBottom: flickable ? (bandSlot + 8) * bandStep : -Infinity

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

    function near(top: real, bottom: real): bool {
        return bottom >= bandTop && top <= bandBottom;
    }

    function itemAt(index: int): Item {
        return repeater.itemAt(index);
    }

    // The cell at index takes the keyboard focus; false when there is none.
    function focusCell(index: int): bool {
        const item = repeater.itemAt(index);
        if (!item)
            return false;
        // In view first, so that its content is built.
        ensureVisible(item);
        currentIndex = index;
        (item.focusTarget ?? item).forceActiveFocus(Qt.TabFocusReason);
        return true;
    }

    function cellFocused(index: int, item: Item) {
        currentIndex = index;
        ensureVisible(item);
    }

    function ensureVisible(item: Item) {
        if (!flickable || !item)
            return;
        const margin = 16;
        const top = item.mapToItem(flickable.contentItem, 0, 0).y - margin;
        const bottom = top + item.height + 2 * margin;
        const maxY = Math.max(0, flickable.contentHeight - flickable.height);
        if (top < flickable.contentY)
            flickable.contentY = Math.max(0, top);
        else if (bottom > flickable.contentY + flickable.height)
            flickable.contentY = Math.min(maxY, bottom - flickable.height);
    }

    // The index an arrow key leads to from `from`, or -1 when it leaves the grid.
    function neighbour(from: int, key: int): int {
        const last = count - 1;
        switch (key) {
        case Qt.Key_Left:
            return from > 0 ? from - 1 : -1;
        case Qt.Key_Right:
            return from < last ? from + 1 : -1;
        case Qt.Key_Up:
            return from - columns >= 0 ? from - columns : -1;
        case Qt.Key_Down:
            if (from + columns <= last)
                return from + columns;
            // From a full row above a shorter last row, down goes to the last cell.
            return Math.floor(from / columns) < Math.floor(last / columns) ? last : -1;
        case Qt.Key_Home:
            return count > 0 ? 0 : -1;
        case Qt.Key_End:
            return last;
        }
        return -1;
    }

    implicitHeight: layout.implicitHeight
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
        const target = neighbour(currentIndex, event.key);
        event.accepted = target >= 0 && focusCell(target);
    }

    Timer {
        id: enteringTimer

        interval: 1000
        running: true
    }

    // As wide as its cells: a short list keeps its cells at the start of the row, in the first
    // columns, rather than spread over the width.
    GridLayout {
        id: layout

        columns: grid.columns
        columnSpacing: grid.columnSpacing
        rowSpacing: grid.rowSpacing

        Repeater {
            id: repeater
        }
    }
}
