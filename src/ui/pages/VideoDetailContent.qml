import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OlvaneApps

// A video's page: "Retour", the player panel (a picture from the video's address when there is
// one, else "Ouvrir la vidéo") with the title, three facts, the description, "Regarder" and the
// favourite star.
ColumnLayout {
    id: content

    required property PortfolioViewModel viewModel
    required property videoItem video
    // The address when it parses; "" leaves out the player, "Ouvrir la vidéo" and "Regarder".
    readonly property string watchAddress: Cards.parsedAddress(video.url)
    readonly property color accent: viewModel ? viewModel.accentTint : Theme.accent
    // New when the page opened: it keeps saying so for the rest of the run.
    readonly property bool isNew: viewModel ? (viewModel.markedCount, viewModel.isNewOnPage(video.idText)) : false

    // Whether there is a page to go back to ("Retour" is dimmed otherwise).
    property bool canGoBack: true

    signal backRequested

    spacing: 20

    BackButton {
        objectName: "backButton"
        enabled: content.canGoBack
        onClicked: content.backRequested()
    }
    Item {
        objectName: "playerPanel"
        Layout.fillWidth: true
        implicitHeight: player.implicitHeight + 40

        GlassCard {
            anchors.fill: parent
        }
        ColumnLayout {
            id: player

            x: 20
            y: 20
            width: parent.width - 40
            spacing: 8

            Item {
                objectName: "player"
                Layout.fillWidth: true
                visible: content.watchAddress.length > 0
                implicitHeight: picture.status === RemoteImage.Ready ? Math.min(picture.implicitHeight * width / Math.max(1, picture.implicitWidth), 420) : 200

                RemoteImage {
                    id: picture

                    anchors.fill: parent
                    radius: 14
                    source: content.watchAddress
                }
                LoadingPlate {
                    objectName: "playerLoading"
                    anchors.fill: parent
                    radius: 14
                    color: Theme.withAlpha(Theme.quaternary, 0.3)
                    visible: picture.status === RemoteImage.Loading || picture.status === RemoteImage.Null
                    failedSymbol: ""
                }
                KeyButton {
                    id: openVideo

                    objectName: "openVideoButton"
                    anchors.fill: parent
                    visible: picture.status === RemoteImage.Error
                    hoverEnabled: true
                    text: qsTr("Ouvrir la vidéo")
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    onClicked: Desktop.openAddress(content.watchAddress)

                    contentItem: Item {
                        Row {
                            anchors.centerIn: parent
                            spacing: 8
                            opacity: openVideo.down ? 0.6 : 1

                            Symbol {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "play.rectangle"
                                size: Theme.headline.pixelSize
                                color: Theme.primary
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: openVideo.text
                                font: Theme.headline
                                color: Theme.primary
                            }
                        }
                    }
                    background: ContinuousRect {
                        radius: 14
                        color: Theme.withAlpha(Theme.quaternary, openVideo.hovered ? 0.5 : 0.3)

                        FocusRing {
                            anchors.fill: parent
                            anchors.margins: -3
                            radius: 17
                            visible: openVideo.visualFocus
                        }
                    }
                }
            }
            NoveltyBadge {
                objectName: "noveltyBadge"
                visible: content.isNew
            }
            Text {
                objectName: "title"
                Layout.fillWidth: true
                text: content.video.title
                font.family: Theme.fontFamily
                font.pixelSize: Theme.title.pixelSize
                font.bold: true
                color: Theme.primary
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                //: A new item's page, read out: its name, then the badge
                Accessible.name: content.isNew ? qsTr("%1, Nouveau").arg(text) : text
            }
        }
    }
    RowLayout {
        objectName: "facts"
        Layout.fillWidth: true
        spacing: 12

        InfoChip {
            objectName: "durationChip"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            icon: "clock"
            label: content.video.duration
            color: content.accent
        }
        InfoChip {
            objectName: "platformChip"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            icon: "tv"
            label: content.video.platform
            color: Theme.withAlpha(content.accent, 0.7)
        }
        InfoChip {
            objectName: "dateChip"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            icon: "calendar"
            label: Details.mediumDate(content.video.dateAdded)
            color: Theme.withAlpha(content.accent, 0.5)
        }
    }
    DescriptionPanel {
        objectName: "description"
        Layout.fillWidth: true
        text: content.video.description
    }
    Item {
        objectName: "actionBar"
        Layout.fillWidth: true
        implicitHeight: actions.implicitHeight + 28

        GlassCard {
            anchors.fill: parent
        }
        Row {
            id: actions

            x: 14
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10

            GlassButton {
                id: watchButton

                objectName: "watchButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: content.watchAddress.length > 0
                text: qsTr("Regarder")
                onClicked: Desktop.openAddress(content.watchAddress)
            }
            FavoriteButton {
                objectName: "starButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: content.viewModel !== null
                favorite: content.viewModel ? (content.viewModel.favoriteIDs, content.viewModel.isFavorite(content.video.idText)) : false
                onClicked: content.viewModel.toggleFavorite(content.video.idText)
            }
        }
    }
}
