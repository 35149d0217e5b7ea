import QtQuick
import OlvaneApps

// The ten most recently viewed items, newest first, as featured cards. Absent when nothing was
// viewed yet.
Column {
    id: section

    required property PortfolioViewModel viewModel

    spacing: 10
    visible: row.itemCount > 0

    HomeSectionLabel {
        objectName: "title"
        x: row.inset
        symbol: "clock.arrow.circlepath"
        text: qsTr("Récemment consultés")
    }
    FeaturedCardRow {
        id: row

        width: section.width
        viewModel: section.viewModel
        items: section.viewModel.recentItems
        limit: 10
    }
}
