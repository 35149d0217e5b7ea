import QtQuick
import OlvaneApps

// A tile per category, in display order, in adaptive columns of at least 240.
Grid {
    id: grid

    required property PortfolioViewModel viewModel
    readonly property real minimumColumnWidth: 240
    readonly property real tileWidth: Details.columnWidth(width, columns, columnSpacing)

    columns: Details.columnCount(width, minimumColumnWidth, columnSpacing)
    columnSpacing: 8
    rowSpacing: 12

    Repeater {
        model: Catalog.categories

        CategoryTile {
            required property var modelData

            width: grid.tileWidth
            viewModel: grid.viewModel
            category: modelData
        }
    }
}
