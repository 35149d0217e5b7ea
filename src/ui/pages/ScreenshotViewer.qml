import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import OlvaneApps

// The screenshots of an app over the whole window, one at a time: ← and → (or the buttons) move
// through them, "2 / 5" says where; Esc, the close button or a click outside the picture closes.
Popup {
    id: viewer

    property var images: []
    property int index: 0
    // Opened from the keyboard: the focus goes back to the gallery on closing.
    property bool fromKeyboard: false
    readonly property int count: images.length

    function show(at: int) {
        index = Math.max(0, Math.min(at, count - 1));
        open();
    }
    function step(delta: int) {
        const next = index + delta;
        if (next >= 0 && next < count)
            index = next;
    }

    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.72)
    }
    background: null
    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: 160
            easing.type: Easing.OutCubic
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "opacity"
            from: 1
            to: 0
            duration: 120
        }
    }

    contentItem: FocusScope {
        id: stage

        focus: true
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("Capture %1 sur %2").arg(viewer.index + 1).arg(viewer.count)
        Keys.onLeftPressed: viewer.step(-1)
        Keys.onRightPressed: viewer.step(1)
        Keys.onPressed: event => {
            event.accepted = false;
            if (event.key === Qt.Key_Home)
                viewer.index = 0;
            else if (event.key === Qt.Key_End)
                viewer.index = Math.max(0, viewer.count - 1);
            else
                return;
            event.accepted = true;
        }

        // A click anywhere but on the picture and the controls closes.
        MouseArea {
            anchors.fill: parent
            onClicked: viewer.close()
        }
        Item {
            id: frame

            anchors.fill: parent
            anchors.leftMargin: 80
            anchors.rightMargin: 80
            anchors.topMargin: 56
            anchors.bottomMargin: 64

            RemoteImage {
                id: picture

                objectName: "picture"
                anchors.fill: parent
                radius: 12
                source: viewer.opened || viewer.visible ? Cards.parsedAddress(viewer.images[viewer.index] ?? "") : ""
            }
            MouseArea {
                x: picture.paintedRect.x
                y: picture.paintedRect.y
                width: picture.paintedRect.width
                height: picture.paintedRect.height
                visible: picture.status === RemoteImage.Ready
            }
            LoadingPlate {
                anchors.centerIn: parent
                width: Math.min(parent.width, 480)
                height: Math.min(parent.height, 320)
                radius: 12
                color: Qt.rgba(1, 1, 1, 0.08)
                visible: picture.status !== RemoteImage.Ready
                loading: picture.status !== RemoteImage.Error
            }
        }
        ViewerButton {
            objectName: "previous"
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            visible: viewer.count > 1
            enabled: viewer.index > 0
            symbol: "chevron.left"
            text: qsTr("Capture précédente")
            onClicked: viewer.step(-1)
        }
        ViewerButton {
            objectName: "next"
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            visible: viewer.count > 1
            enabled: viewer.index < viewer.count - 1
            symbol: "chevron.right"
            text: qsTr("Capture suivante")
            onClicked: viewer.step(1)
        }
        // Top left: the window's own controls are at the top right, a miss there quits.
        ViewerButton {
            objectName: "close"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.margins: 14
            symbol: "xmark"
            text: qsTr("Fermer")
            onClicked: viewer.close()
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 20
            width: counter.implicitWidth + 24
            height: counter.implicitHeight + 10
            radius: height / 2
            color: Qt.rgba(0, 0, 0, 0.45)

            Text {
                id: counter

                objectName: "counter"
                anchors.centerIn: parent
                text: qsTr("%1 / %2").arg(viewer.index + 1).arg(viewer.count)
                font: Theme.callout
                color: "white"
            }
        }
    }
}
