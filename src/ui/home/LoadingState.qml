import QtQuick
import OlvaneApps

// While the catalogue loads: a spinning indicator and "Chargement des applications…", centred.
Item {
    id: loading

    implicitHeight: column.implicitHeight + 120
    Accessible.role: Accessible.Indicator
    Accessible.name: qsTr("Chargement des applications…")

    Column {
        id: column

        anchors.centerIn: parent
        spacing: 16

        ActivityIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40
            height: 40
            scale: 1.2
            running: loading.visible
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Chargement des applications…")
            font: Theme.body
            color: Theme.secondary
        }
    }
}
