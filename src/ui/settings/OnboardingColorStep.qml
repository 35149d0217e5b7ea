import QtQuick
import QtQuick.Layouts
import OlvaneApps

// Second step of the first-run sheet: the accent tint, picked from a grid of colours.
ColumnLayout {
    id: step

    property color accent: Theme.accent
    property string selectedTint
    readonly property alias cells: cellRepeater

    // The user tapped a colour.
    signal tintPicked(string name)

    function moveFocus(from: int, by: int) {
        const target = cellRepeater.itemAt(Math.max(0, Math.min(cellRepeater.count - 1, from + by)));
        if (target)
            target.forceActiveFocus(Qt.TabFocusReason);
    }

    spacing: 20

    Symbol {
        Layout.alignment: Qt.AlignHCenter
        name: "paintbrush"
        size: 40
        color: step.accent
    }
    Text {
        Layout.alignment: Qt.AlignHCenter
        text: qsTr("Personnalisez l'interface")
        font.family: Theme.title2.family
        font.pixelSize: Theme.title2.pixelSize
        font.bold: true
        color: Theme.primary
    }
    Text {
        Layout.fillWidth: true
        Layout.leftMargin: 40
        Layout.rightMargin: 40
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: qsTr("Choisissez une couleur d'accentuation qui habillera l'application.")
        font: Theme.body
        lineHeight: 1.1
        color: Theme.secondary
    }
    Grid {
        id: grid

        readonly property real cellMinimum: 56
        readonly property real available: step.width - 80

        Layout.leftMargin: 40
        Layout.rightMargin: 40
        Layout.fillWidth: true
        columns: Details.columnCount(available, cellMinimum, columnSpacing)
        columnSpacing: 8
        rowSpacing: 12

        Repeater {
            id: cellRepeater

            model: SettingsSupport.colorChoices

            OnboardingTintCell {
                required property int index
                required property var modelData

                objectName: "tint_" + modelData.name
                width: (grid.available - (grid.columns - 1) * grid.columnSpacing) / grid.columns
                tint: modelData
                selected: step.selectedTint === modelData.name
                onClicked: step.tintPicked(modelData.name)
                Keys.onLeftPressed: step.moveFocus(index, -1)
                Keys.onRightPressed: step.moveFocus(index, 1)
                Keys.onUpPressed: step.moveFocus(index, -grid.columns)
                Keys.onDownPressed: step.moveFocus(index, grid.columns)
            }
        }
    }
}
