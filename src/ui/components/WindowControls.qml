import QtQuick
import QtQuick.Controls.Basic
import OlvaneApps

// Minimise, maximise and close, drawn by the app since the window has no title bar, at the right
// end of the strip along the top of the page. Once the page scrolls under it (`scrolled`), the
// strip gets a glass backdrop, so that the buttons never sit on the content.
Item {
    id: strip

    property bool scrolled: false
    readonly property alias backdrop: backdrop
    readonly property alias buttons: controls

    implicitHeight: controls.height + 20

    Rectangle {
        id: backdrop

        objectName: "stripBackdrop"
        anchors.fill: parent
        color: Theme.sidebarMaterial
        opacity: strip.scrolled ? 1 : 0
        visible: opacity > 0

        Behavior on opacity  {
            NumberAnimation {
                duration: 200
                easing.type: Easing.OutCubic
            }
        }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.separator
        }
    }

    component ControlButton: KeyButton {
        id: button

        property string symbol

        width: 26
        height: 26
        hoverEnabled: true
        Accessible.name: text

        // The tooltip is made only while the pointer is over the button.
        Loader {
            objectName: "toolTip"
            active: button.hovered
            sourceComponent: GlassToolTip {
                parent: button
                visible: true
                text: button.text
            }
        }

        background: Rectangle {
            radius: width / 2
            color: button.down ? Theme.quaternary : button.hovered ? Theme.withAlpha(Theme.quaternary, 0.7) : "transparent"

            FocusRing {
                anchors.fill: parent
                radius: width / 2
                visible: button.visualFocus
            }
        }
        contentItem: Symbol {
            name: button.symbol
            size: 11
            color: Theme.secondary
        }
    }

    Row {
        id: controls

        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 10
        anchors.rightMargin: 12
        spacing: 6

        ControlButton {
            symbol: "minus"
            text: qsTr("Réduire")
            onClicked: Window.window.showMinimized()
        }
        ControlButton {
            symbol: "square"
            text: Window.window && Window.window.visibility === Window.Maximized ? qsTr("Restaurer") : qsTr("Agrandir")
            onClicked: {
                if (Window.window.visibility === Window.Maximized)
                    Window.window.showNormal();
                else
                    Window.window.showMaximized();
            }
        }
        ControlButton {
            symbol: "xmark"
            text: qsTr("Fermer")
            onClicked: Window.window.close()
        }
    }
}
