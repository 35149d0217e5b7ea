import QtQuick
import OlvaneApps

// One place of an AdaptiveGrid, created by the grid only while its row lies near what the page
// shows. It is a column wide and a row tall; the cell fills it (`fillsSlot`) or keeps its own
// size in the middle. The cell has its entrance while the grid first shows, staggered by
// `entranceDelay`; a cell created as the page scrolls shows at once.
Item {
    id: slot

    required property int index
    // The grid the slot is a place of.
    required property AdaptiveGrid owner
    // The cell; sized by the slot when `fillsSlot`, else at its own size in the middle.
    property alias cell: loader.sourceComponent
    property bool fillsSlot: true
    property real entranceDelay: 0
    readonly property Item focusTarget: loader.item
    readonly property bool built: loader.status === Loader.Ready

    function cellHeight(item: Item): real {
        return fillsSlot ? item.implicitHeight : item.height;
    }

    width: owner.columnWidth
    height: owner.cellHeightGuess

    Loader {
        id: loader

        anchors.centerIn: parent
        width: slot.fillsSlot ? slot.width : undefined
        height: slot.fillsSlot ? slot.height : undefined
        focus: slot.index === slot.owner.currentIndex
        onLoaded: {
            item.focus = true;
            item.activeFocusOnTab = Qt.binding(() => slot.index === slot.owner.currentIndex);
            slot.owner.noteCellHeight(slot.cellHeight(item));
            if (!slot.owner.isEntering())
                return;
            entrance.delay = slot.entranceDelay;
            entrance.play();
        }
    }
    Connections {
        target: loader.item
        function onImplicitHeightChanged() {
            slot.owner.noteCellHeight(slot.cellHeight(loader.item));
        }
        function onActiveFocusChanged() {
            if (loader.item.activeFocus)
                slot.owner.cellFocused(slot.index, slot);
        }
    }
    AppearAnimation {
        id: entrance

        objectName: "appear"
        target: loader
        runsOnCreation: false
    }
}
