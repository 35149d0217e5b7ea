import QtQuick
import QtQuick.Controls.Basic
import OlvaneApps

// The first-run sheet. Emits finished() when the user is done.
Item {
    id: onboarding

    required property PortfolioViewModel viewModel

    signal finished

    implicitWidth: 420
    implicitHeight: 480

    PlaceholderView {
        anchors.fill: parent
        symbol: "sparkle"
        title: qsTr("Bienvenue")
    }
    GlassButton {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        text: qsTr("Commencer")
        onClicked: onboarding.finished()
    }
}
