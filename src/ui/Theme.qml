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

    readonly property color foreground: dark ? "#ffffff" : "#000000"
    readonly property color primary: Qt.rgba(foreground.r, foreground.g, foreground.b, 0.85)
    readonly property color secondary: Qt.rgba(foreground.r, foreground.g, foreground.b, dark ? 0.55 : 0.5)
    readonly property color tertiary: Qt.rgba(foreground.r, foreground.g, foreground.b, dark ? 0.25 : 0.26)
    readonly property color quaternary: Qt.rgba(foreground.r, foreground.g, foreground.b, 0.1)
    readonly property color separator: Qt.rgba(foreground.r, foreground.g, foreground.b, dark ? 0.12 : 0.1)

    readonly property color windowBackground: dark ? "#1e1e20" : "#ececee"
    readonly property color sidebarMaterial: dark ? Qt.rgba(0.17, 0.17, 0.18, 0.72) : Qt.rgba(0.97, 0.97, 0.98, 0.62)
    readonly property color glassFill: dark ? Qt.rgba(0.2, 0.2, 0.22, 0.6) : Qt.rgba(1, 1, 1, 0.6)
    readonly property color glassStroke: dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(1, 1, 1, 0.7)

    // The accent of every window; follows the tint preference.
    readonly property color accent: Catalog.accentTint

    function withAlpha(c: color, alpha: real): color {
        return Qt.rgba(c.r, c.g, c.b, c.a * alpha);
    }
}
