import QtQuick
import QtQuick.Layouts
import OlvaneApps

// "Description" and the text, on the pages of apps and videos.
DetailPanel {
    id: panel

    property string text

    title: qsTr("Description")

    Text {
        objectName: "descriptionText"
        Layout.fillWidth: true
        text: panel.text
        font: Theme.body
        color: Theme.secondary
        wrapMode: Text.Wrap
        lineHeightMode: Text.FixedHeight
        lineHeight: Math.ceil(Theme.body.pixelSize * 1.25) + 3
        textFormat: Text.PlainText
    }
}
