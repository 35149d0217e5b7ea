import QtQuick
import OlvaneApps

// The opt-in to notifications: turning it on asks the system for permission.
SettingsForm {
    id: notifications

    readonly property alias notificationSwitch: notificationSwitch

    SettingsSection {
        width: parent.width
        title: qsTr("Préférences")
        symbol: "bell.fill"

        SettingsRow {
            label: qsTr("Activer les notifications")
            detail: qsTr("Recevez des rappels pour découvrir de nouvelles apps.")

            SettingsSwitch {
                id: notificationSwitch

                objectName: "notificationSwitch"
                checked: Preferences.enableNotifications
                Accessible.name: qsTr("Activer les notifications")
                onToggled: {
                    Preferences.enableNotifications = checked;
                    if (checked)
                        SettingsSupport.requestNotificationPermission();
                }
            }
        }
    }
}
