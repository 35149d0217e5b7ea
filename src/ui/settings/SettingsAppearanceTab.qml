import QtQuick
import OlvaneApps

// The tint of the animated background, and launch at login.
SettingsForm {
    id: appearance

    readonly property alias tintPicker: tintPicker
    readonly property alias launchSwitch: launchSwitch
    readonly property alias launchRow: launchRow

    SettingsSection {
        width: parent.width
        title: qsTr("Arrière-plan")
        symbol: "circle.lefthalf.fill"

        SettingsRow {
            label: qsTr("Fond animé")

            SettingsTintPicker {
                id: tintPicker

                objectName: "tintPicker"
            }
        }
    }

    SettingsSection {
        width: parent.width
        title: qsTr("Système")
        symbol: "gearshape"
        headerTopPadding: 8

        SettingsRow {
            id: launchRow

            objectName: "launchRow"
            label: qsTr("Lancer au démarrage")
            // A refused change says why under the label, while the switch shows the real state.
            detail: SystemServices.launchAtLoginProblem

            // The login item itself is the state: the switch shows what the system says.
            SettingsSwitch {
                id: launchSwitch

                objectName: "launchSwitch"
                checked: SystemServices.launchAtLogin
                Accessible.name: qsTr("Lancer au démarrage")
                Accessible.description: launchRow.detail
                onToggled: SystemServices.setLaunchAtLogin(checked)
            }
        }
    }
}
