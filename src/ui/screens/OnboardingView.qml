import QtQuick
import QtQuick.Layouts
import OlvaneApps

// The first-run sheet: welcome and first name, accent colour, tour. Each choice is stored the
// moment it is made, through the window's state; leaving saves nothing more. Emits finished()
// when the user is done.
Item {
    id: onboarding

    required property PortfolioViewModel viewModel

    readonly property int totalSteps: 3
    property int step: 0
    // What the field shows and the colour shown as chosen, read from the preferences when the
    // sheet opens.
    property string name
    property string selectedTint: "sky"
    // The step icons: the default accent until a tint is stored.
    readonly property color accent: Preferences.backgroundTintName === "none" || !viewModel ? Catalog.defaultAccent : viewModel.backgroundTintColor

    readonly property alias welcomeStep: welcomeStep
    readonly property alias colorStep: colorStep
    readonly property alias tourStep: tourStep
    readonly property alias leadingButton: leadingButton
    readonly property alias trailingButton: trailingButton

    signal finished

    function advance() {
        if (step < totalSteps - 1)
            step += 1;
        else
            finished();
    }
    function goBack() {
        if (step > 0)
            step -= 1;
    }
    function setName(newName: string) {
        name = newName;
        viewModel.userName = newName;
    }
    function pickTint(tintName: string) {
        selectedTint = tintName;
        viewModel.backgroundTintName = tintName;
    }

    objectName: "onboardingView"
    implicitWidth: 420
    implicitHeight: 480
    focus: true
    Accessible.role: Accessible.Dialog
    Accessible.name: qsTr("Bienvenue sur OlvaneApps")

    function focusName() {
        if (step !== 0)
            return;
        welcomeStep.nameField.forceActiveFocus(Qt.OtherFocusReason);
        welcomeStep.nameField.selectAll();
    }

    Component.onCompleted: {
        name = Preferences.userName;
        selectedTint = SettingsSupport.onboardingTint(Preferences.backgroundTintName);
        focusName();
        // Again once the sheet holding the view has finished opening and taken the focus.
        Qt.callLater(focusName);
    }

    // Return goes on, as the sheet's default button.
    Keys.onReturnPressed: advance()
    Keys.onEnterPressed: advance()

    // Without a live blur, anything showing through the sheet would fight with its text: it is
    // drawn as one solid surface over the window it covers.
    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Theme.dark ? "#2a2a2d" : "#f5f5f7"
        border.width: 0.5
        border.color: Theme.dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.08)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillHeight: true
        }

        Item {
            id: stepHolder

            Layout.fillWidth: true
            Layout.leftMargin: 40
            Layout.rightMargin: 40
            implicitHeight: onboarding.step === 1 ? colorStep.implicitHeight : onboarding.step === 2 ? tourStep.implicitHeight : welcomeStep.implicitHeight

            OnboardingWelcomeStep {
                id: welcomeStep

                width: parent.width
                visible: onboarding.step !== 1 && onboarding.step !== 2
                accent: onboarding.accent
                name: onboarding.name
                onNameEdited: newName => onboarding.setName(newName)
            }
            OnboardingColorStep {
                id: colorStep

                width: parent.width
                visible: onboarding.step === 1
                accent: onboarding.accent
                selectedTint: onboarding.selectedTint
                onTintPicked: tintName => onboarding.pickTint(tintName)
            }
            OnboardingTourStep {
                id: tourStep

                width: parent.width
                visible: onboarding.step === 2
                accent: onboarding.accent
            }
        }

        Item {
            Layout.fillHeight: true
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 20
            spacing: 8

            OnboardingTextButton {
                id: leadingButton

                objectName: "leadingButton"
                text: onboarding.step === 0 ? qsTr("Passer") : qsTr("Précédent")
                textColor: onboarding.step === 0 ? Theme.tertiary : Theme.secondary
                onClicked: {
                    if (onboarding.step === 0)
                        onboarding.finished();
                    else
                        onboarding.goBack();
                }
            }
            Item {
                Layout.fillWidth: true
            }
            GlassButton {
                id: trailingButton

                objectName: "trailingButton"
                text: onboarding.step < onboarding.totalSteps - 1 ? qsTr("Suivant") : qsTr("Commencer")
                onClicked: onboarding.advance()
            }
        }
    }
}
