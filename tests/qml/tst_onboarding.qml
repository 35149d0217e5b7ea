import QtQuick
import QtTest
import OlvaneApps
import OlvaneTest

// The first-run sheet: what it shows, what it stores and when, and that it comes only once.
Item {
    id: host

    width: 1050
    height: 700

    Component {
        id: stateComponent

        PortfolioViewModel {
        }
    }

    Component {
        id: onboardingComponent

        OnboardingView {
            width: 420
            height: 480
        }
    }

    Component {
        id: contentComponent

        ContentView {
            anchors.fill: parent
            loadOnStart: false
        }
    }

    SignalSpy {
        id: finishedSpy

        signalName: "finished"
    }

    TestCase {
        name: "Onboarding"
        when: windowShown

        function init() {
            Seams.reset();
            finishedSpy.clear();
        }

        function makeOnboarding() {
            const state = createTemporaryObject(stateComponent, host);
            const onboarding = createTemporaryObject(onboardingComponent, host, {
                    "viewModel": state
                });
            finishedSpy.target = onboarding;
            return onboarding;
        }

        function goToStep(onboarding, step) {
            for (let i = 0; i < step; ++i)
                mouseClick(onboarding.trailingButton);
            compare(onboarding.step, step);
            // Laid out before anything on it is clicked.
            waitForRendering(onboarding);
        }

        function cell(onboarding, name) {
            return findChild(onboarding.colorStep, "tint_" + name);
        }

        function test_defaultsWithNothingStored() {
            const onboarding = makeOnboarding();
            compare(onboarding.step, 0);
            compare(onboarding.welcomeStep.nameField.text, "Olvané");
            compare(onboarding.selectedTint, "sky");
            compare(cell(onboarding, "sky").selected, true);
            verify(Qt.colorEqual(findChild(cell(onboarding, "sky"), "ring").border.color, "white"));
            verify(Qt.colorEqual(onboarding.accent, Catalog.defaultAccent), "sky blue icons");
            compare(Preferences.backgroundTintName, "none", "nothing written back");
            compare(Preferences.userName, "Olvané");
        }

        function test_storedChoicesShown() {
            Preferences.userName = "Léa";
            Preferences.backgroundTintName = "teal";
            const onboarding = makeOnboarding();
            compare(onboarding.welcomeStep.nameField.text, "Léa");
            compare(onboarding.selectedTint, "teal");
            compare(cell(onboarding, "teal").selected, true);
            compare(cell(onboarding, "sky").selected, false);
            verify(Qt.colorEqual(onboarding.accent, onboarding.viewModel.backgroundTintColor));
        }

        function test_controls_data() {
            return [{
                    "tag": "welcome",
                    "step": 0,
                    "leading": "Passer",
                    "trailing": "Suivant"
                }, {
                    "tag": "colour",
                    "step": 1,
                    "leading": "Précédent",
                    "trailing": "Suivant"
                }, {
                    "tag": "tour",
                    "step": 2,
                    "leading": "Précédent",
                    "trailing": "Commencer"
                },];
        }

        function test_controls(data) {
            const onboarding = makeOnboarding();
            goToStep(onboarding, data.step);
            compare(onboarding.leadingButton.text, data.leading);
            compare(onboarding.trailingButton.text, data.trailing);
            compare(onboarding.welcomeStep.visible, data.step === 0);
            compare(onboarding.colorStep.visible, data.step === 1);
            compare(onboarding.tourStep.visible, data.step === 2);
            compare(finishedSpy.count, 0);
        }

        function test_previousGoesBack() {
            const onboarding = makeOnboarding();
            goToStep(onboarding, 2);
            mouseClick(onboarding.leadingButton);
            compare(onboarding.step, 1);
            mouseClick(onboarding.leadingButton);
            compare(onboarding.step, 0);
            compare(onboarding.leadingButton.text, "Passer");
            compare(finishedSpy.count, 0);
        }

        function test_skipKeepsTypedName() {
            const onboarding = makeOnboarding();
            const field = onboarding.welcomeStep.nameField;
            verify(field.activeFocus, "the name field takes the keys");
            keyClick(Qt.Key_A, Qt.ControlModifier);
            for (const character of "Nora ")
                keyClick(character);
            compare(Preferences.userName, "Nora ", "stored as typed, at once");
            compare(onboarding.viewModel.userName, "Nora ");
            mouseClick(onboarding.leadingButton);
            compare(finishedSpy.count, 1);
            compare(Preferences.userName, "Nora ");
        }

        function test_returnGoesOn() {
            const onboarding = makeOnboarding();
            keyClick(Qt.Key_Return);
            compare(onboarding.step, 1);
            compare(finishedSpy.count, 0);
        }

        function test_gridWithoutNone() {
            const onboarding = makeOnboarding();
            const cells = onboarding.colorStep.cells;
            const names = [];
            for (let i = 0; i < cells.count; ++i)
                names.push(cells.itemAt(i).tint.name);
            compare(names, ["sky", "blue", "purple", "pink", "green", "orange", "teal", "indigo"]);
            compare(cell(onboarding, "none"), null);
        }

        function test_tapMovesRing() {
            const onboarding = makeOnboarding();
            goToStep(onboarding, 1);
            const purple = cell(onboarding, "purple");
            const sky = cell(onboarding, "sky");
            mouseClick(purple);
            compare(Preferences.backgroundTintName, "purple", "stored at once");
            compare(onboarding.viewModel.backgroundTintName, "purple");
            compare(purple.selected, true);
            compare(sky.selected, false);
            verify(Qt.colorEqual(findChild(purple, "ring").border.color, "white"));
            verify(Qt.colorEqual(findChild(sky, "ring").border.color, "transparent"));
            verify(Qt.colorEqual(onboarding.accent, purple.tint.color), "the icons take the colour");
        }

        function test_gridFromTheKeyboard() {
            const onboarding = makeOnboarding();
            goToStep(onboarding, 1);
            cell(onboarding, "sky").forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Right);
            keyClick(Qt.Key_Right);
            verify(cell(onboarding, "purple").activeFocus);
            keyClick(Qt.Key_Space);
            compare(Preferences.backgroundTintName, "purple");
        }

        function test_tour() {
            const onboarding = makeOnboarding();
            goToStep(onboarding, 2);
            const features = onboarding.tourStep.features;
            const titles = [];
            for (let i = 0; i < features.count; ++i)
                titles.push(features.itemAt(i).title);
            compare(titles, ["Explorez", "Favoris", "Recherche", "Récemments"]);
        }

        function test_startClosesWithoutStoring() {
            const onboarding = makeOnboarding();
            goToStep(onboarding, 2);
            mouseClick(onboarding.trailingButton);
            compare(finishedSpy.count, 1);
            compare(Preferences.backgroundTintName, "none");
            compare(Preferences.userName, "Olvané");
        }

        // A first launch shows the sheet once; the next launch shows none.
        function test_onceOnFirstRun() {
            const first = contentComponent.createObject(host);
            first.viewModel.portfolioBaseURL = Seams.deadPortfolio();
            first.viewModel.loadApps();
            tryCompare(first, "showOnboarding", true, 10000);
            compare(Preferences.hasSeenOnboarding, true, "seen while the sheet is open");
            const sheet = findChild(host.Window.contentItem, "onboardingView");
            verify(sheet !== null, "the sheet shows the onboarding");
            tryCompare(sheet, "visible", true);
            for (let i = 0; i < 3; ++i)
                mouseClick(sheet.trailingButton);
            compare(first.showOnboarding, false, "Commencer closes it");
            first.destroy();
            const next = createTemporaryObject(contentComponent, host);
            next.viewModel.portfolioBaseURL = Seams.deadPortfolio();
            next.viewModel.loadApps();
            tryCompare(next.viewModel, "isLoading", false, 10000);
            wait(500);
            compare(next.showOnboarding, false);
        }
    }
}
