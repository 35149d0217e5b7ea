import QtQuick
import QtQuick.Layouts
import OlvaneApps

// Shown at the top of the home page when the catalogue could not be loaded: the built-in apps
// below are then a sample, not the author's catalogue. "Réessayer" loads it again.
Item {
    id: notice

    required property PortfolioViewModel viewModel
    readonly property string message: viewModel.errorMessage !== undefined ? viewModel.errorMessage : ""

    implicitHeight: row.implicitHeight + 24
    Accessible.role: Accessible.AlertMessage
    Accessible.name: qsTr("Catalogue indisponible. %1").arg(message)

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Theme.withAlpha(Catalog.namedColor("orange", Theme.dark), Theme.dark ? 0.14 : 0.1)
        border.width: 1
        border.color: Theme.withAlpha(Catalog.namedColor("orange", Theme.dark), 0.3)
    }
    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: 12
        anchors.leftMargin: 14
        spacing: 12

        Symbol {
            Layout.alignment: Qt.AlignTop
            name: "exclamationmark.triangle"
            size: Theme.title3.pixelSize
            color: Catalog.namedColor("orange", Theme.dark)
        }
        Column {
            Layout.fillWidth: true
            spacing: 2

            Text {
                width: parent.width
                text: qsTr("Catalogue indisponible")
                font: Theme.headline
                color: Theme.primary
            }
            Text {
                objectName: "errorMessage"
                width: parent.width
                text: notice.message
                font: Theme.caption
                color: Theme.secondary
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
            }
        }
        GlassButton {
            objectName: "retryButton"
            Layout.alignment: Qt.AlignVCenter
            text: qsTr("Réessayer")
            font: Theme.callout
            onClicked: notice.viewModel.loadApps()
        }
    }
}
