import QtQuick
import OlvaneApps

// The right-click menu of a video tile: "Regarder" (viewModel.openVideo), "Copier l'URL" (the
// address as stored, parsed or not) and the favourite toggle.
//     VideoContextMenu { viewModel: root.viewModel; video: root.video }   then popup()
GlassMenu {
    id: menu

    property PortfolioViewModel viewModel
    property videoItem video

    background: MenuPlate {
        implicitWidth: 230
    }

    CardMenuItem {
        objectName: "watch"
        text: qsTr("Regarder")
        onTriggered: {
            if (menu.viewModel)
                menu.viewModel.openVideo(menu.video);
        }
    }
    CardMenuItem {
        objectName: "copyURL"
        text: qsTr("Copier l'URL")
        onTriggered: Desktop.copyText(menu.video.url)
    }
    CardMenuItem {
        objectName: "favorite"
        readonly property bool favorite: menu.viewModel ? (menu.viewModel.favoriteIDs, menu.viewModel.isFavorite(menu.video.idText)) : false

        enabled: menu.viewModel !== null
        text: favorite ? qsTr("Retirer des favoris") : qsTr("Ajouter aux favoris")
        onTriggered: menu.viewModel.toggleFavorite(menu.video.idText)
    }
}
