#pragma once

#include <QColor>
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
