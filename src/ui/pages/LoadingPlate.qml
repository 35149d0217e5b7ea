import QtQuick
import OlvaneApps

// Where a picture will be: a soft plate with a spinning indicator while it loads, or a symbol
// when it could not be loaded.
ContinuousRect {
    id: plate

    property bool loading: true
    property string failedSymbol: "photo"

    ActivityIndicator {
        objectName: "spinner"
        anchors.centerIn: parent
        width: 28
        height: 28
        visible: plate.loading
        running: plate.loading && plate.visible
    }
    Symbol {
        objectName: "failed"
        anchors.centerIn: parent
        visible: !plate.loading && plate.failedSymbol.length > 0
        name: plate.failedSymbol
        size: Theme.title.pixelSize
        color: Theme.secondary
    }
}
