import QtQuick
import QtTest
import OlvaneApps
import OlvaneTest

// Readable text: each text style and coloured label, as the views draw it, against each surface
// it is drawn on, light and dark, under no tint and under every tint where it is strongest:
// 4.5:1 at least.
Item {
    id: host

    width: 1000
    height: 800

    Component {
        id: stateComponent

        PortfolioViewModel {
        }
    }
    Component {
        id: pageComponent

        AppDetailView {
            anchors.fill: parent
        }
    }
    Component {
        id: starComponent

        FavoriteButton {
            favorite: true
        }
    }
    Component {
        id: plainButtonComponent

        PlainTextButton {
            text: "Voir tout"
        }
    }
    Component {
        id: cardTagsComponent

        CollectionTags {
            collections: [{
                    "id": "jeux",
                    "name": "Jeux"
                }]
        }
    }

    Component {
        id: noveltyBadgeComponent

        NoveltyBadge {
        }
    }

    TestCase {
        name: "Contrast"
        when: windowShown

        // Surfaces by kind; the window, glass and capsule lists hold one surface per tint, none
        // first.
        function surfaces(kind) {
            switch (kind) {
            case "window":
                return Theme.backgroundSurfaces;
            case "glass":
                return Theme.glassSurfaces;
            case "capsule":
                return Theme.capsuleSurfaces;
            case "sidebar":
                return [Contrast.over(Theme.sidebarMaterial, Theme.windowBackground)];
            case "menu":
                return [Theme.menuFill];
            case "highlight":
                return [Theme.selectionFill];
            case "novelty badge":
                return [createTemporaryObject(noveltyBadgeComponent, host).color];
            }
            fail("no surface kind " + kind);
        }

        // A colour read from a property follows the property; this one stays.
        function copy(c) {
            return Qt.rgba(c.r, c.g, c.b, c.a);
        }

        function tintName(index) {
            return index === 0 ? "no tint" : SettingsSupport.tints[index].name;
        }

        // The colours the views draw a label in, for the scheme in force: [name, colour].
        function labelColours(label) {
            switch (label) {
            case "primary":
            case "secondary":
            case "tertiary":
                return [[label, Theme[label]]];
            case "highlighted entry":
                return [[label, Qt.rgba(1, 1, 1, 1)]];
            case "novelty badge":
                return [[label, createTemporaryObject(noveltyBadgeComponent, host).label.color]];
            case "star":
                return [[label, createTemporaryObject(starComponent, host).foreground]];
            case "card tags":
                {
                    const tags = createTemporaryObject(cardTagsComponent, host);
                    return [[label, findChild(tags, "tagLabel").color]];
                }
            case "category links":
                {
                    // "Voir tout" in each category's colour; the web takes each tint's.
                    const state = createTemporaryObject(stateComponent, host);
                    const button = createTemporaryObject(plainButtonComponent, host);
                    const colours = [];
                    for (const category of Catalog.categories) {
                        button.color = state.tintedColor(category);
                        colours.push([category.rawValue, copy(button.contentItem.color)]);
                    }
                    for (const tint of SettingsSupport.tints.slice(1)) {
                        button.color = tint.color;
                        colours.push(["tint " + tint.name, copy(button.contentItem.color)]);
                    }
                    return colours;
                }
            case "game address":
                {
                    const state = createTemporaryObject(stateComponent, host);
                    state.selectedItem = Seams.app({
                            "slug": "jeu",
                            "name": "Jeu",
                            "description": "Un jeu.",
                            "category": "Jeux Vidéo",
                            "url": "https://jeu.example.org"
                        });
                    const page = createTemporaryObject(pageComponent, host, {
                            "viewModel": state,
                            "item": state.selectedItem
                        });
                    tryVerify(() => page.content !== null);
                    const address = findChild(page, "shownAddress");
                    compare(address.text, "jeu.example.org");
                    return [[label, address.color]];
                }
            }
            fail("no label " + label);
        }

        function cleanup() {
            Seams.setColorScheme("");
        }

        function test_readable_data() {
            const rows = [];
            const table = [["primary", ["window", "glass", "capsule", "sidebar", "menu"]], ["secondary", ["window", "glass", "capsule", "sidebar", "menu"]], ["tertiary", ["window", "glass", "capsule", "sidebar", "menu"]], ["highlighted entry", ["highlight"]], ["star", ["glass"]], ["card tags", ["capsule"]], ["category links", ["window", "glass"]], ["game address", ["glass"]], ["novelty badge", ["novelty badge"]]];
            for (const [label, kinds] of table) {
                for (const kind of kinds)
                    rows.push({
                            "tag": label + " on " + kind,
                            "label": label,
                            "kind": kind
                        });
            }
            return rows;
        }

        function test_readable(data) {
            for (const scheme of ["light", "dark"]) {
                Seams.setColorScheme(scheme);
                tryCompare(Theme, "dark", scheme === "dark");
                const list = surfaces(data.kind);
                verify(list.length > 0);
                const colours = labelColours(data.label);
                verify(colours.length > 0);
                for (const [name, colour] of colours) {
                    for (let i = 0; i < list.length; ++i) {
                        const ratio = Contrast.ratio(colour, list[i]);
                        verify(ratio >= 4.5, `${name}, ${scheme}, ${list.length > 1 ? tintName(i) : data.kind}: ${ratio.toFixed(2)}:1`);
                    }
                }
            }
        }

        // The tinted surfaces are those of the animated background where its four circles
        // overlap, for each tint of the picker.
        function test_tintedSurfacesFollowTheBackground() {
            compare(SettingsSupport.tints[0].name, "none");
            compare(Theme.backgroundSurfaces.length, SettingsSupport.tints.length);
            compare(Theme.backgroundSurfaces[0], Theme.windowBackground);
            fuzzyCompare(Theme.tintPeak, 1 - Math.pow(0.93, 4), 1e-9);
        }
    }
}
