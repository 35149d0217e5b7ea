import QtQuick
import QtQuick.Controls.Basic
import OlvaneApps

// The one settings window of the process.
ApplicationWindow {
    width: 500
    height: 380
    minimumWidth: 500
    minimumHeight: 380
    title: qsTr("Réglages")
    color: Theme.windowBackground
    font: Theme.body

    SettingsView {
        anchors.fill: parent
    }
}
