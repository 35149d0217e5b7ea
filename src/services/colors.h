#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <array>
#include <optional>

// The platform's named colours, as the design was drawn with them.
enum class NamedColor {
    blue,
    purple,
    pink,
    green,
    orange,
    teal,
    indigo,
    mint,
    cyan,
    yellow,
    red,
    brown
};

enum class ColorScheme { light, dark };

QColor namedColor(NamedColor color, ColorScheme scheme = ColorScheme::light);
// "blue", "purple"...; none for any other text.
std::optional<NamedColor> namedColorFromName(QStringView name);

// sRGB (0.35, 0.65, 0.95): the default accent and the first derived colour.
QColor skyBlue();

// Six hexadecimal digits RRGGBB, surrounding white space and any '#' ignored; none otherwise.
std::optional<QColor> colorFromHex(QStringView text);
// RRGGBB in upper case; each component times 255, clamped, truncated toward zero.
QString toHex(const QColor& color);

// The twelve colours any text can map to.
const std::array<QColor, 12>& derivedPalette();
// One colour of the derived palette, the same for the same text in every run (FNV-1a 64 over
// the UTF-8 bytes), so an app keeps its colour from one launch to the next.
QColor derivedColor(QStringView text);

// Readable text (WCAG 2.x). Colours are sRGB; a translucent colour is drawn over what lies under
// it before it is measured, as the screen shows it.

// Relative luminance of the colour, its alpha ignored: 0 for black, 1 for white.
double relativeLuminance(const QColor& color);
// `top` drawn over `under` (source over); opaque when `under` is.
QColor composite(const QColor& top, const QColor& under);
// The contrast ratio, 1 to 21, of `foreground` drawn over the opaque `background`.
double contrastRatio(const QColor& foreground, const QColor& background);
// The colour with its hue and saturation, made just dark enough (on light surfaces) or light
// enough (on dark ones) to reach `ratio` over every surface; unchanged when it already does.
QColor readableColor(const QColor& color, const QList<QColor>& surfaces, double ratio);
