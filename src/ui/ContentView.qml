import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import OlvaneApps

// The root of a main window: it owns the window's state, lays out the sidebar and the detail
// area, picks the screen, starts the catalogue load and presents the first-run sheet.
Item {
    id: root

    property PortfolioViewModel viewModel: PortfolioViewModel {
    }
    property bool sidebarVisible: true
    property bool showOnboarding: false
    // Tests that drive the state themselves turn the start-up load off.
    property bool loadOnStart: true
    property bool startupDone: false
    // While true the page is not built: the window's shell comes on screen first.
    property bool pageDeferred: false
    // Only the window's first home page comes in two steps.
    property bool stagesHome: true

    readonly property bool tinted: viewModel.backgroundTintName !== "none"
    readonly property color accent: viewModel.accentTint
    // The screen the detail area shows, by precedence.
    readonly property string screen: viewModel.selectedItem !== undefined ? "item" : viewModel.selectedCollection !== undefined ? "collection" : viewModel.selectedCategory !== undefined ? "category" : viewModel.isShowingFavorites ? "favorites" : "home"
    readonly property alias sidebar: sidebarView
    readonly property Item currentScreen: screenLoader.item
    // Where the detail area starts, and whether its page is scrolled away from its top.
    readonly property real detailX: detail.x
    readonly property bool pageScrolled: {
        const screen = currentScreen;
        const area = screen ? (screen.flickable ?? screen.page ?? null) : null;
        return !!area && area.contentY - area.originY > 0.5;
    }
    // The pages this window has shown, for "Retour" and the forward step.
    readonly property NavigationHistory history: NavigationHistory {
        viewModel: root.viewModel
    }
    // The scroll area of the page shown, if it is built.
    readonly property Flickable scrollArea: currentScreen && currentScreen.flickable ? currentScreen.flickable : null

    // The last value shown of each selection, so a page being replaced never sees an empty one.
    property var shownItem
    property var shownCollection
    property var shownCategory

    signal menuRequested(Item anchor)

    // The search field, with keyboard focus; the sidebar comes back if it was hidden. A search
    // started by typing on a page goes to the home page, where the results show.
    function focusSearch(typed: string) {
        root.sidebarVisible = true;
        sidebarView.focusSearch(typed);
    }
    function goBack() {
        history.back();
    }
    function goForward() {
        history.forward();
    }
    function presentOnboarding() {
        root.showOnboarding = true;
        Preferences.hasSeenOnboarding = true;
    }

    function updateShown() {
        if (viewModel.selectedItem !== undefined)
            shownItem = viewModel.selectedItem;
        if (viewModel.selectedCollection !== undefined)
            shownCollection = viewModel.selectedCollection;
        if (viewModel.selectedCategory !== undefined)
            shownCategory = viewModel.selectedCategory;
    }

    // A hidden sidebar must not keep the keys: they would go on into its search field.
    onSidebarVisibleChanged: {
        if (sidebarVisible)
            return;
        for (let item = Window.activeFocusItem; item; item = item.parent) {
            if (item === sidebarView) {
                root.forceActiveFocus();
                break;
            }
        }
    }
    // Typing a character while focus is on a page (not in a text field) starts a search with it.
    focus: true
    Keys.onPressed: event => {
        if (NavigationCenter.startsSearch(event.text, event.modifiers)) {
            root.focusSearch(event.text);
            event.accepted = true;
        }
    }
    Component.onCompleted: {
        updateShown();
        if (loadOnStart)
            viewModel.loadApps();
    }
    Component.onDestruction: {
        // Closing the window during the pause still counts as having seen the sheet.
        if (onboardingDelay.running)
            Preferences.hasSeenOnboarding = true;
    }

    Connections {
        target: root.viewModel

        function onSelectedItemChanged() {
            root.updateShown();
        }
        function onSelectedCollectionChanged() {
            root.updateShown();
        }
        function onSelectedCategoryChanged() {
            root.updateShown();
        }
        function onLoadFinished() {
            if (root.startupDone)
                return;
            root.startupDone = true;
            if (!Preferences.hasSeenOnboarding)
                onboardingDelay.start();
        }
    }

    // What the history keeps of the page shown: its scroll position and the card in use.
    Connections {
        target: root.scrollArea

        function onContentYChanged() {
            root.history.noteScroll(root.scrollArea.contentY);
        }
    }
    Connections {
        target: root.Window.window

        function onActiveFocusItemChanged() {
            root.history.noteFocus(root.history.cardKeyAround(root.Window.activeFocusItem, screenLoader));
        }
    }
    // "Retour" from the menu: the window in use goes back.
    Connections {
        target: NavigationCenter

        function onBackRequested() {
            if (root.Window.active || Qt.application.state !== Qt.ApplicationActive)
                root.goBack();
        }
    }
    Connections {
        target: root.history

        function onEntered(scrollY, focusKey) {
            restorer.begin(scrollY, focusKey);
        }
    }
    // Puts a page back where it was: the scroll position once the page is tall enough for it,
    // again while it still grows (grid rows take the height of the cells they build), then the
    // focus on the card, once it is built.
    Timer {
        id: restorer

        property real scrollY
        property string focusKey
        property int attempts
        property real lastHeight

        function begin(y: real, key: string) {
            scrollY = y;
            focusKey = key;
            attempts = 0;
            lastHeight = -1;
            if (attempt())
                stop();
            else
                restart();
        }
        // True when done.
        function attempt(): bool {
            const area = root.scrollArea;
            const last = ++attempts >= 60;
            if (!area)
                return last;
            const maxY = Math.max(0, area.contentHeight - area.height);
            if (maxY < scrollY && !last)
                return false;
            const settled = area.contentHeight === lastHeight;
            lastHeight = area.contentHeight;
            area.contentY = Math.min(scrollY, maxY);
            if (!settled && !last)
                return false;
            if (focusKey.length === 0)
                return true;
            const card = root.history.findCard(area, focusKey);
            if (card)
                root.history.focusCard(card);
            return !!card || last;
        }

        interval: 16
        repeat: true
        onTriggered: {
            if (attempt())
                stop();
        }
    }

    Timer {
        id: onboardingDelay

        interval: 300
        onTriggered: root.presentOnboarding()
    }

    SidebarView {
        id: sidebarView

        x: root.sidebarVisible ? 0 : -width
        height: parent.height
        visible: root.sidebarVisible
        viewModel: root.viewModel
        history: root.history
        onMenuRequested: anchor => root.menuRequested(anchor)
    }

    Item {
        id: detail

        anchors.left: root.sidebarVisible ? sidebarView.right : parent.left
        // With the sidebar hidden, a narrow rail keeps the button that brings it back.
        anchors.leftMargin: root.sidebarVisible ? 0 : 40
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        clip: true

        Loader {
            id: backgroundLoader

            anchors.fill: parent
            active: root.tinted
            sourceComponent: AnimatedBackground {
                objectName: "animatedBackground"
                tintColor: root.viewModel.backgroundTintColor
            }
        }

        Loader {
            id: screenLoader

            // The screen to show ("" while the page waits for the shell), and the one loaded.
            readonly property string wanted: root.pageDeferred ? "" : root.screen
            property string shown: ""

            // Each screen's file is read the first time it is shown: the window's first frame
            // loads none of them. Values given here are the first ones; the bindings below keep
            // them current.
            function show() {
                shown = "";
                switch (wanted) {
                case "":
                    setSource("");
                    break;
                case "item":
                    setSource("AppDetailView.qml", {
                            "viewModel": root.viewModel,
                            "history": root.history,
                            "item": root.viewModel.selectedItem ?? root.shownItem
                        });
                    break;
                case "collection":
                    setSource("SmartCollectionDetailView.qml", {
                            "viewModel": root.viewModel,
                            "collection": root.viewModel.selectedCollection ?? root.shownCollection
                        });
                    break;
                case "category":
                    setSource("CategoryDetailView.qml", {
                            "viewModel": root.viewModel,
                            "category": root.viewModel.selectedCategory ?? root.shownCategory,
                            "minimumColumnWidth": 230,
                            "columnSpacing": 14
                        });
                    break;
                case "favorites":
                    setSource("FavoritesView.qml", {
                            "viewModel": root.viewModel,
                            "minimumColumnWidth": 220,
                            "columnSpacing": 14
                        });
                    break;
                default:
                    setSource("HomeView.qml", {
                            "viewModel": root.viewModel,
                            "stagedStart": root.stagesHome
                        });
                }
                shown = status === Loader.Ready ? wanted : "";
            }

            anchors.fill: parent
            // No cached layer here: under the software renderer a layer missed pages and results
            // replacing each other and kept showing the old ones.
            onWantedChanged: show()
            Component.onCompleted: show()
            onLoaded: {
                if (root.screen === "item" || root.screen === "collection")
                    fadeIn.restart();
                else
                    item.opacity = 1;
            }

            NumberAnimation {
                id: fadeIn

                target: screenLoader.item
                property: "opacity"
                from: 0
                to: 1
                duration: 250
                easing.type: Easing.InOutQuad
            }
        }
        Binding {
            target: screenLoader.shown === "item" ? screenLoader.item : null
            property: "item"
            restoreMode: Binding.RestoreNone
            value: root.viewModel.selectedItem ?? root.shownItem
        }
        Binding {
            target: screenLoader.shown === "collection" ? screenLoader.item : null
            property: "collection"
            restoreMode: Binding.RestoreNone
            value: root.viewModel.selectedCollection ?? root.shownCollection
        }
        Binding {
            target: screenLoader.shown === "category" ? screenLoader.item : null
            property: "category"
            restoreMode: Binding.RestoreNone
            value: root.viewModel.selectedCategory ?? root.shownCategory
        }
        Connections {
            target: screenLoader.shown === "home" ? screenLoader.item : null

            function onBelowFoldMadeChanged() {
                root.stagesHome = false;
            }
        }
    }

    // With the sidebar hidden, this brings it back (the command's shortcut is not the only way).
    IconButton {
        objectName: "showSidebar"
        x: 20 - width / 2
        y: 12
        visible: !root.sidebarVisible
        symbol: "sidebar.left"
        symbolSize: 16
        text: qsTr("Afficher la barre latérale")
        onClicked: root.sidebarVisible = true
    }

    // Copies confirmed, and what could not be opened, mailed, copied or stored.
    DesktopNotice {
        id: notice

        objectName: "windowNotice"
        z: 1
        anchors.horizontalCenter: detail.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
    }

    Popup {
        id: onboardingSheet

        parent: T.Overlay.overlay
        anchors.centerIn: parent
        width: 420
        height: 480
        modal: true
        focus: true
        closePolicy: Popup.NoAutoClose
        visible: root.showOnboarding
        padding: 0
        T.Overlay.modal: Rectangle {
            color: Qt.rgba(0, 0, 0, 0.25)
        }
        background: GlassCard {
            cornerRadius: 12
        }
        contentItem: Loader {
            active: onboardingSheet.visible
            sourceComponent: OnboardingView {
                viewModel: root.viewModel
                onFinished: root.showOnboarding = false
            }
        }
    }
}
