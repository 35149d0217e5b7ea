import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OlvaneApps

// The left column: title, search, navigation, collections and the footer. It holds no state of
// its own; every interaction writes to the window's state.
Item {
    id: sidebar

    required property PortfolioViewModel viewModel
    // The window's pages: a search ends where it began.
    property NavigationHistory history: null
    readonly property color accent: Theme.accent
    property alias searchField: searchField
    property bool collectionsExpanded: false

    signal menuRequested(Item anchor)

    implicitWidth: 230
    width: 230

    // Esc or the clear button: the search ends, and the page it started from comes back.
    function endSearch() {
        if (history)
            history.endSearch();
        else
            viewModel.searchText = "";
    }
    // Up and Down go from row to row of the navigation and the collections, as in a list.
    function stepRow(forward: bool): bool {
        const focused = Window.activeFocusItem;
        const next = focused ? focused.nextItemInFocusChain(forward) : null;
        for (let item = next; item; item = item.parent) {
            if (item === navigation || item === collectionsGroup) {
                next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason);
                return true;
            }
        }
        return false;
    }
    // Keyboard focus in the search field, its text selected; `typed` (when given) starts a new
    // search with it, as typing on a page does.
    function focusSearch(typed: string) {
        searchField.forceActiveFocus(Qt.ShortcutFocusReason);
        if (typed.length > 0) {
            NavigationCenter.search(viewModel, typed);
            searchField.cursorPosition = searchField.length;
        } else {
            searchField.selectAll();
        }
    }
    Connections {
        target: NavigationCenter
        function onHomeRequested() {
            NavigationCenter.showHome(sidebar.viewModel);
        }
        function onCategoryRequested(category) {
            NavigationCenter.showCategory(sidebar.viewModel, category);
        }
        function onFavoritesRequested() {
            NavigationCenter.showFavorites(sidebar.viewModel);
        }
        function onSearchRequested() {
            NavigationCenter.focusSearchIn(sidebar.viewModel);
        }
    }

    VisualEffectView {
        anchors.fill: parent
    }
    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: Theme.separator
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.rightMargin: 1
        spacing: 0

        // Header: the whole of it moves the window.
        Item {
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight + 20 + 16

            WindowDragHandle {
                anchors.fill: parent
            }
            Column {
                id: header

                y: 20
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 2

                Symbol {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "square.grid.3x3"
                    size: Theme.title2.pixelSize
                    color: sidebar.accent
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("OlvaneApps")
                    font: Theme.headline
                    color: Theme.primary
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Portfolio %1").arg(Catalog.ofAuthor)
                    font: Theme.caption
                    color: Theme.secondary
                }
            }
            IconButton {
                id: menuButton

                x: 10
                y: 10
                symbol: "line.3.horizontal"
                text: qsTr("Menu")
                onClicked: sidebar.menuRequested(menuButton)
            }
        }

        // Search field
        Rectangle {
            objectName: "searchBox"
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.bottomMargin: 8
            // As tall with the clear button as without: it is counted whether it shows or not,
            // so that typing the first character moves nothing below.
            implicitHeight: Math.max(searchField.implicitHeight, clearButton.implicitHeight) + 20
            radius: 8
            color: Theme.withAlpha(Theme.quaternary, 0.4)

            FocusRing {
                anchors.fill: parent
                radius: 8
                visible: searchField.activeFocus
            }

            RowLayout {
                id: searchRow

                anchors.fill: parent
                anchors.margins: 10
                spacing: 6

                Symbol {
                    name: "magnifyingglass"
                    size: Theme.caption.pixelSize
                    color: Theme.secondary
                }
                TextField {
                    id: searchField

                    Layout.fillWidth: true
                    padding: 0
                    background: null
                    placeholderText: qsTr("Rechercher…")
                    placeholderTextColor: Theme.tertiary
                    font: Theme.subheadline
                    color: Theme.primary
                    selectByMouse: true
                    text: sidebar.viewModel.searchText
                    onTextEdited: sidebar.history ? sidebar.history.search(text) : NavigationCenter.search(sidebar.viewModel, text)
                    Accessible.name: qsTr("Rechercher")
                    Keys.onEscapePressed: sidebar.endSearch()
                }
                IconButton {
                    id: clearButton

                    objectName: "clearSearch"
                    visible: sidebar.viewModel.searchText.length > 0
                    symbol: "xmark.circle.fill"
                    symbolSize: Theme.caption.pixelSize
                    symbolColor: Theme.tertiary
                    text: qsTr("Effacer la recherche")
                    onClicked: sidebar.endSearch()
                }
            }
        }

        // Navigation
        Column {
            id: navigation

            Layout.fillWidth: true
            spacing: 2
            Keys.onUpPressed: event => event.accepted = sidebar.stepRow(false)
            Keys.onDownPressed: event => event.accepted = sidebar.stepRow(true)

            NavItem {
                objectName: "homeRow"
                width: parent.width
                symbol: "house"
                text: qsTr("Accueil")
                active: sidebar.viewModel.selectedCategory === undefined && !sidebar.viewModel.isShowingFavorites && sidebar.viewModel.selectedCollection === undefined
                onClicked: NavigationCenter.showHome(sidebar.viewModel)
            }
            NavItem {
                objectName: "favoritesRow"
                width: parent.width
                symbol: "star"
                text: qsTr("Favoris")
                active: sidebar.viewModel.isShowingFavorites
                onClicked: NavigationCenter.showFavorites(sidebar.viewModel)
            }
            SiteLinkRow {
                objectName: "siteRow"
                width: parent.width
                accent: sidebar.accent
                onClicked: Desktop.openAddress(sidebar.viewModel.portfolioBaseURL)
            }
            Item {
                width: parent.width
                height: 13
                Rectangle {
                    x: 14
                    width: parent.width - 28
                    y: 6
                    height: 1
                    color: Theme.separator
                }
            }
            Repeater {
                model: Catalog.categories

                NavItem {
                    required property var modelData

                    objectName: "categoryRow:" + modelData.rawValue
                    width: parent.width
                    symbol: modelData.icon
                    text: modelData.title
                    active: sidebar.viewModel.selectedCategory !== undefined && sidebar.viewModel.selectedCategory.rawValue === modelData.rawValue
                    onClicked: NavigationCenter.showCategory(sidebar.viewModel, modelData)
                }
            }
        }

        // Smart collections
        Column {
            id: collectionsGroup

            readonly property var collections: sidebar.viewModel.smartCollections.collections

            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            visible: collections.length > 0
            spacing: 0
            Keys.onUpPressed: event => event.accepted = sidebar.stepRow(false)
            Keys.onDownPressed: event => event.accepted = sidebar.stepRow(true)

            KeyButton {
                id: disclosure

                objectName: "collectionsDisclosure"
                width: parent.width
                topPadding: 4
                bottomPadding: 4
                text: qsTr("Collections")
                Accessible.name: text
                Accessible.role: Accessible.Button
                Accessible.checkable: true
                Accessible.checked: sidebar.collectionsExpanded
                onClicked: sidebar.collectionsExpanded = !sidebar.collectionsExpanded

                contentItem: Row {
                    spacing: 6

                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "chevron.right"
                        size: Theme.caption.pixelSize
                        color: Theme.tertiary
                        rotation: sidebar.collectionsExpanded ? 90 : 0
                        Behavior on rotation  {
                            NumberAnimation {
                                duration: 150
                            }
                        }
                    }
                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "sparkle.magnifyingglass"
                        size: Theme.caption.pixelSize
                        color: Theme.secondary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: disclosure.text
                        font: Theme.caption
                        color: Theme.secondary
                    }
                }
                background: FocusRing {
                    radius: 4
                    visible: disclosure.visualFocus
                }
            }

            Column {
                width: parent.width
                topPadding: 4
                spacing: 1
                visible: sidebar.collectionsExpanded

                Repeater {
                    model: collectionsGroup.collections.slice(0, 6)

                    KeyButton {
                        id: collectionRow

                        required property var modelData

                        objectName: "collectionRow:" + modelData.id
                        width: parent.width
                        topPadding: 3
                        bottomPadding: 3
                        leftPadding: 8
                        rightPadding: 8
                        text: modelData.name
                        Accessible.name: qsTr("%1, %n apps", "", modelData.apps.length).arg(modelData.name)
                        onClicked: NavigationCenter.showCollection(sidebar.viewModel, modelData)

                        contentItem: RowLayout {
                            spacing: 8

                            Symbol {
                                Layout.preferredWidth: 14
                                name: collectionRow.modelData.icon
                                size: Theme.caption.pixelSize
                                color: Theme.secondary
                            }
                            Text {
                                Layout.fillWidth: true
                                text: collectionRow.modelData.name
                                font: Theme.caption
                                color: Theme.secondary
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                            Text {
                                text: collectionRow.modelData.apps.length
                                font: Theme.caption2
                                color: Theme.tertiary
                            }
                        }
                        background: FocusRing {
                            radius: 4
                            visible: collectionRow.visualFocus
                        }
                    }
                }
            }
        }

        Item {
            Layout.fillHeight: true
        }

        // Footer
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.topMargin: 6
            Layout.bottomMargin: 6

            Symbol {
                name: "clock"
                size: Theme.caption2.pixelSize
                color: Theme.tertiary
            }
            Text {
                text: sidebar.viewModel.greetingService.currentTime
                font: Theme.caption2
                color: Theme.tertiary
            }
            Item {
                Layout.fillWidth: true
            }
            Text {
                text: sidebar.viewModel.greetingService.currentDate
                font: Theme.caption2
                color: Theme.tertiary
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.separator
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.topMargin: 8
            Layout.bottomMargin: 8

            IconButton {
                objectName: "settingsButton"
                symbol: "gearshape"
                symbolSize: Theme.caption.pixelSize + 2
                text: qsTr("Réglages")
                onClicked: WindowManager.showSettings()
            }
            Item {
                Layout.fillWidth: true
            }
            Text {
                objectName: "versionText"
                text: qsTr("v%1").arg(SystemServices.appVersion)
                font: Theme.caption2
                color: Theme.tertiary
            }
        }
    }
}
