import QtQuick
import OlvaneApps

// The page of the selected item, an app or a video. It counts one view when it comes on screen;
// it stays the same page when a suggestion replaces its item, so that is not counted again.
FocusScope {
    id: page

    required property PortfolioViewModel viewModel
    required property var item
    // The window's history, which "Retour" steps back in; without one it leaves the item.
    property NavigationHistory history: null

    readonly property bool isVideo: !!item && item.isVideo === true
    readonly property alias flickable: flickable
    readonly property Item content: contentLoader.item

    // "Retour": the page shown before; without a history, the category, favourites or home page.
    function goBack() {
        if (history) {
            history.back();
            return;
        }
        viewModel.selectedItem = undefined;
        viewModel.selectedCollection = undefined;
    }

    Component.onCompleted: {
        if (item)
            viewModel.recordView(item);
    }
    // Another item on the same page starts at its top.
    onItemChanged: {
        if (history)
            history.pageChanging();
        flickable.contentY = 0;
    }

    PageFlickable {
        id: flickable

        anchors.fill: parent
        contentHeight: contentLoader.height + 56
        sidePadding: 28

        Loader {
            id: contentLoader

            objectName: "pageBody"
            x: flickable.bodyX
            y: 28
            width: flickable.bodyWidth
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
            canGoBack: !page.history || page.history.canGoBack
            onBackRequested: page.goBack()
        }
    }
    Component {
        id: videoContent

        VideoDetailContent {
            viewModel: page.viewModel
            video: page.item.video
            canGoBack: !page.history || page.history.canGoBack
            onBackRequested: page.goBack()
        }
    }
}
