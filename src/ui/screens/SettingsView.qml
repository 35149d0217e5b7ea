import QtQuick
import QtQuick.Layouts
import OlvaneApps

// The settings: four tabs over the preferences every window reads, so a change shows everywhere
// at once. Nothing is saved separately.
Item {
    id: settings

    property int currentIndex: 0
    readonly property var tabs: [{
            "title": qsTr("Général"),
            "symbol": "person"
        }, {
            "title": qsTr("Apparence"),
            "symbol": "paintbrush"
        }, {
            "title": qsTr("Notifications"),
            "symbol": "bell"
        }, {
            "title": qsTr("À propos"),
            "symbol": "info.circle"
        }]
    readonly property string currentTitle: tabs[currentIndex].title
    readonly property alias general: generalTab
    readonly property alias appearance: appearanceTab
    readonly property alias notifications: notificationsTab
    readonly property alias about: aboutTab

    // "Fermer" was pressed: the window holding the view closes.
    signal closeRequested

    function selectTab(index: int) {
        currentIndex = (index + tabs.length) % tabs.length;
    }

    implicitWidth: 500
    implicitHeight: 380

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Row {
            id: tabBar

            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 6
            Layout.bottomMargin: 6
            spacing: 4

            Repeater {
                id: tabRepeater

                model: settings.tabs

                SettingsTabButton {
                    required property int index
                    required property var modelData

                    objectName: "tab" + index
                    text: modelData.title
                    symbol: modelData.symbol
                    current: settings.currentIndex === index
                    onClicked: settings.currentIndex = index
                    // Arrows move between tabs, as in a segmented control.
                    Keys.onLeftPressed: {
                        settings.selectTab(settings.currentIndex - 1);
                        tabRepeater.itemAt(settings.currentIndex).forceActiveFocus(Qt.TabFocusReason);
                    }
                    Keys.onRightPressed: {
                        settings.selectTab(settings.currentIndex + 1);
                        tabRepeater.itemAt(settings.currentIndex).forceActiveFocus(Qt.TabFocusReason);
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Theme.separator
        }

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: settings.currentIndex

            SettingsGeneralTab {
                id: generalTab
            }
            SettingsAppearanceTab {
                id: appearanceTab
            }
            SettingsNotificationsTab {
                id: notificationsTab
            }
            SettingsAboutTab {
                id: aboutTab

                onCloseRequested: settings.closeRequested()
            }
        }
    }
}
