import QtQuick
import OlvaneApps

// The smart collections as a row of chips, in the service's order. Absent without collections.
Column {
    id: section

    required property PortfolioViewModel viewModel
    readonly property var collections: viewModel.smartCollections.collections

    spacing: 8
    visible: collections.length > 0

    Row {
        spacing: 6

        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "sparkle.magnifyingglass"
            size: Theme.caption.pixelSize
            color: Theme.tertiary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Collections")
            font: Theme.caption
            color: Theme.tertiary
        }
    }
    CardRow {
        id: chips

        width: section.width
        cardHeight: 22
        spacing: 6
        model: section.collections
        delegate: CollectionChip {
            required property var modelData
            required property int index

            y: 3
            viewModel: section.viewModel
            collection: modelData
            onActiveFocusChanged: {
                if (activeFocus)
                    chips.reveal(index);
            }
        }
    }
}
