import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OlvaneApps

// The quick-look window, one per window manager: it shows the items of its QuickLook, under the
// name and description of the app they belong to when they are an app's. An image is shown as
// the image; a web page as a link preview (its title, description and preview image) with a
// button that opens it in the browser. Space or Esc closes it, ← and → move through the
// items, Return opens the current one in the browser.
ApplicationWindow {
    id: preview

    readonly property int count: QuickLook.items.length
    readonly property int index: QuickLook.currentIndex
    readonly property string address: index >= 0 && index < count ? String(QuickLook.items[index]) : ""
    readonly property alias loader: loader

    width: 560
    height: 540
    minimumWidth: 380
    minimumHeight: 340
    title: QuickLook.appName.length > 0 ? qsTr("Aperçu rapide — %1").arg(QuickLook.appName) : loader.kind === LinkPreviewLoader.Page && loader.title.length > 0 ? qsTr("Aperçu rapide — %1").arg(loader.title) : qsTr("Aperçu rapide")
    color: Theme.windowBackground
    font: Theme.body

    onClosing: {
        if (QuickLook.visible)
            QuickLook.close();
    }

    Connections {
        target: QuickLook

        function onVisibleChanged() {
            if (!QuickLook.visible)
                preview.close();
        }
    }

    LinkPreviewLoader {
        id: loader

        url: preview.address
    }

    // Quick look's keys, whatever has the focus in the window.
    Shortcut {
        sequences: ["Space", "Esc"]
        onActivated: QuickLook.handleKey(Qt.Key_Escape)
    }
    Shortcut {
        sequences: ["Left", "Up"]
        onActivated: QuickLook.handleKey(Qt.Key_Left)
    }
    Shortcut {
        sequences: ["Right", "Down"]
        onActivated: QuickLook.handleKey(Qt.Key_Right)
    }
    Shortcut {
        sequences: ["Return", "Enter"]
        onActivated: Desktop.openAddress(preview.address)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        // The app the pictures belong to.
        ColumnLayout {
            objectName: "appHeader"
            Layout.fillWidth: true
            visible: QuickLook.appName.length > 0
            spacing: 4

            Text {
                objectName: "appName"
                Layout.fillWidth: true
                text: QuickLook.appName
                font.family: Theme.fontFamily
                font.pixelSize: Theme.title2.pixelSize
                font.weight: Font.Bold
                color: Theme.primary
                elide: Text.ElideRight
            }
            Text {
                objectName: "appDescription"
                Layout.fillWidth: true
                visible: text.length > 0
                text: QuickLook.appDescription
                font: Theme.body
                color: Theme.secondary
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
            }
        }

        // Where we are in the list, and the way through it.
        RowLayout {
            Layout.fillWidth: true
            visible: preview.count > 1
            spacing: 6

            IconButton {
                objectName: "previousButton"
                symbol: "chevron.left"
                text: qsTr("Précédent")
                focusPolicy: Qt.NoFocus
                enabled: preview.index > 0
                opacity: enabled ? 1 : 0.4
                onClicked: QuickLook.handleKey(Qt.Key_Left)
            }
            Text {
                objectName: "position"
                text: qsTr("%1 sur %2").arg(String(preview.index + 1)).arg(String(preview.count))
                font: Theme.caption
                color: Theme.secondary
            }
            IconButton {
                objectName: "nextButton"
                symbol: "chevron.right"
                text: qsTr("Suivant")
                focusPolicy: Qt.NoFocus
                enabled: preview.index < preview.count - 1
                opacity: enabled ? 1 : 0.4
                onClicked: QuickLook.handleKey(Qt.Key_Right)
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            GlassCard {
                anchors.fill: parent
                cornerRadius: 12
            }

            // Loading
            Column {
                anchors.centerIn: parent
                spacing: 14
                visible: loader.status === LinkPreviewLoader.Loading

                BusyIndicator {
                    anchors.horizontalCenter: parent.horizontalCenter
                    running: parent.visible
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Chargement de l'aperçu…")
                    color: Theme.secondary
                    font: Theme.body
                }
            }

            // An image
            RoundedImage {
                objectName: "image"
                anchors.fill: parent
                anchors.margins: 12
                visible: loader.status === LinkPreviewLoader.Ready && loader.kind === LinkPreviewLoader.Image
                image: loader.image
                radius: 8
            }

            // A web page
            ColumnLayout {
                objectName: "linkPreview"
                anchors.fill: parent
                anchors.margins: 16
                spacing: 10
                visible: loader.status === LinkPreviewLoader.Ready && loader.kind === LinkPreviewLoader.Page

                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: parent.height * 0.5
                    visible: loader.imageLoading || loader.hasImage

                    RoundedImage {
                        anchors.fill: parent
                        image: loader.image
                        fill: true
                        radius: 8
                    }
                    BusyIndicator {
                        anchors.centerIn: parent
                        running: loader.imageLoading
                        visible: running
                    }
                }
                Text {
                    objectName: "title"
                    Layout.fillWidth: true
                    text: loader.title.length > 0 ? loader.title : Cards.host(preview.address)
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.title2.pixelSize
                    font.weight: Font.Bold
                    color: Theme.primary
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "description"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    visible: text.length > 0
                    text: loader.description
                    font: Theme.body
                    color: Theme.secondary
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignTop
                }
                Item {
                    Layout.fillHeight: true
                    visible: loader.description.length === 0
                }
                Row {
                    spacing: 5

                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "globe"
                        size: Theme.caption.pixelSize
                        color: Theme.tertiary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Cards.host(preview.address)
                        font: Theme.caption
                        color: Theme.tertiary
                    }
                }
            }

            // Nothing to show
            Column {
                objectName: "failure"
                anchors.centerIn: parent
                width: parent.width - 48
                spacing: 8
                visible: loader.status === LinkPreviewLoader.Error || loader.status === LinkPreviewLoader.Null

                Symbol {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "exclamationmark.triangle"
                    size: Theme.title.pixelSize
                    color: Theme.tertiary
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("Aperçu indisponible")
                    font: Theme.headline
                    color: Theme.primary
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: loader.errorString
                    font: Theme.caption
                    color: Theme.secondary
                    wrapMode: Text.Wrap
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Text {
                Layout.fillWidth: true
                text: preview.address
                font: Theme.caption
                color: Theme.tertiary
                elide: Text.ElideMiddle
            }
            GlassButton {
                objectName: "openButton"
                text: qsTr("Ouvrir dans le navigateur")
                focusPolicy: Qt.NoFocus
                enabled: preview.address.length > 0
                onClicked: Desktop.openAddress(preview.address)
            }
        }
    }

    // An address the browser did not take is said here, in the window that asked.
    DesktopNotice {
        objectName: "windowNotice"
        width: Math.min(implicitWidth, parent.width - 32)
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
    }
}
