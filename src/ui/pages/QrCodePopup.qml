import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import OlvaneApps

// A link shown as a QR code to scan with a phone, over the window. Esc, "Fermer" or a click
// outside closes it.
Popup {
    id: popup

    property string address
    property string linkTitle

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    padding: 24
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.3)
    }
    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: Theme.dark ? "#2b2b2e" : "#f7f7f8"
            border.width: 1
            border.color: Theme.separator
        }
    }
    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: 150
        }
    }

    contentItem: ColumnLayout {
        spacing: 14
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("Code QR de %1").arg(popup.linkTitle)

        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 3

            Text {
                Layout.alignment: Qt.AlignHCenter
                text: popup.linkTitle
                font.family: Theme.fontFamily
                font.pixelSize: Theme.title3.pixelSize
                font.bold: true
                color: Theme.primary
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Scannez ce code pour ouvrir le lien")
                font: Theme.subheadline
                color: Theme.secondary
            }
        }
        // Dark on white whatever the palette: what scanners read best.
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 232
            implicitHeight: 232
            radius: 10
            color: "white"

            QrCode {
                objectName: "qrCode"
                anchors.centerIn: parent
                width: 216
                height: 216
                text: popup.address
                Accessible.role: Accessible.Graphic
                Accessible.name: qsTr("Code QR du lien %1").arg(popup.address)
            }
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: 260
            text: popup.address
            font: Theme.caption
            color: Theme.secondary
            elide: Text.ElideMiddle
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 10

            IconGlassButton {
                objectName: "copyLink"
                symbol: "doc.on.doc"
                text: qsTr("Copier le lien")
                onClicked: Desktop.copyText(popup.address)
            }
            GlassButton {
                objectName: "close"
                text: qsTr("Fermer")
                focus: true
                onClicked: popup.close()
            }
        }
    }
}
