import QtQuick

// Thin areas along the window's edges and corners that resize it, since it has no frame.
Item {
    id: frame

    property int grip: 6
    readonly property bool active: Window.window !== null && Window.window.visibility === Window.Windowed

    component Edge: MouseArea {
        property int edges: 0

        enabled: frame.active
        acceptedButtons: Qt.LeftButton
        onPressed: Window.window.startSystemResize(edges)
    }

    Edge {
        edges: Qt.LeftEdge
        cursorShape: Qt.SizeHorCursor
        x: 0
        y: grip
        width: grip
        height: parent.height - 2 * grip
    }
    Edge {
        edges: Qt.RightEdge
        cursorShape: Qt.SizeHorCursor
        x: parent.width - grip
        y: grip
        width: grip
        height: parent.height - 2 * grip
    }
    Edge {
        edges: Qt.TopEdge
        cursorShape: Qt.SizeVerCursor
        x: grip
        y: 0
        width: parent.width - 2 * grip
        height: grip
    }
    Edge {
        edges: Qt.BottomEdge
        cursorShape: Qt.SizeVerCursor
        x: grip
        y: parent.height - grip
        width: parent.width - 2 * grip
        height: grip
    }
    Edge {
        edges: Qt.LeftEdge | Qt.TopEdge
        cursorShape: Qt.SizeFDiagCursor
        x: 0
        y: 0
        width: grip
        height: grip
    }
    Edge {
        edges: Qt.RightEdge | Qt.BottomEdge
        cursorShape: Qt.SizeFDiagCursor
        x: parent.width - grip
        y: parent.height - grip
        width: grip
        height: grip
    }
    Edge {
        edges: Qt.RightEdge | Qt.TopEdge
        cursorShape: Qt.SizeBDiagCursor
        x: parent.width - grip
        y: 0
        width: grip
        height: grip
    }
    Edge {
        edges: Qt.LeftEdge | Qt.BottomEdge
        cursorShape: Qt.SizeBDiagCursor
        x: 0
        y: parent.height - grip
        width: grip
        height: grip
    }
}
