import QtQuick
import QtQuick.Layouts
import OlvaneApps

// A grid of app cells that fade and grow into place one after the other.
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
    delegate: Item {
        id: slot

        required property int index
        readonly property Item focusTarget: cell
        required property var app

        Layout.preferredWidth: grid.columnWidth
        Layout.fillHeight: true
        implicitHeight: cell.implicitHeight

        AppearAnimation {
            objectName: "appear"
            target: slot
            delay: slot.index * grid.entranceStep
        }
        CategoryCell {
            id: cell

            objectName: "cell"
            anchors.fill: parent
            viewModel: grid.viewModel
            app: slot.app
            focus: slot.index === grid.currentIndex
            activeFocusOnTab: focus
            onActiveFocusChanged: {
                if (activeFocus)
                    grid.cellFocused(slot.index, slot);
            }
            onClicked: grid.appClicked(slot.app)
        }
    }
}
