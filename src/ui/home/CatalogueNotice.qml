import QtQuick
import QtQuick.Layouts
import OlvaneApps

// Shown at the top of the home page when the catalogue could not be loaded. With nothing kept from
// the site, the built-in apps below are a sample, and the notice says so in orange. With the
// site's last good catalogue still shown, it only says from when that catalogue is, quietly.
// "Réessayer" loads it again, in place: the button says "Nouvel essai…" and keeps the keyboard
// while the catalogue shown stays.
Item {
    id: notice

    required property PortfolioViewModel viewModel
    readonly property string message: viewModel.errorMessage !== undefined ? viewModel.errorMessage : ""
    readonly property bool stale: viewModel.isCatalogueStale
    readonly property string title: !stale ? qsTr("Catalogue indisponible") : viewModel.isOffline ? qsTr("Hors ligne — catalogue du %1").arg(viewModel.catalogueDateText) : qsTr("Catalogue du %1 : le site n'a pas pu être lu").arg(viewModel.catalogueDateText)
    readonly property color signColor: stale ? Theme.secondary : Catalog.namedColor("orange", Theme.dark)

    implicitHeight: row.implicitHeight + (stale ? 16 : 24)
    Accessible.role: Accessible.AlertMessage
    Accessible.name: title + ". " + message

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: notice.stale ? Theme.withAlpha(Theme.dark ? "white" : "black", Theme.dark ? 0.06 : 0.04) : Theme.withAlpha(notice.signColor, Theme.dark ? 0.14 : 0.1)
        border.width: 1
        border.color: notice.stale ? Theme.withAlpha(Theme.dark ? "white" : "black", 0.1) : Theme.withAlpha(notice.signColor, 0.3)
    }
    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: notice.stale ? 8 : 12
        anchors.leftMargin: 14
        spacing: 12

        Symbol {
            Layout.alignment: notice.stale ? Qt.AlignVCenter : Qt.AlignTop
            name: notice.stale ? (notice.viewModel.isOffline ? "wifi.slash" : "clock") : "exclamationmark.triangle"
            size: notice.stale ? Theme.headline.pixelSize : Theme.title3.pixelSize
            color: notice.signColor
        }
        Column {
            Layout.fillWidth: true
            spacing: 2

            Text {
                objectName: "noticeTitle"
                width: parent.width
                text: notice.title
                font: notice.stale ? Theme.callout : Theme.headline
                color: Theme.primary
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "errorMessage"
                width: parent.width
                text: notice.message
                font: Theme.caption
                color: Theme.secondary
                wrapMode: Text.Wrap
                maximumLineCount: notice.stale ? 1 : 3
                elide: Text.ElideRight
            }
        }
        GlassButton {
            objectName: "retryButton"
            Layout.alignment: Qt.AlignVCenter
            text: notice.viewModel.isRefreshing ? qsTr("Nouvel essai…") : qsTr("Réessayer")
            font: Theme.callout
            // Not disabled while it tries: a disabled button would lose the keyboard focus.
            onClicked: {
                if (!notice.viewModel.isRefreshing)
                    notice.viewModel.loadApps();
            }
        }
    }
}
