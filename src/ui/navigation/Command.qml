import QtQuick.Controls.Basic

// A menu command: an action whose shortcut is also shown in the menu.
Action {
    property string keys

    shortcut: keys
}
