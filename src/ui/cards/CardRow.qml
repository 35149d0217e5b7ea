import QtQuick
import QtQuick.Controls.Basic
import OlvaneApps

// A horizontal, lazily built row of cards. It scrolls with the wheel's horizontal axis (or Shift +
// wheel), with the chevrons that show on hover at an edge with more to see, and follows the
// keyboard focus; the mouse drags cards out instead of flicking the row. Vertical wheel turns go
// on to the page.
Item {
    id: row

    // The tallest card, so that the hover growth and the shadow fit in the row.
    property real cardHeight: 180
    property alias model: list.model
    property alias delegate: list.delegate
    property alias count: list.count
    property alias spacing: list.spacing
    readonly property alias view: list
    // Where the first card starts: room for its hover growth. Titles above line up with it.
    readonly property real inset: list.leftMargin

    function scrollBy(dx: real) {
        const first = list.originX - list.leftMargin;
        const last = Math.max(first, list.originX + list.contentWidth + list.rightMargin - list.width);
        const from = scrollAnimation.running ? scrollAnimation.to : list.contentX;
        scrollAnimation.to = Math.max(first, Math.min(last, from + dx));
        scrollAnimation.restart();
    }
    // Brings the delegate at `index` fully into view (when it takes the keyboard focus).
    function reveal(index: int) {
        scrollAnimation.stop();
        list.positionViewAtIndex(index, ListView.Contain);
    }

    implicitHeight: cardHeight + 8

    ListView {
        id: list

        anchors.fill: parent
        orientation: ListView.Horizontal
        spacing: 14
        leftMargin: 2
        rightMargin: 2
        interactive: false
        clip: true
        cacheBuffer: 480
        keyNavigationEnabled: false
    }
    NumberAnimation {
        id: scrollAnimation

        target: list
        property: "contentX"
        duration: 220
        easing.type: Easing.OutCubic
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: wheel => {
            const shifted = wheel.modifiers & Qt.ShiftModifier;
            const dx = wheel.pixelDelta.x !== 0 ? -wheel.pixelDelta.x : -wheel.angleDelta.x / 120 * 90;
            const dy = shifted ? (wheel.pixelDelta.y !== 0 ? -wheel.pixelDelta.y : -wheel.angleDelta.y / 120 * 90) : 0;
            const delta = dx !== 0 ? dx : dy;
            wheel.accepted = delta !== 0 && list.contentWidth > list.width;
            if (wheel.accepted)
                row.scrollBy(delta);
        }
    }
    HoverHandler {
        id: rowHover
    }

    component Chevron: KeyButton {
        id: chevron

        property string symbol

        width: Math.min(28, row.height)
        height: width
        y: (row.height - height) / 2
        focusPolicy: Qt.NoFocus
        Accessible.name: text
        opacity: rowHover.hovered && enabled ? 1 : 0
        visible: opacity > 0

        Behavior on opacity  {
            NumberAnimation {
                duration: 150
            }
        }

        background: Rectangle {
            radius: width / 2
            color: Theme.dark ? Qt.rgba(0.23, 0.23, 0.25, 0.92) : Qt.rgba(1, 1, 1, 0.92)
            border.width: 0.5
            border.color: Theme.separator
        }
        contentItem: Symbol {
            name: chevron.symbol
            size: Theme.body.pixelSize
            color: Theme.secondary
        }
    }
    Chevron {
        x: 4
        symbol: "chevron.left"
        text: qsTr("Précédents")
        enabled: !list.atXBeginning
        onClicked: row.scrollBy(-list.width * 0.8)
    }
    Chevron {
        x: row.width - width - 4
        symbol: "chevron.right"
        text: qsTr("Suivants")
        enabled: !list.atXEnd
        onClicked: row.scrollBy(list.width * 0.8)
    }
}
