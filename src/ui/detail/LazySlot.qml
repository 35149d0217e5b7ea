import QtQuick
import QtQuick.Layouts
import OlvaneApps

// One place of an AdaptiveGrid that builds its cell only while it lies near what the page shows,
// so that a grid of thousands costs what a screenful does. Away from that band it keeps the
// height its cell last had (or the grid's guess) so that the page keeps its length. The cell has
// its entrance the first time it is built, staggered by `entranceDelay` while the grid first
// shows; built again after the page scrolled away and back, it shows at once.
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
    property bool appeared: false
    property real builtHeight: -1

    Layout.preferredWidth: owner.columnWidth
    Layout.fillHeight: true
    implicitHeight: loader.item ? cellHeight(loader.item) : builtHeight >= 0 ? builtHeight : owner.cellHeightGuess

    function cellHeight(item: Item): real {
        return fillsSlot ? item.implicitHeight : item.height;
    }

    Loader {
        id: loader

        anchors.centerIn: parent
        width: slot.fillsSlot ? slot.width : undefined
        height: slot.fillsSlot ? slot.height : undefined
        // A slot past the first row still at the top has not been laid out yet: not near. Its
        // top decides (the band reaches a screen beyond the view): its height changes with the
        // cell that this builds.
        active: (slot.index < slot.owner.columns || slot.y > 0) && slot.owner.near(slot.y, slot.y)
        focus: slot.index === slot.owner.currentIndex
        onLoaded: {
            item.focus = true;
            item.activeFocusOnTab = Qt.binding(() => slot.index === slot.owner.currentIndex);
            slot.builtHeight = slot.cellHeight(item);
            slot.owner.cellHeightGuess = slot.builtHeight;
            if (slot.appeared)
                return;
            slot.appeared = true;
            entrance.delay = slot.owner.isEntering() ? slot.entranceDelay : 0;
            entrance.play();
        }
    }
    Connections {
        target: loader.item
        function onImplicitHeightChanged() {
            slot.builtHeight = slot.cellHeight(loader.item);
            slot.owner.cellHeightGuess = slot.builtHeight;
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
