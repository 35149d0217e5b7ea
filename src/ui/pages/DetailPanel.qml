import QtQuick
import QtQuick.Layouts
import OlvaneApps

// A panel of the detail page: a headline over its content, padded 16 on glass, full width.
Item {
    id: panel

    property string title
    property real spacing: 8
    default property alias content: body.data

    implicitHeight: column.implicitHeight + 32
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    GlassCard {
        anchors.fill: parent
    }
    ColumnLayout {
        id: column

        x: 16
        y: 16
        width: panel.width - 32
        spacing: panel.spacing

        Text {
            objectName: "panelTitle"
            text: panel.title
            font: Theme.headline
            color: Theme.primary
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        ColumnLayout {
            id: body

            Layout.fillWidth: true
            spacing: panel.spacing
        }
    }
}
