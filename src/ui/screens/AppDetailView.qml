import QtQuick
import OlvaneApps

// The page of the selected item, an app or a video. It counts one view when it comes on screen;
// it stays the same page when a suggestion replaces its item, so that is not counted again.
FocusScope {
    id: page

    required property PortfolioViewModel viewModel
    required property var item

    readonly property bool isVideo: !!item && item.isVideo === true
    readonly property alias flickable: flickable
    readonly property Item content: contentLoader.item

    // A tag of the app asks for a search of this text.
    signal searchRequested(string text)

    // "Retour": back to the category, favourites or home page, never to a collection.
    function goBack() {
        viewModel.selectedItem = undefined;
        viewModel.selectedCollection = undefined;
    }

    Component.onCompleted: {
        if (item)
            viewModel.recordView(item);
    }
    // Another item on the same page starts at its top.
    onItemChanged: flickable.contentY = 0

    PageFlickable {
        id: flickable

        anchors.fill: parent
        contentHeight: contentLoader.height + 56

        Loader {
            id: contentLoader

            x: 28
            y: 28
            width: flickable.width - 56
            height: item ? item.implicitHeight : 0
            active: !!page.item
            sourceComponent: page.isVideo ? videoContent : appContent
        }
    }

    Component {
        id: appContent

        AppDetailContent {
            viewModel: page.viewModel
            app: page.item.app
            onBackRequested: page.goBack()
            onSearchRequested: text => page.searchRequested(text)
        }
    }
    Component {
        id: videoContent

        VideoDetailContent {
            viewModel: page.viewModel
            video: page.item.video
            onBackRequested: page.goBack()
        }
    }
}
