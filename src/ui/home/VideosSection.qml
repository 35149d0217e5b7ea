import QtQuick
import QtQuick.Layouts
import OlvaneApps

// Every video as a featured card in a row, with "Voir tout" for the videos page.
Column {
    id: section

    required property PortfolioViewModel viewModel

    spacing: 14

    RowLayout {
        x: row.inset
        width: section.width - 2 * row.inset

        HomeSectionLabel {
            symbol: "play.rectangle"
            text: qsTr("Vidéos")
            font.family: Theme.fontFamily
            font.pixelSize: Theme.title3.pixelSize
            font.weight: Font.DemiBold
        }
        Item {
            Layout.fillWidth: true
        }
        PlainTextButton {
            objectName: "seeAll"
            text: qsTr("Voir tout")
            Accessible.name: qsTr("Voir toutes les vidéos")
            color: section.viewModel.accentTint
            onClicked: NavigationCenter.showCategory(section.viewModel, Catalog.category("Vidéos"))
        }
    }
    CardRow {
        id: row

        width: section.width
        cardHeight: 220
        model: VideoListModel {
            videos: section.viewModel.remoteVideos
        }
        delegate: FeaturedVideoCard {
            required property int index

            y: 3
            viewModel: section.viewModel
            onClicked: section.viewModel.selectVideo(video)
            onActiveFocusChanged: {
                if (activeFocus)
                    row.reveal(index);
            }
        }
    }
}
