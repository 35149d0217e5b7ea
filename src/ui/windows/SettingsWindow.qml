import QtQuick
import QtQuick.Controls.Basic
import OlvaneApps

// The one settings window of the process, titled after its current tab.
ApplicationWindow {
    id: window

    width: 500
    height: 380
    minimumWidth: 500
    minimumHeight: 380
    maximumWidth: 500
    maximumHeight: 380
    title: settingsView.currentTitle
    color: Theme.windowBackground
    font: Theme.body

    // Opens over the middle of the screen, a little above centre as dialogs sit.
    Component.onCompleted: {
        x = Screen.virtualX + Math.max(0, (Screen.width - width) / 2);
        y = Screen.virtualY + Math.max(0, (Screen.height - height) / 3);
    }

    SettingsView {
        id: settingsView

        objectName: "settingsView"
        anchors.fill: parent
        onCloseRequested: window.close()
    }

    // Its own notice: the version copied, the site not opened, the notifications refused.
    DesktopNotice {
        id: notice

        objectName: "windowNotice"
        width: Math.min(implicitWidth, parent.width - 40)
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
    }
    Connections {
        target: SettingsSupport

        function onNotificationsRefused() {
            notice.warn(qsTr("Le système a refusé les notifications : autorisez-les pour OlvaneApps dans ses réglages, puis réessayez."), "");
        }
    }

    // Esc closes it too, as it does a dialog.
    Shortcut {
        sequences: [StandardKey.Close, "Esc"]
        onActivated: window.close()
    }
}
