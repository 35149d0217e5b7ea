import QtQuick
import QtQuick.Layouts
import OlvaneApps

// First step of the first-run sheet: welcome, and the user's first name.
ColumnLayout {
    id: step

    property color accent: Theme.accent
    property string name
    readonly property alias nameField: nameField

    // The user changed the name in the field.
    signal nameEdited(string name)
    // Return in the field.
    signal accepted

    spacing: 20

    Symbol {
        Layout.alignment: Qt.AlignHCenter
        name: "square.grid.3x3"
        size: 48
        color: step.accent
    }
    Text {
        Layout.alignment: Qt.AlignHCenter
        text: qsTr("Bienvenue sur OlvaneApps")
        font.family: Theme.title.family
        font.pixelSize: Theme.title.pixelSize
        font.bold: true
        color: Theme.primary
    }
    Text {
        Layout.fillWidth: true
        Layout.leftMargin: 40
        Layout.rightMargin: 40
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: qsTr("Découvrez toutes les créations %1 dans une vitrine élégante et interactive.").arg(Catalog.ofAuthor)
        font: Theme.body
        lineHeight: 1.1
        color: Theme.secondary
    }
    Column {
        Layout.alignment: Qt.AlignHCenter
        spacing: 4

        Text {
            text: qsTr("Votre prénom")
            font: Theme.caption
            color: Theme.tertiary
        }
        RoundedTextField {
            id: nameField

            objectName: "onboardingNameField"
            width: 200
            placeholderText: qsTr("Prénom")
            text: step.name
            Accessible.name: qsTr("Votre prénom")
            onTextEdited: step.nameEdited(text)
            onAccepted: step.accepted()
        }
    }
}
