import QtQuick
import QtQuick.Controls.Basic
import OlvaneApps

// Minimise, maximise and close, drawn by the app since the window has no title bar.
Row {
    id: controls

    spacing: 6

    component ControlButton: KeyButton {
        id: button

        property string symbol

        width: 26
        height: 26
        hoverEnabled: true
        Accessible.name: text
        ToolTip.visible: hovered
        ToolTip.delay: 800
        ToolTip.text: text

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
