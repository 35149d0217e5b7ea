import QtQuick
import OlvaneApps

// The page shown when nothing is selected: the greeting, then the catalogue loading, the local
// search results, or the default page of sections.
FocusScope {
    id: home

    required property PortfolioViewModel viewModel
    // The web search popover: open or not, and its text (kept when it closes without a search).
    property bool showWebSearch: false
    property string webSearchQuery: ""
    // "loading", "search" or "sections", in that order of precedence.
    readonly property string body: viewModel.isLoading ? "loading" : viewModel.searchText.length > 0 ? "search" : "sections"
    // The catalogue could not be loaded: the built-in apps are shown under a notice.
    readonly property bool loadFailed: !viewModel.isLoading && viewModel.errorMessage !== undefined
    readonly property alias page: page
    readonly property alias flickable: page
    readonly property alias header: header
    readonly property Item currentBody: bodyLoader.item
    // A window's first page comes in steps: the first screen (header, figures, categories,
    // collections), then, once that is drawn, the sections below it, one per frame: the
    // catalogue shows that much sooner, and no frame waits for all of them. Later home pages
    // come whole.
    property bool stagedStart: false
    readonly property int belowFoldSections: 6 // recent, web, three carousels, videos
    property int belowFoldStep: 0
    readonly property bool belowFoldMade: belowFoldStep >= belowFoldSections
    readonly property int belowFoldShown: stagedStart ? belowFoldStep : belowFoldSections
    readonly property bool staging: stagedStart && !belowFoldMade && body === "sections"
    readonly property var carouselCategories: [Catalog.category("Apps macOS"), Catalog.category("Apps iOS"), Catalog.category("Jeux Vidéo")]

    function makeBelowFoldSection() {
        belowFoldStep = Math.min(belowFoldSections, belowFoldStep + 1);
    }
    function makeBelowFold() {
        belowFoldStep = belowFoldSections;
    }

    // Each body starts at the top of the page.
    onBodyChanged: page.scrollTo(0, false)

    // Emitted on this thread before the frame is synchronised: what is made after it comes in
    // the next frame, and the first screen is drawn meanwhile.
    Connections {
        target: home.staging ? home.Window.window : null

        function onAfterAnimating() {
            Qt.callLater(home.makeBelowFoldSection);
        }
    }
    // A window never drawn (another workspace) gets them all the same.
    Timer {
        interval: 1000
        running: home.staging
        onTriggered: home.makeBelowFold()
    }

    // The room an item of a column takes (its height and the spacing after it), and by how much
    // it changed.
    component RoomWatcher: QtObject {
        required property Item target
        required property real spacing
        readonly property real room: target.visible ? target.height + spacing : 0
        property real lastRoom: 0

        signal changedBy(real delta)

        Component.onCompleted: lastRoom = room
        onRoomChanged: {
            const delta = room - lastRoom;
            lastRoom = room;
            changedBy(delta);
        }
    }

    function submitWebSearch() {
        viewModel.performWebSearch(webSearchQuery);
        webSearchQuery = "";
        showWebSearch = false;
    }

    PageScroller {
        id: page

        anchors.fill: parent
        focus: true
        contentHeight: column.height + 48

        Column {
            id: column

            objectName: "pageBody"
            x: page.bodyX
            y: 24
            width: page.bodyWidth
            spacing: 32

            HomeHeader {
                id: header

                width: parent.width
                viewModel: home.viewModel
                home: home
            }
            Loader {
                id: bodyLoader

                width: parent.width
                sourceComponent: home.body === "loading" ? loadingBody : home.body === "search" ? searchBody : sectionsBody
            }
        }
    }

    Component {
        id: loadingBody

        LoadingState {
            objectName: "loadingState"
            // The catalogue kept from the last visit comes within moments: nothing to announce.
            visible: !home.viewModel.isRestoring
        }
    }
    Component {
        id: searchBody

        SearchResults {
            objectName: "searchResults"
            viewModel: home.viewModel
            page: home.page
        }
    }
    Component {
        id: sectionsBody

        Column {
            id: sections

            // What comes or goes above the cards once they show (the notice, what is new) makes
            // or gives back its room by scrolling the page as much while the pointer is over the
            // sections: what the user may be pointing at stays where it is.
            function makeRoom(delta: real) {
                if (delta !== 0 && sectionsHover.hovered)
                    home.page.contentY = Math.max(0, home.page.contentY + delta);
            }

            objectName: "sections"
            spacing: 32

            HoverHandler {
                id: sectionsHover
            }
            CatalogueNotice {
                id: catalogueNotice

                objectName: "catalogueNotice"
                width: parent.width
                visible: home.loadFailed
                viewModel: home.viewModel
            }
            // First of the sections: what a returning visitor has not seen yet.
            NoveltySection {
                id: noveltySection

                objectName: "noveltySection"
                width: parent.width
                viewModel: home.viewModel
            }
            RoomWatcher {
                target: catalogueNotice
                spacing: sections.spacing
                onChangedBy: delta => sections.makeRoom(delta)
            }
            RoomWatcher {
                target: noveltySection
                spacing: sections.spacing
                onChangedBy: delta => sections.makeRoom(delta)
            }
            WebsiteSection {
                objectName: "websiteSection"
                width: parent.width
                viewModel: home.viewModel
            }
            StatsRow {
                objectName: "statsRow"
                viewModel: home.viewModel
            }
            CategoriesGrid {
                objectName: "categoriesGrid"
                width: parent.width
                viewModel: home.viewModel
            }
            SmartCollectionsSection {
                objectName: "collectionsSection"
                width: parent.width
                viewModel: home.viewModel
            }
            // One repeater per section keeps each a child of this column, in its place.
            Repeater {
                model: home.belowFoldShown > 0 ? 1 : 0

                RecentSection {
                    objectName: "recentSection"
                    width: parent.width
                    viewModel: home.viewModel
                }
            }
            Repeater {
                model: home.belowFoldShown > 1 ? 1 : 0

                WebSection {
                    objectName: "webSection"
                    width: parent.width
                    viewModel: home.viewModel
                }
            }
            Repeater {
                model: home.belowFoldShown > 2 ? 1 : 0

                CategoryCarouselView {
                    objectName: "carousel"
                    width: parent.width
                    viewModel: home.viewModel
                    category: home.carouselCategories[0]
                }
            }
            Repeater {
                model: home.belowFoldShown > 3 ? 1 : 0

                CategoryCarouselView {
                    objectName: "carousel"
                    width: parent.width
                    viewModel: home.viewModel
                    category: home.carouselCategories[1]
                }
            }
            Repeater {
                model: home.belowFoldShown > 4 ? 1 : 0

                CategoryCarouselView {
                    objectName: "carousel"
                    width: parent.width
                    viewModel: home.viewModel
                    category: home.carouselCategories[2]
                }
            }
            Repeater {
                model: home.belowFoldShown > 5 ? 1 : 0

                VideosSection {
                    objectName: "videosSection"
                    width: parent.width
                    viewModel: home.viewModel
                }
            }
        }
    }
}
