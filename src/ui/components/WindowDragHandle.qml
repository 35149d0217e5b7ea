import QtQuick

// A transparent area that moves the window on a press, even in an inactive window.
MouseArea {
    acceptedButtons: Qt.LeftButton
    onPressed: {
        if (Window.window)
            Window.window.startSystemMove();
    }
    onDoubleClicked: {
        if (!Window.window)
            return;
        if (Window.window.visibility === Window.Maximized)
            Window.window.showNormal();
        else
            Window.window.showMaximized();
    }
}
