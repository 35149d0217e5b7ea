import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OlvaneApps

// The link to the author's site: globe, "Site web d'Olvané" and the site's host, in the accent
// colour. Opens the portfolio address in the browser; does nothing when it does not parse.
KeyButton {
    id: link

    required property PortfolioViewModel viewModel
    readonly property color accent: viewModel.accentTint
    readonly property string host: Cards.host(viewModel.portfolioBaseURL)

    padding: 16
    // Room below the card.
    bottomInset: 8
    bottomPadding: 16 + 8
    hoverEnabled: true
    text: qsTr("Site web %1").arg(Catalog.ofAuthor)
    Accessible.role: Accessible.Link
    Accessible.name: text
    Accessible.description: host
    onClicked: Desktop.openAddress(viewModel.portfolioBaseURL)

    contentItem: RowLayout {
        spacing: 16
        opacity: link.down ? 0.7 : 1

        Item {
            implicitWidth: 48
            implicitHeight: 48

            BorderImage {
                anchors.fill: parent
                source: SoftShapes.plate(12, Theme.withAlpha(link.accent, 0.12), "transparent")
                border {
                    left: SoftShapes.plateBorder(12)
                    right: SoftShapes.plateBorder(12)
                    top: SoftShapes.plateBorder(12)
                    bottom: SoftShapes.plateBorder(12)
                }
            }
            Symbol {
                anchors.centerIn: parent
                name: "globe"
                size: Theme.title.pixelSize
                color: link.accent
            }
        }
        Column {
            Layout.fillWidth: true
            spacing: 3

            Text {
                text: link.text
                font: Theme.headline
                color: Theme.primary
            }
            Text {
                objectName: "host"
                text: link.host
                font: Theme.caption
                color: Theme.readable(link.accent)
            }
        }
        Symbol {
            name: "arrow.up.forward.square"
            size: Theme.body.pixelSize
            color: link.accent
        }
    }
    background: Item {
        GlassCard {
            anchors.fill: parent
            cornerRadius: 12
        }
        BorderImage {
            anchors.fill: parent
            source: SoftShapes.plate(12, "transparent", Theme.withAlpha(link.accent, link.hovered ? 0.35 : 0.2))
            border {
                left: SoftShapes.plateBorder(12)
                right: SoftShapes.plateBorder(12)
                top: SoftShapes.plateBorder(12)
                bottom: SoftShapes.plateBorder(12)
            }
        }
        FocusRing {
            anchors.fill: parent
            anchors.margins: -3
            radius: 15
            visible: link.visualFocus
        }
    }
}
