import QtQuick
import OlvaneApps

// A vertical page that scrolls with the wheel (smoothly), the touchpad and the keyboard (arrows,
// Page Up / Page Down, Home / End) and follows the keyboard focus, without scroll indicators. The
// mouse does not flick it: a press-and-drag drags cards out instead.
Flickable {
    id: page

    // Where the page's content goes: `sidePadding` from the sides, at most the content cap wide and
    // centred beyond it.
    property real sidePadding: 24
    readonly property real bodyWidth: Details.contentWidth(width - 2 * sidePadding, Details.maximumContentWidth)
    readonly property real bodyX: Details.contentMargin(width, Details.maximumContentWidth, sidePadding)

    // Wheel notches (120 units) are turned into this many points.
    property real notchStep: 90

    function clampedY(y: real): real {
        return Math.max(originY, Math.min(originY + Math.max(0, contentHeight - height), y));
    }
    function scrollTo(y: real, animated: bool) {
        const target = clampedY(y);
        if (!animated) {
            scrollAnimation.stop();
            contentY = target;
            return;
        }
        scrollAnimation.to = target;
        scrollAnimation.restart();
    }
    function scrollBy(dy: real, animated: bool) {
        scrollTo((scrollAnimation.running ? scrollAnimation.to : contentY) + dy, animated);
    }
    // Scrolls just enough for the item (a descendant of the content) to show whole.
    function ensureVisible(item: Item) {
        if (!item)
            return;
        const top = item.mapToItem(contentItem, 0, 0).y - originY;
        const y = Details.revealedY(contentY - originY, height, contentHeight, top - 12, top + item.height + 12, 0);
        if (y !== contentY - originY)
            scrollTo(originY + y, true);
    }

    interactive: false
    boundsBehavior: Flickable.StopAtBounds
    // A shorter page (a new body) never leaves the view past its end, nor does a scroll started
    // while the page was longer.
    onContentHeightChanged: {
        if (scrollAnimation.running && scrollAnimation.to > clampedY(scrollAnimation.to))
            scrollAnimation.stop();
        if (contentY > clampedY(contentY))
            scrollTo(contentY, false);
    }
    clip: true
    contentWidth: width
    activeFocusOnTab: false

    Keys.onPressed: event => {
        switch (event.key) {
        case Qt.Key_Down:
            page.scrollBy(40, true);
            break;
        case Qt.Key_Up:
            page.scrollBy(-40, true);
            break;
        case Qt.Key_PageDown:
            page.scrollBy(page.height * 0.9, true);
            break;
        case Qt.Key_PageUp:
            page.scrollBy(-page.height * 0.9, true);
            break;
        case Qt.Key_Home:
            page.scrollTo(page.originY, true);
            break;
        case Qt.Key_End:
            page.scrollTo(page.originY + page.contentHeight, true);
            break;
        default:
            return;
        }
        event.accepted = true;
    }

    // Whatever takes the keyboard focus inside the page is scrolled into view.
    Connections {
        target: page.Window.window

        function onActiveFocusItemChanged() {
            const focused = page.Window.window.activeFocusItem;
            for (let item = focused; item; item = item.parent) {
                // A grid of this page keeps its own focused card in view.
                if (item.flickable === page)
                    return;
                if (item === page.contentItem) {
                    page.ensureVisible(focused);
                    return;
                }
            }
        }
    }

    NumberAnimation {
        id: scrollAnimation

        target: page
        property: "contentY"
        duration: 200
        easing.type: Easing.OutCubic
        onFinished: {
            if (page.contentY !== page.clampedY(page.contentY))
                page.scrollTo(page.contentY, false);
        }
    }

    // Wheel turns that nothing above took (a row takes only its horizontal ones).
    WheelHandler {
        target: null
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: event => {
            if (event.pixelDelta.y !== 0)
                page.scrollBy(-event.pixelDelta.y, false);
            else if (event.angleDelta.y !== 0)
                page.scrollBy(-event.angleDelta.y / 120 * page.notchStep, true);
        }
    }
}
