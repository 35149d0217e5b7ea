import QtQuick
import QtQuick.Controls.Basic
import OlvaneApps

// The right-click menu of a video tile: "Regarder" (viewModel.openVideo), "Copier l'URL" (the
// address as stored, parsed or not) and the favourite toggle.
//     VideoContextMenu { viewModel: root.viewModel; video: root.video }   then popup()
Menu {
    id: menu

    property PortfolioViewModel viewModel
    property videoItem video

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
        readonly property bool favorite: menu.viewModel ? menu.viewModel.favoriteIDs.indexOf(menu.video.idText) >= 0 : false

        enabled: menu.viewModel !== null
        text: favorite ? qsTr("Retirer des favoris") : qsTr("Ajouter aux favoris")
        onTriggered: menu.viewModel.toggleFavorite(menu.video.idText)
    }
}
