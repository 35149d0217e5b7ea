import QtQuick
import QtQuick.Layouts
import OlvaneApps

// Last step of the first-run sheet: what the application offers.
ColumnLayout {
    id: step

    property color accent: Theme.accent
    readonly property alias features: featureRepeater

    spacing: 20

    Symbol {
        Layout.alignment: Qt.AlignHCenter
        name: "sparkle.magnifyingglass"
        size: 40
        color: step.accent
    }
    Text {
        Layout.alignment: Qt.AlignHCenter
        text: qsTr("Comment ça marche")
        font.family: Theme.title2.family
        font.pixelSize: Theme.title2.pixelSize
        font.bold: true
        color: Theme.primary
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 40
        Layout.rightMargin: 40
        spacing: 16

        Repeater {
            id: featureRepeater

            model: [{
                    "symbol": "square.grid.2x2",
                    "title": qsTr("Explorez"),
                    "detail": qsTr("Parcourez les apps par catégorie ou via les collections intelligentes.")
                }, {
                    "symbol": "star",
                    "title": qsTr("Favoris"),
                    "detail": qsTr("Ajoutez vos apps préférées pour y accéder rapidement.")
                }, {
                    "symbol": "magnifyingglass",
                    "title": qsTr("Recherche"),
                    "detail": qsTr("Cherchez une app par son nom, sa description ou ses mots-clés.")
                }, {
                    "symbol": "clock.arrow.circlepath",
                    "title": qsTr("Récemments"),
                    "detail": qsTr("Retrouvez vos dernières consultations dans la section dédiée.")
                }]

            OnboardingFeatureRow {
                required property var modelData

                Layout.fillWidth: true
                symbol: modelData.symbol
                title: modelData.title
                detail: modelData.detail
                accent: step.accent
            }
        }
    }
}
