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

    // Each body starts at the top of the page.
    onBodyChanged: page.scrollTo(0, false)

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
            objectName: "sections"
            spacing: 32

            CatalogueNotice {
                objectName: "catalogueNotice"
                width: parent.width
                visible: home.loadFailed
                viewModel: home.viewModel
            }
            // First of the sections: what a returning visitor has not seen yet.
            NoveltySection {
                objectName: "noveltySection"
                width: parent.width
                viewModel: home.viewModel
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
            RecentSection {
                objectName: "recentSection"
                width: parent.width
                viewModel: home.viewModel
            }
            WebSection {
                objectName: "webSection"
                width: parent.width
                viewModel: home.viewModel
            }
            Repeater {
                model: [Catalog.category("Apps macOS"), Catalog.category("Apps iOS"), Catalog.category("Jeux Vidéo")]

                CategoryCarouselView {
                    required property var modelData

                    objectName: "carousel"
                    width: parent.width
                    viewModel: home.viewModel
                    category: modelData
                }
            }
            VideosSection {
                objectName: "videosSection"
                width: parent.width
                viewModel: home.viewModel
            }
        }
    }
}
