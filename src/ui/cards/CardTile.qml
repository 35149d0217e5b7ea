import QtQuick
import OlvaneApps

// What every card shares: the glass plate, the hover growth on the shared spring, the focus ring,
// the click (left button, or Return / Enter with the keyboard focus), the quick preview (Space, as
// the context menu says), the context menu request (right button, the Menu key or Shift+F10) and
// the drag out as plain text.
Item {
    id: tile

    // The plain text a drag out of the card carries.
    property string dragText
    // Published since the last visit and not opened yet: the card wears the badge.
    property bool isNew: false
    readonly property bool hover: hoverHandler.hovered
    // A point inside the card (its coordinates) for a menu opened from the keyboard.
    readonly property point keyboardMenuPoint: Qt.point(width / 2, height / 2)

    // A single click; the container decides what it does.
    signal clicked
    // atPointer: opened with the mouse, at the pointer; else from the keyboard.
    signal menuRequested(bool atPointer)
    // Space: the card shows its item in the quick preview.
    signal previewRequested

    // The card's accessible name: the item's, and the badge when it shows.
    function spokenName(name: string): string {
        //: A new item's card, read out: its name, then the badge
        return isNew ? qsTr("%1, Nouveau").arg(name) : name;
    }

    scale: hover ? 1.02 : 1.0
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.onPressAction: tile.clicked()

    Behavior on scale  {
        SpringMotion {
        }
    }

    Keys.onReturnPressed: tile.clicked()
    Keys.onEnterPressed: tile.clicked()
    Keys.onSpacePressed: tile.previewRequested()
    Keys.onMenuPressed: tile.menuRequested(false)
    Keys.onPressed: event => {
        if (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier)) {
            tile.menuRequested(false);
            event.accepted = true;
        }
    }

    Drag.dragType: Drag.Automatic
    Drag.supportedActions: Qt.CopyAction
    Drag.mimeData: ({
            "text/plain": tile.dragText
        })
    Drag.onDragFinished: tile.Drag.active = false

    GlassCard {
        anchors.fill: parent
        cornerRadius: 12
    }
    FocusRing {
        anchors.fill: parent
        anchors.margins: -3
        radius: 15
        visible: tile.activeFocus
    }

    HoverHandler {
        id: hoverHandler
    }
    TapHandler {
        acceptedButtons: Qt.LeftButton
        onTapped: tile.clicked()
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: tile.menuRequested(true)
    }
    // The drag is started by the handler, not bound to it: the platform's drag takes the pointer,
    // which ends the handler while the drag starts (a binding would loop). It ends with the drag.
    DragHandler {
        target: null
        acceptedButtons: Qt.LeftButton
        onActiveChanged: {
            if (active)
                tile.Drag.active = true;
        }
    }
}
