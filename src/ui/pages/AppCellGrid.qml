import QtQuick
import OlvaneApps

// A grid of app cells that fade and grow into place one after the other, built as the page
// reaches them.
AdaptiveGrid {
    id: grid

    required property PortfolioViewModel viewModel
    // The apps, and the category they are picked from (all when undefined): see AppListModel.
    property alias apps: appModel.apps
    property alias category: appModel.category
    // Seconds between the entrances of two neighbouring cells.
    property real entranceStep: 0.03

    signal appClicked(var app)

    model: AppListModel {
        id: appModel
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
