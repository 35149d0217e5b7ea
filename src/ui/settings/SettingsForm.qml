import QtQuick
import QtQuick.Controls.Basic
import OlvaneApps

// A settings tab's form: its sections stacked with the standard padding; it scrolls only when they
// do not fit.
Flickable {
    id: form

    default property alias sections: column.data

    contentWidth: width
    contentHeight: column.implicitHeight + 2 * 20
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentHeight > height
    clip: true

    ScrollBar.vertical: ScrollBar {
        policy: form.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
    }

    Column {
        id: column

        x: 20
        y: 20
        width: form.width - 40
        spacing: 12
    }
}
