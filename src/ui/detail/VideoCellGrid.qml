import QtQuick
import QtQuick.Layouts
import OlvaneApps

// A grid of video cells that fade and grow into place one after the other.
AdaptiveGrid {
    id: grid

    required property PortfolioViewModel viewModel
    property var videos: []
    // Seconds between the entrances of two neighbouring cells.
    property real entranceStep: 0.03

    signal videoClicked(var video)

    model: VideoListModel {
        videos: grid.videos
    }
    delegate: Item {
        id: slot

        required property int index
        readonly property Item focusTarget: cell
        required property var video

        Layout.preferredWidth: grid.columnWidth
        Layout.fillHeight: true
        implicitHeight: cell.implicitHeight

        AppearAnimation {
            objectName: "appear"
            target: slot
            delay: slot.index * grid.entranceStep
        }
        VideoCell {
            id: cell

            objectName: "cell"
            anchors.fill: parent
            viewModel: grid.viewModel
            video: slot.video
            focus: slot.index === grid.currentIndex
            activeFocusOnTab: focus
            onActiveFocusChanged: {
                if (activeFocus)
                    grid.cellFocused(slot.index, slot);
            }
            onClicked: grid.videoClicked(slot.video)
        }
    }
}
