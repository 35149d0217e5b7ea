import QtQuick
import OlvaneApps

// A grid of app cells that fade and grow into place one after the other, built as the page
// reaches them.
AdaptiveGrid {
    id: grid

    required property PortfolioViewModel viewModel
    property var apps: []
    // Seconds between the entrances of two neighbouring cells.
    property real entranceStep: 0.03

    signal appClicked(var app)

    model: AppListModel {
        apps: grid.apps
    }
    delegate: LazySlot {
        id: slot

        required property var app

        owner: grid
        entranceDelay: index * grid.entranceStep
        cell: CategoryCell {
            objectName: "cell"
            viewModel: grid.viewModel
            app: slot.app
            onClicked: grid.appClicked(slot.app)
        }
    }
}
