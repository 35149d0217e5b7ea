import QtQuick

Rectangle {
    color: "#ececee"

    Text {
        anchors.centerIn: parent
        text: "OlvaneApps"
        font.pixelSize: 22
    }
}
