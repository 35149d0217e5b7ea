import QtQuick
import QtQuick.Controls.Basic
import OlvaneApps

// The "Fond animé" pop-up button: one choice per tint, its colour in a small circle ("Aucun" has
// none). It shows and writes the stored tint name.
ComboBox {
    id: picker

    readonly property var tints: SettingsSupport.tints
    readonly property int rowHeight: 24

    implicitWidth: 170
    implicitHeight: 26
    leftPadding: 8
    rightPadding: 28
    font: Theme.body
    focusPolicy: Qt.StrongFocus
    model: tints
    textRole: "label"
    valueRole: "name"
    currentIndex: SettingsSupport.tintIndex(Preferences.backgroundTintName)
    Accessible.name: qsTr("Fond animé")
    onActivated: index => Preferences.backgroundTintName = tints[index].name

    component Choice: Row {
        id: choice

        property var tint
        property color textColor: Theme.primary

        spacing: 6

        Rectangle {
            objectName: "tintCircle"
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            radius: 6
            color: choice.tint !== undefined ? choice.tint.color : "transparent"
            border.width: 0.5
            border.color: Qt.rgba(0, 0, 0, 0.15)
            visible: choice.tint !== undefined && choice.tint.name !== "none"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: choice.tint !== undefined ? choice.tint.label : ""
            font: Theme.body
            color: choice.textColor
        }
    }

    contentItem: Item {
        Choice {
            objectName: "currentChoice"
            anchors.verticalCenter: parent.verticalCenter
            tint: picker.currentIndex >= 0 ? picker.tints[picker.currentIndex] : undefined
        }
    }

    indicator: Rectangle {
        x: picker.width - width - 3
        anchors.verticalCenter: parent.verticalCenter
        width: 18
        height: picker.height - 6
        radius: 4
        color: Theme.selectionFill

        Symbol {
            anchors.centerIn: parent
            name: "chevron.up.chevron.down"
            size: 10
            color: "white"
        }
    }

    background: Rectangle {
        radius: 6
        color: Theme.dark ? Qt.rgba(1, 1, 1, picker.down ? 0.16 : 0.1) : Qt.rgba(1, 1, 1, picker.down ? 0.7 : 0.95)
        border.width: 0.5
        border.color: Theme.dark ? Qt.rgba(1, 1, 1, 0.16) : Qt.rgba(0, 0, 0, 0.18)

        FocusRing {
            anchors.fill: parent
            anchors.margins: -3
            radius: 8
            visible: picker.visualFocus
        }
    }

    delegate: ItemDelegate {
        id: option

        required property int index
        required property var modelData
        readonly property bool lit: picker.highlightedIndex === index

        objectName: "tintChoice_" + modelData.name
        width: ListView.view ? ListView.view.width : implicitWidth
        height: picker.rowHeight
        leftPadding: 24
        rightPadding: 10
        hoverEnabled: true
        Accessible.name: modelData.label

        contentItem: Choice {
            tint: option.modelData
            textColor: option.lit ? "white" : Theme.primary
        }
        background: Item {
            Rectangle {
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 4
                radius: 4
                color: Theme.selectionFill
                visible: option.lit
            }
            Symbol {
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                name: "checkmark"
                size: 10
                color: option.lit ? "white" : Theme.primary
                visible: picker.currentIndex === option.index
            }
        }
    }

    popup: Popup {
        // Opens over the button with the current choice in place, as a desktop pop-up menu does.
        y: -topPadding - Math.max(0, picker.currentIndex) * picker.rowHeight + (picker.height - picker.rowHeight) / 2
        x: -20
        width: picker.width + 20
        implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
        topPadding: 5
        bottomPadding: 5
        leftPadding: 0
        rightPadding: 0
        margins: 6

        contentItem: ListView {
            implicitHeight: contentHeight
            clip: true
            model: picker.delegateModel
            currentIndex: picker.highlightedIndex
            boundsBehavior: Flickable.StopAtBounds
        }

        background: MenuPlate {
        }
    }
}
