import QtQuick
import QtQuick.Layouts
import OlvaneApps

// Who made the application, its version, and three buttons.
Item {
    id: about

    signal closeRequested

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 40
        spacing: 16

        Symbol {
            Layout.alignment: Qt.AlignHCenter
            name: "square.3.layers.3d"
            size: 48
            color: Theme.accent
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("OlvaneApps")
            font.family: Theme.title.family
            font.pixelSize: Theme.title.pixelSize
            font.bold: true
            color: Theme.primary
        }
        Text {
            objectName: "aboutVersion"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Version %1").arg(SystemServices.appVersion)
            font: Theme.subheadline
            color: Theme.secondary
        }
        Text {
            objectName: "aboutText"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("Une vitrine complète de toutes les créations %1.").arg(Catalog.ofAuthor) + "\n" + qsTr("Conçue avec Qt Quick et Liquid Glass.")
            font: Theme.body
            lineHeight: 1.15
            color: Theme.secondary
        }
        Row {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            spacing: 12

            GlassButton {
                objectName: "siteButton"
                text: qsTr("Site web")
                onClicked: Desktop.openAddress(SettingsSupport.portfolioSite())
            }
            GlassButton {
                objectName: "copyVersionButton"
                text: qsTr("Copier la version")
                onClicked: Desktop.copyText(SettingsSupport.versionClipboardText, Desktop.Version)
            }
            GlassButton {
                objectName: "closeButton"
                text: qsTr("Fermer")
                onClicked: about.closeRequested()
            }
        }
    }
}
