import QtQuick
import OlvaneApps

// "Partager" for one address: copy the link, send it by e-mail (no subject, the link as the
// message) or show it as a QR code.
//     ShareMenu { address: facts.openAddress; linkTitle: app.name }   then popup(button, 0, h)
GlassMenu {
    id: menu

    property string address
    // Names the QR code's window.
    property string linkTitle

    signal qrCodeRequested

    background: MenuPlate {
        implicitWidth: 230
    }

    CardMenuItem {
        objectName: "copyLink"
        text: qsTr("Copier le lien")
        onTriggered: Desktop.copyText(menu.address)
    }
    CardMenuItem {
        objectName: "mail"
        text: qsTr("Envoyer par e-mail…")
        onTriggered: Desktop.composeMail("", menu.address)
    }
    CardMenuItem {
        objectName: "qrCode"
        text: qsTr("Afficher le code QR")
        onTriggered: menu.qrCodeRequested()
    }
}
