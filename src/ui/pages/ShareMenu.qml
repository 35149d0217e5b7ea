import QtQuick
import QtQuick.Controls.Basic
import OlvaneApps

// "Partager" for one address: copy the link, send it by e-mail (no subject, the link as the
// message) or show it as a QR code.
//     ShareMenu { address: facts.openAddress; linkTitle: app.name }   then popup(button, 0, h)
Menu {
    id: menu

    property string address
    // Names the QR code's window.
    property string linkTitle

    signal qrCodeRequested

    font: Theme.body
    topPadding: 5
    bottomPadding: 5
    leftPadding: 5
    rightPadding: 5

    background: Rectangle {
        implicitWidth: 230
        radius: 8
        color: Theme.dark ? "#2b2b2e" : "#f7f7f8"
        border.width: 1
        border.color: Theme.separator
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
