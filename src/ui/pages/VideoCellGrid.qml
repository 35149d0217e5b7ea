import QtQuick
import OlvaneApps

// A grid of video cells that fade and grow into place one after the other, built as the page
// reaches them.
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
    delegate: LazySlot {
        id: slot

        required property var video

        owner: grid
        entranceDelay: index * grid.entranceStep
        cell: VideoCell {
            objectName: "cell"
            viewModel: grid.viewModel
            video: slot.video
            onClicked: grid.videoClicked(slot.video)
        }
    }
}
