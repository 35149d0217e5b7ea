import QtQuick
import QtQuick.Layouts
import OlvaneApps

// An app's page: "Retour", the hero, then the panels it has something for (slogans, highlights,
// motivation, description always, screenshots, suggestions).
ColumnLayout {
    id: content

    required property PortfolioViewModel viewModel
    required property appItem app
    readonly property alias facts: facts
    readonly property alias hero: hero
    readonly property alias gallery: gallery
    readonly property alias suggestions: suggestionStrip

    // Whether there is a page to go back to ("Retour" is dimmed otherwise).
    property bool canGoBack: true

    signal backRequested

    spacing: 24

    AppFacts {
        id: facts

        viewModel: content.viewModel
        app: content.app
        suggestionLimit: 8
    }

    BackButton {
        objectName: "backButton"
        enabled: content.canGoBack
        onClicked: content.backRequested()
    }
    DetailHero {
        id: hero

        objectName: "hero"
        Layout.fillWidth: true
        viewModel: content.viewModel
        app: content.app
        facts: facts
    }
    DetailPanel {
        objectName: "slogans"
        Layout.fillWidth: true
        visible: content.app.slogans.length > 0
        title: qsTr("Slogans")

        ListView {
            Layout.fillWidth: true
            implicitHeight: 26
            orientation: ListView.Horizontal
            spacing: 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: content.app.slogans

            delegate: Rectangle {
                required property string modelData

                width: sloganText.implicitWidth + 28
                height: sloganText.implicitHeight + 12
                radius: height / 2
                color: Theme.withAlpha(Theme.quaternary, 0.4)

                Text {
                    id: sloganText

                    anchors.centerIn: parent
                    text: parent.modelData
                    font: Theme.subheadline
                    color: Theme.secondary
                }
            }
        }
    }
    DetailPanel {
        objectName: "highlights"
        Layout.fillWidth: true
        visible: content.app.highlights.length > 0
        title: qsTr("Points forts")
        spacing: 6

        Repeater {
            model: content.app.highlights

            // Symbol and text placed by hand: in a row layout, the symbol of a wrapping text
            // stays where the text's first height put it.
            Item {
                id: highlight

                required property string modelData

                Layout.fillWidth: true
                implicitHeight: Math.max(check.implicitHeight, highlightText.implicitHeight)

                Symbol {
                    id: check

                    anchors.verticalCenter: parent.verticalCenter
                    name: "checkmark.circle.fill"
                    size: Theme.subheadline.pixelSize
                    color: Catalog.namedColor("green", Theme.dark)
                }
                Text {
                    id: highlightText

                    x: check.implicitWidth + 8
                    width: highlight.width - x
                    anchors.verticalCenter: parent.verticalCenter
                    text: highlight.modelData
                    font: Theme.subheadline
                    color: Theme.primary
                    wrapMode: Text.Wrap
                }
            }
        }
    }
    DetailPanel {
        objectName: "motivation"
        Layout.fillWidth: true
        visible: content.app.motivation.length > 0
        title: qsTr("Pourquoi ?")
        spacing: 6

        Repeater {
            model: content.app.motivation

            Item {
                id: sentence

                required property string modelData

                Layout.fillWidth: true
                implicitHeight: Math.max(quote.implicitHeight, sentenceText.implicitHeight)

                Symbol {
                    id: quote

                    anchors.verticalCenter: parent.verticalCenter
                    name: "quote.opening"
                    size: Theme.caption.pixelSize
                    color: Theme.secondary
                }
                Text {
                    id: sentenceText

                    x: quote.implicitWidth + 8
                    width: sentence.width - x
                    anchors.verticalCenter: parent.verticalCenter
                    text: sentence.modelData
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.subheadline.pixelSize
                    font.italic: true
                    color: Theme.secondary
                    wrapMode: Text.Wrap
                }
            }
        }
    }
    DescriptionPanel {
        objectName: "description"
        Layout.fillWidth: true
        text: content.app.description
    }
    DetailPanel {
        objectName: "screenshots"
        Layout.fillWidth: true
        visible: content.app.images.length > 0
        title: qsTr("Captures d'écran")
        spacing: 10

        HorizontalStrip {
            id: gallery

            objectName: "gallery"
            Layout.fillWidth: true
            implicitHeight: 168
            leftMargin: 4
            rightMargin: 4
            model: content.app.images
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Captures d'écran")
            onActivated: index => {
                viewer.fromKeyboard = true;
                viewer.show(index);
            }

            delegate: Item {
                id: slot

                required property int index
                required property string modelData

                width: 240
                height: 168

                ScreenshotTile {
                    anchors.centerIn: parent
                    address: slot.modelData
                    current: slot.ListView.isCurrentItem && gallery.activeFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Capture %1 sur %2").arg(slot.index + 1).arg(gallery.count)
                    onClicked: {
                        gallery.currentIndex = slot.index;
                        viewer.fromKeyboard = false;
                        viewer.show(slot.index);
                    }
                }
            }
        }
    }
    DetailPanel {
        objectName: "suggestions"
        Layout.fillWidth: true
        visible: facts.suggestions.length > 0
        title: qsTr("Suggestions")
        spacing: 10

        HorizontalStrip {
            id: suggestionStrip

            objectName: "suggestionStrip"
            Layout.fillWidth: true
            implicitHeight: 60
            leftMargin: 4
            rightMargin: 4
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Suggestions")
            model: AppListModel {
                apps: facts.suggestions
            }
            onActivated: index => {
                const slot = itemAtIndex(index);
                if (slot)
                    content.viewModel.selectAndOpen(slot.app);
            }

            delegate: Item {
                id: suggestion

                required property int index
                required property var app

                width: 180
                height: 60

                SuggestionCard {
                    anchors.centerIn: parent
                    app: suggestion.app
                    current: suggestion.ListView.isCurrentItem && suggestionStrip.activeFocus
                    onClicked: content.viewModel.selectAndOpen(suggestion.app)
                }
            }
        }
    }

    ScreenshotViewer {
        id: viewer

        objectName: "viewer"
        images: content.app.images
        // Back on the gallery, at the screenshot seen last; the keyboard focus goes there too
        // (the gallery is on screen, so the page stays where it was), never back to whatever
        // had it before, which the page would scroll to.
        onClosed: {
            gallery.currentIndex = viewer.index;
            gallery.forceActiveFocus(viewer.fromKeyboard ? Qt.TabFocusReason : Qt.PopupFocusReason);
        }
    }
}
