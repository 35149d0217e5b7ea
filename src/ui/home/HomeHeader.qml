import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OlvaneApps

// The greeting of the home page: phrase and name with the web search button, then the clock, the
// date and the size of the catalogue. The greeting service updates its texts itself.
Column {
    id: header

    required property PortfolioViewModel viewModel
    // The home page: its showWebSearch, webSearchQuery and submitWebSearch().
    required property Item home
    readonly property string greeting: viewModel.greetingService.addressed(viewModel.greetingService.currentGreeting, viewModel.userName)
    readonly property string catalogueSize: qsTr("%1 applications · %2 vidéos").arg(String(viewModel.allAppCount)).arg(String(viewModel.videoCount))
    readonly property alias webSearchButton: webSearchButton
    readonly property alias popover: popover

    spacing: 2

    Item {
        width: header.width
        height: Math.max(greetingText.implicitHeight, webSearchButton.implicitHeight)

        Text {
            id: greetingText

            objectName: "greeting"
            width: parent.width - webSearchButton.width - 8
            text: header.greeting
            font.family: Theme.fontFamily
            font.pixelSize: Theme.largeTitle.pixelSize
            font.weight: Font.Bold
            color: Theme.primary
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        KeyButton {
            id: webSearchButton

            objectName: "webSearchButton"
            anchors.right: parent.right
            // On the greeting's first baseline.
            y: greetingText.baselineOffset - label.baselineOffset - topPadding
            padding: 3
            hoverEnabled: true
            text: qsTr("Recherche web")
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.description: qsTr("Rechercher sur le web")
            onClicked: header.home.showWebSearch = true

            // The tooltip is made only while the pointer is over the button.
            Loader {
                objectName: "toolTip"
                active: webSearchButton.hovered && !popover.visible
                sourceComponent: GlassToolTip {
                    parent: webSearchButton
                    visible: true
                    text: qsTr("Rechercher sur le web")
                }
            }

            contentItem: Row {
                spacing: 4
                opacity: webSearchButton.down ? 0.6 : 1

                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "magnifyingglass.circle"
                    size: Theme.subheadline.pixelSize
                    color: webSearchButton.hovered ? Theme.primary : Theme.secondary
                }
                Text {
                    id: label

                    anchors.verticalCenter: parent.verticalCenter
                    text: webSearchButton.text
                    font: Theme.subheadline
                    color: webSearchButton.hovered ? Theme.primary : Theme.secondary
                }
            }
            background: FocusRing {
                radius: 4
                visible: webSearchButton.visualFocus
            }

            WebSearchPopover {
                id: popover

                home: header.home
                visible: header.home.showWebSearch
            }
        }
    }
    RowLayout {
        width: header.width
        spacing: 12

        Row {
            spacing: 4

            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "clock"
                size: Theme.caption.pixelSize
                color: Theme.tertiary
            }
            Text {
                objectName: "time"
                anchors.verticalCenter: parent.verticalCenter
                text: header.viewModel.greetingService.currentTime
                font: Theme.caption
                color: Theme.tertiary
            }
        }
        Text {
            objectName: "date"
            text: header.viewModel.greetingService.currentDate
            font: Theme.caption
            color: Theme.tertiary
        }
        Item {
            Layout.fillWidth: true
        }
        Text {
            objectName: "catalogueSize"
            text: header.catalogueSize
            font: Theme.caption
            color: Theme.tertiary
        }
    }
}
