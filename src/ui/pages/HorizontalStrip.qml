import QtQuick
import OlvaneApps

// A horizontal row that scrolls without indicators. It is one stop of the Tab chain: ← and →
// move the current entry, Return or Space activates it.
ListView {
    id: strip

    signal activated(int index)

    orientation: ListView.Horizontal
    spacing: 10
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    activeFocusOnTab: count > 0
    keyNavigationEnabled: true
    onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Contain)

    Keys.onReturnPressed: activated(currentIndex)
    Keys.onEnterPressed: activated(currentIndex)
    Keys.onSpacePressed: activated(currentIndex)
}
