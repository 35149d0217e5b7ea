import QtQuick

// The view of a grid (`owner`) that lies inside a scrolling page: a window onto the part of the
// grid that the page shows, moved down the grid as the page scrolls while its content follows, so
// that every cell stays in place and only the rows near the window exist. Its height is the
// page's, never the grid's: a view resized while it applies a batch of removals lost cells and
// left holes. Without a page it is as tall as the grid and builds every cell. Set the cell size,
// the model, the delegate and how far beyond the window rows stay built (`cacheBuffer`).
GridView {
    id: view

    // The item the grid's rows are laid out in, as tall as all of them.
    required property Item owner
    property Flickable flickable
    // Where the grid starts in the page's content; read again whenever the page moves or grows.
    readonly property real gridTopInPage: flickable ? (flickable.contentY, flickable.contentHeight, owner.y, owner.height, owner.mapToItem(flickable.contentItem, 0, 0).y) : 0

    y: flickable ? Math.max(0, Math.min(flickable.contentY - gridTopInPage, owner.height - height)) : 0
    height: flickable ? Math.max(1, flickable.height) : Math.max(1, owner.height)
    interactive: false
    currentIndex: -1
    keyNavigationEnabled: false
    highlightFollowsCurrentItem: false
    // Not clipped: the built rows outside the window are exactly where they belong.
    clip: false

    Component.onCompleted: contentY = y
    onYChanged: contentY = y
    // Keeps the window's content in step if the view moves it itself (a model change).
    onContentYChanged: {
        if (contentY !== y)
            contentY = y;
    }
}
