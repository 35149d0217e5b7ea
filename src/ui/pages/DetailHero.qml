import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OlvaneApps

// The top of an app's page: its letter square, name, description, shown address and launch
// count, the actions (favourite, browser, share, GitHub) and its smart collections.
Item {
    id: hero

    required property PortfolioViewModel viewModel
    required property appItem app
    required property AppFacts facts
    // The category's colour: the accent for the web, which follows the tint.
    readonly property color categoryColor: viewModel ? (viewModel.accentTint, viewModel.tintedColor(app.category)) : Theme.accent
    readonly property alias starButton: starButton
    readonly property alias shareButton: shareButton
    // New when the page opened: it keeps saying so for the rest of the run.
    readonly property bool isNew: viewModel ? (viewModel.markedCount, viewModel.isNewOnPage(app.slug)) : false

    implicitHeight: column.implicitHeight + 48
    Accessible.role: Accessible.Grouping
    //: A new item's page, read out: its name, then the badge
    Accessible.name: isNew ? qsTr("%1, Nouveau").arg(app.name) : app.name

    GlassCard {
        anchors.fill: parent
    }
    ColumnLayout {
        id: column

        x: 24
        y: 24
        width: hero.width - 48
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 24

            LetterIcon {
                text: hero.app.name
                size: 64
                cornerRadius: 18
                color: Cards.itemColor(hero.app)
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6

                NoveltyBadge {
                    objectName: "noveltyBadge"
                    visible: hero.isNew
                }
                Text {
                    objectName: "name"
                    Layout.fillWidth: true
                    text: Cards.cardText(hero.app.name)
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.largeTitle.pixelSize
                    font.bold: true
                    color: Theme.primary
                    // A long name takes a second line before it is cut short.
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    objectName: "description"
                    Layout.fillWidth: true
                    text: Cards.cardText(hero.app.description)
                    font: Theme.body
                    color: Theme.secondary
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: 3
                }
                Text {
                    objectName: "shownAddress"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: hero.facts.shownAddress
                    font: Theme.caption
                    color: Theme.readable(hero.categoryColor)
                    elide: Text.ElideRight
                }
            }
            LaunchBadge {
                objectName: "launchBadge"
                count: hero.facts.launchCount
            }
        }
        Flow {
            objectName: "actionRow"
            Layout.fillWidth: true
            spacing: 10

            FavoriteButton {
                id: starButton

                objectName: "starButton"
                favorite: hero.facts.favorite
                onClicked: hero.viewModel.toggleFavorite(hero.app.slug)
            }
            GlassButton {
                objectName: "openButton"
                visible: hero.facts.openAddress.length > 0
                text: qsTr("Ouvrir dans le navigateur")
                onClicked: Desktop.openAddress(hero.facts.openAddress)
            }
            IconGlassButton {
                id: shareButton

                objectName: "shareButton"
                visible: hero.facts.openAddress.length > 0
                symbol: "square.and.arrow.up"
                text: qsTr("Partager")
                Accessible.role: Accessible.ButtonMenu
                onClicked: shareMenu.popup(shareButton, 0, shareButton.height + 4)
            }
            GlassButton {
                objectName: "githubButton"
                visible: hero.facts.githubAddress.length > 0
                text: qsTr("GitHub")
                onClicked: Desktop.openAddress(hero.facts.githubAddress)
            }
        }
        HeroTags {
            objectName: "collectionTags"
            Layout.fillWidth: true
            viewModel: hero.viewModel
            collections: hero.facts.collections
        }
    }

    ShareMenu {
        id: shareMenu

        objectName: "shareMenu"
        address: hero.facts.openAddress
        linkTitle: hero.app.name
        onQrCodeRequested: qrPopup.open()
    }
    QrCodePopup {
        id: qrPopup

        objectName: "qrPopup"
        address: hero.facts.openAddress
        linkTitle: hero.app.name
        onClosed: shareButton.forceActiveFocus()
    }
}
