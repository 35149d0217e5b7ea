import QtQuick
import QtQuick.Controls.Basic
import OlvaneApps

// The about box: the application's name, version and credits.
ApplicationWindow {
    id: about

    width: 300
    height: 230
    minimumWidth: 300
    minimumHeight: 230
    maximumWidth: 300
    maximumHeight: 230
    title: qsTr("À propos de OlvaneApps")
    color: Theme.windowBackground
    font: Theme.body

    Column {
        anchors.centerIn: parent
        spacing: 6

        Symbol {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "square.grid.3x3"
            size: 40
            color: Theme.accent
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("OlvaneApps")
            font: Theme.headline
            color: Theme.primary
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Version %1").arg(SystemServices.appVersion)
            font: Theme.caption
            color: Theme.secondary
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 8
            text: qsTr("Portfolio %1").arg(Catalog.ofAuthor)
            font.family: Theme.fontFamily
            font.pixelSize: 11
            color: Theme.primary
        }
        GlassButton {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Fermer")
            onClicked: about.close()
        }
    }

    Shortcut {
        sequences: [StandardKey.Close, "Esc"]
        onActivated: about.close()
    }
}
