pragma Singleton
import QtQuick
import OlvaneApps

// Text styles, hierarchical colours and surfaces, light and dark.
QtObject {
    readonly property bool dark: Appearance.dark
    readonly property string fontFamily: "Inter"

    readonly property font largeTitle: Qt.font({
            "family": fontFamily,
            "pixelSize": 26
        })
    readonly property font title: Qt.font({
            "family": fontFamily,
            "pixelSize": 22
        })
    readonly property font title2: Qt.font({
            "family": fontFamily,
            "pixelSize": 17
        })
    readonly property font title3: Qt.font({
            "family": fontFamily,
            "pixelSize": 15
        })
    readonly property font headline: Qt.font({
            "family": fontFamily,
            "pixelSize": 13,
            "weight": Font.DemiBold
        })
    readonly property font body: Qt.font({
            "family": fontFamily,
            "pixelSize": 13
        })
    readonly property font callout: Qt.font({
            "family": fontFamily,
            "pixelSize": 12
        })
    readonly property font subheadline: Qt.font({
            "family": fontFamily,
            "pixelSize": 11
        })
    readonly property font caption: Qt.font({
            "family": fontFamily,
            "pixelSize": 10
        })
    readonly property font caption2: Qt.font({
            "family": fontFamily,
            "pixelSize": 10
        })
    // The collection tags of cards.
    readonly property font tag: Qt.font({
            "family": fontFamily,
            "pixelSize": 9
        })
    // Measured once here rather than by every card.
    readonly property FontMetrics captionMetrics: FontMetrics {
        font: Theme.caption
    }
    readonly property FontMetrics tagMetrics: FontMetrics {
        font: Theme.tag
    }

    readonly property color foreground: dark ? "#ffffff" : "#000000"
    // Text colours are opaque and each one reads at 4.5:1 or more on every surface of
    // `textSurfaces` (tests/qml/tst_contrast.qml measures them): the hierarchy is carried by size
    // and weight, not by fading the text out.
    readonly property color primary: dark ? "#f5f5f7" : "#1c1c1e"
    readonly property color secondary: dark ? "#d2d2d6" : "#3c3c40"
    readonly property color tertiary: dark ? "#bababe" : "#505054"
    readonly property color quaternary: Qt.rgba(foreground.r, foreground.g, foreground.b, 0.1)
    readonly property color separator: Qt.rgba(foreground.r, foreground.g, foreground.b, dark ? 0.12 : 0.1)

    readonly property color windowBackground: dark ? "#1e1e20" : "#ececee"
    readonly property color sidebarMaterial: dark ? Qt.rgba(0.17, 0.17, 0.18, 0.72) : Qt.rgba(0.97, 0.97, 0.98, 0.62)
    readonly property color glassFill: dark ? Qt.rgba(0.2, 0.2, 0.22, 0.6) : Qt.rgba(1, 1, 1, 0.6)
    readonly property color glassStroke: dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(1, 1, 1, 0.7)
    // Menus and tooltips: glass thick enough that what passes under them never shows through.
    readonly property color menuFill: dark ? "#2b2b2e" : "#f7f7f8"
    readonly property color menuStroke: dark ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(0, 0, 0, 0.12)
    readonly property color menuSeparator: Qt.rgba(foreground.r, foreground.g, foreground.b, dark ? 0.22 : 0.18)
    // Behind a highlighted menu entry: the accent, darkened until white text reads on it.
    readonly property color selectionFill: Contrast.readable(accent, [Qt.rgba(1, 1, 1, 1)], 4.5)
    // The strongest quaternary capsule text is drawn on (a hovered tag).
    readonly property real capsuleOpacity: 0.7

    // Each circle of the animated background is drawn at this opacity; where all four overlap,
    // the tint is at its strongest.
    readonly property real tintOpacity: 0.07
    readonly property real tintPeak: 1 - Math.pow(1 - tintOpacity, 4)
    // Every surface text is drawn on: the window under each tint at its strongest (and under
    // none), the glass plates and their capsules over it, the sidebar and the menus.
    readonly property var backgroundSurfaces: Contrast.tinted(windowBackground, tintPeak)
    readonly property var glassSurfaces: backgroundSurfaces.map(surface => Contrast.over(glassFill, surface))
    readonly property var capsuleSurfaces: glassSurfaces.map(surface => Contrast.over(withAlpha(quaternary, capsuleOpacity), surface))
    readonly property var textSurfaces: backgroundSurfaces.concat(glassSurfaces, capsuleSurfaces, [Contrast.over(sidebarMaterial, windowBackground), menuFill])

    // The accent of every window; follows the tint preference.
    readonly property color accent: Catalog.accentTint

    // A coloured label's colour, darkened (light) or lightened (dark) in its own hue until it
    // reads at 4.5:1 on every text surface.
    function readable(c: color): color {
        return Contrast.readable(c, textSurfaces, 4.5);
    }

    function withAlpha(c: color, alpha: real): color {
        return Qt.rgba(c.r, c.g, c.b, c.a * alpha);
    }
}
