import QtQuick
import QtQuick.Controls.Basic

// The base of our buttons: a Tab stop that the keyboard presses as the pointer does. Space is the
// control's own; Return and Enter do the same here, so that no button has to add them.
AbstractButton {
    id: control

    // What a click does, from the keyboard: a checkable button changes state first, as with the
    // pointer.
    function activate() {
        if (checkable) {
            toggle();
            toggled();
        }
        clicked();
    }
    function keyPressed(event) {
        event.accepted = true;
        if (!event.isAutoRepeat)
            activate();
    }

    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: event => control.keyPressed(event)
    Keys.onEnterPressed: event => control.keyPressed(event)
}
