import QtQuick
import OlvaneApps

// What the author published since the last visit and the user has not opened yet: the new apps,
// then the new videos, as featured cards. Absent when nothing is new.
Column {
    id: section

    required property PortfolioViewModel viewModel

    spacing: 10
    visible: row.itemCount > 0

    HomeSectionLabel {
        objectName: "title"
        x: row.inset
        symbol: "sparkle"
        text: qsTr("Nouveautés")
    }
    FeaturedCardRow {
        id: row

        objectName: "noveltyRow"
        width: section.width
        viewModel: section.viewModel
        items: section.viewModel.newItems
    }
}
