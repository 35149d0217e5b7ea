import QtQuick
import OlvaneApps

// The vertical scroll area of a page, without indicators. It scrolls with the wheel and, from the
// keyboard, with the arrows, Page Up / Page Down and Home / End that no control inside used; it
// brings whatever takes the keyboard focus inside it into view. A page that comes on screen while
// no control has the keyboard focus (its opener was on the page it replaced, and the focus fell
// back to a container) takes it, so keyboard use goes on there.
Flickable {
    id: flickable

    // Where the page's content goes: `sidePadding` from the sides, at most the content cap wide and
    // centred beyond it.
    property real sidePadding: 24
    readonly property real bodyWidth: Details.contentWidth(width - 2 * sidePadding, Details.maximumContentWidth)
    readonly property real bodyX: Details.contentMargin(width, Details.maximumContentWidth, sidePadding)

    // Whether the keyboard focus is on nothing or on one of the containers this page is in.
    function focusIsFree(): bool {
        const focused = Window.activeFocusItem;
        for (let item = flickable.parent; item; item = item.parent) {
            if (item === focused)
                return true;
        }
        return !focused;
    }

    function scrollTo(y: real) {
        contentY = Math.max(0, Math.min(y, contentHeight - height));
    }
    // Scrolls just enough for the item (a descendant of the content) to show whole.
    function ensureVisible(item: Item) {
        const top = item.mapToItem(contentItem, 0, 0).y;
        contentY = Details.revealedY(contentY, height, contentHeight, top - 12, top + item.height + 12, 0);
    }

    focus: true
    contentWidth: width
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.VerticalFlick

    // A key handled here is accepted; any other goes on (shortcuts).
    Keys.onPressed: event => {
        event.accepted = false;
        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))
            return;
        // The area itself is no Tab stop, so Qt would start Tab from the window's first item:
        // go on from where the focus is.
        if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
            const focused = Window.activeFocusItem;
            const forward = event.key === Qt.Key_Tab && !(event.modifiers & Qt.ShiftModifier);
            const next = focused ? focused.nextItemInFocusChain(forward) : null;
            if (next && next !== focused) {
                next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason);
                event.accepted = true;
            }
            return;
        }
        const page = Math.max(40, height - 60);
        switch (event.key) {
        case Qt.Key_Up:
            scrollTo(contentY - 40);
            break;
        case Qt.Key_Down:
            scrollTo(contentY + 40);
            break;
        case Qt.Key_PageUp:
            scrollTo(contentY - page);
            break;
        case Qt.Key_PageDown:
            scrollTo(contentY + page);
            break;
        case Qt.Key_Home:
            scrollTo(0);
            break;
        case Qt.Key_End:
            scrollTo(contentHeight);
            break;
        default:
            return;
        }
        event.accepted = true;
    }

    Connections {
        target: flickable.Window.window

        function onActiveFocusItemChanged() {
            const focused = flickable.Window.window.activeFocusItem;
            for (let item = focused; item; item = item.parent) {
                // A grid of this page keeps its own focused cell in view.
                if (item.flickable === flickable)
                    return;
                if (item === flickable.contentItem) {
                    flickable.ensureVisible(focused);
                    return;
                }
            }
        }
    }

    Timer {
        interval: 0
        running: true
        onTriggered: {
            if (flickable.Window.window && flickable.focusIsFree())
                flickable.forceActiveFocus();
        }
    }
}
