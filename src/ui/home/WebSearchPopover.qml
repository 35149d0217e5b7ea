import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OlvaneApps

// The web search popover, opened below its button: a title, a search field and "Annuler" /
// "Rechercher". Return (in the field or anywhere in it) runs the search. The text is the home
// page's, so closing without searching keeps it.
Popup {
    id: popover

    // The home page: its showWebSearch, webSearchQuery and submitWebSearch().
    required property Item home
    readonly property alias field: field
    readonly property real arrowSize: 7

    width: 280
    // Below the button, pointing at it, kept inside the window.
    y: parent ? parent.height + arrowSize + 2 : 0
    margins: 8
    padding: 12
    topPadding: 12 + arrowSize
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

    onAboutToShow: {
        const window = parent && parent.Window.window ? parent.Window.window : null;
        const center = parent ? parent.width / 2 : 0;
        let left = center - width / 2;
        if (window) {
            const origin = parent.mapToItem(null, 0, 0).x;
            left = Math.max(8 - origin, Math.min(window.width - 8 - width - origin, left));
        }
        x = left;
        arrow.x = Math.max(12, Math.min(width - 12, center - left)) - arrow.width / 2;
    }
    onOpened: field.forceActiveFocus()
    onClosed: home.showWebSearch = false

    background: Item {
        BorderImage {
            x: -shadowInset
            y: popover.arrowSize - shadowInset + 3
            width: parent.width + 2 * shadowInset
            height: parent.height - popover.arrowSize + 2 * shadowInset
            readonly property int shadowBorder: SoftShapes.shadowBorder(10, 12)
            readonly property real shadowInset: shadowBorder - SoftShapes.plateBorder(10)
            source: SoftShapes.shadow(10, 12, Qt.rgba(0, 0, 0, Theme.dark ? 0.45 : 0.18))
            border {
                left: shadowBorder
                right: shadowBorder
                top: shadowBorder
                bottom: shadowBorder
            }
        }
        Rectangle {
            id: arrow

            y: popover.arrowSize / 2 + 1
            width: popover.arrowSize * 2
            height: width
            rotation: 45
            color: plate.color
            border.width: 1
            border.color: Theme.separator
        }
        Rectangle {
            id: plate

            y: popover.arrowSize
            width: parent.width
            height: parent.height - popover.arrowSize
            radius: 10
            color: Theme.dark ? "#2b2b2e" : "#f7f7f8"
            border.width: 1
            border.color: Theme.separator
        }
        // Hides the arrow's lower half and the plate's border under it.
        Rectangle {
            x: arrow.x + 1
            y: popover.arrowSize + 1
            width: arrow.width - 2
            height: popover.arrowSize
            color: plate.color
        }
    }

    contentItem: ColumnLayout {
        spacing: 10
        Keys.onReturnPressed: popover.home.submitWebSearch()
        Keys.onEnterPressed: popover.home.submitWebSearch()

        Text {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Recherche web")
            font: Theme.headline
            color: Theme.primary
        }
        Item {
            Layout.fillWidth: true
            implicitHeight: fieldRow.implicitHeight + 20

            BorderImage {
                anchors.fill: parent
                source: SoftShapes.plate(8, Theme.withAlpha(Theme.quaternary, 0.4), "transparent")
                border {
                    left: SoftShapes.plateBorder(8)
                    right: SoftShapes.plateBorder(8)
                    top: SoftShapes.plateBorder(8)
                    bottom: SoftShapes.plateBorder(8)
                }
            }
            FocusRing {
                anchors.fill: parent
                radius: 8
                visible: field.activeFocus
            }
            RowLayout {
                id: fieldRow

                anchors.fill: parent
                anchors.margins: 10
                spacing: 8

                Symbol {
                    name: "magnifyingglass"
                    size: Theme.body.pixelSize
                    color: Theme.secondary
                }
                TextField {
                    id: field

                    objectName: "webSearchField"
                    Layout.fillWidth: true
                    padding: 0
                    background: null
                    placeholderText: qsTr("Entrez votre recherche…")
                    placeholderTextColor: Theme.tertiary
                    font: Theme.body
                    color: Theme.primary
                    selectByMouse: true
                    text: popover.home.webSearchQuery
                    Accessible.name: qsTr("Recherche web")
                    onTextEdited: popover.home.webSearchQuery = text
                    // Taken here, so that the popover's own Return does not run it twice.
                    Keys.onReturnPressed: popover.home.submitWebSearch()
                    Keys.onEnterPressed: popover.home.submitWebSearch()
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true

            PlainTextButton {
                objectName: "cancelButton"
                text: qsTr("Annuler")
                font: Theme.body
                color: Theme.secondary
                onClicked: popover.home.showWebSearch = false
            }
            Item {
                Layout.fillWidth: true
            }
            PlainTextButton {
                objectName: "searchButton"
                text: qsTr("Rechercher")
                font: Theme.body
                color: Theme.accent
                onClicked: popover.home.submitWebSearch()
            }
        }
    }
}
