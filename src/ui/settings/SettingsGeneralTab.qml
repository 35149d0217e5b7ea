import QtQuick
import OlvaneApps

// The user's first name and the application's version.
SettingsForm {
    id: general

    readonly property alias nameField: nameField

    SettingsSection {
        width: parent.width
        title: qsTr("Profil")
        symbol: "person.fill"

        SettingsRow {
            label: qsTr("Prénom")

            RoundedTextField {
                id: nameField

                objectName: "nameField"
                width: 200
                placeholderText: qsTr("Votre prénom")
                text: Preferences.userName
                Accessible.name: qsTr("Prénom")
                onTextEdited: Preferences.userName = text
            }
        }
    }

    SettingsSection {
        width: parent.width
        title: qsTr("Informations")
        symbol: "info"
        headerTopPadding: 8

        SettingsRow {
            label: qsTr("Version")

            Text {
                objectName: "versionText"
                text: SettingsSupport.versionLine
                font: Theme.body
                color: Theme.secondary
            }
        }
    }
}
