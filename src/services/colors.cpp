/*
 * Turns names, hexadecimal text and arbitrary strings into colours, and measures and adjusts
 * colours so that text stays readable. One constant table serves the look-ups by name and supplies
 * eleven of the twelve palette colours, from which a hash of the text picks. The readability half
 * builds up in layers: channels are made linear, weighted into a luminance and compared as a
 * contrast ratio, which then steers a search over lightness. No function depends on an earlier
 * call.
 */
#include "colors.h"

#include <algorithm>
#include <cmath>

namespace {

struct Rgb {
    int r, g, b;
};

struct NamedEntry {
    const char* name;
    Rgb light;
    Rgb dark;
};

// Indexed by NamedColor.
constexpr std::array<NamedEntry, 12> kNamed{{
    {"blue", {0, 122, 255}, {10, 132, 255}},
    {"purple", {175, 82, 222}, {191, 90, 242}},
    {"pink", {255, 45, 85}, {255, 55, 95}},
    {"green", {40, 205, 65}, {50, 215, 75}},
    {"orange", {255, 149, 0}, {255, 159, 10}},
    {"teal", {89, 173, 196}, {106, 196, 220}},
    {"indigo", {88, 86, 214}, {94, 92, 230}},
    {"mint", {0, 199, 190}, {102, 212, 207}},
    {"cyan", {85, 190, 240}, {90, 205, 250}},
    {"yellow", {255, 204, 0}, {255, 214, 10}},
    {"red", {255, 59, 48}, {255, 69, 58}},
    {"brown", {162, 132, 94}, {172, 142, 104}},
}};

// Truncates rather than rounds: the sky blue's 0.65 scales to 165.75 and gives 165, so toHex()
// writes that colour as 59A5F2, not 59A6F2.
int componentByte(float component)
{
    // The epsilon absorbs float noise (10/255 read back as 9.99999) before truncating.
    const double scaled = std::floor(double(component) * 255.0 + 1e-4);
    return int(std::clamp(scaled, 0.0, 255.0));
}

} // namespace

QColor namedColor(NamedColor color, ColorScheme scheme)
{
    // The enum value is the index, unchecked, so the table and NamedColor must keep the same order
    // and length.
    const NamedEntry& entry = kNamed[size_t(color)];
    const Rgb& rgb = scheme == ColorScheme::light ? entry.light : entry.dark;
    return QColor(rgb.r, rgb.g, rgb.b);
}

std::optional<NamedColor> namedColorFromName(QStringView name)
{
    for (size_t i = 0; i < kNamed.size(); ++i) {
        // An exact match, case included: "Blue" finds nothing.
        if (name == QLatin1StringView(kNamed[i].name))
            return NamedColor(i);
    }
    return std::nullopt;
}

QColor skyBlue()
{
    return QColor::fromRgbF(0.35f, 0.65f, 0.95f);
}

std::optional<QColor> colorFromHex(QStringView text)
{
    QString digits = text.trimmed().toString();
    digits.remove(QLatin1Char('#'));
    // A sign counts among the six characters: "+12345" passes and is read as 0x012345, that is (1,
    // 35, 69).
    if (digits.size() != 6)
        return std::nullopt;
    // Like the platform's scanner, a leading '+' is accepted as a sign.
    QStringView number(digits);
    if (number.startsWith(QLatin1Char('+')))
        number = number.mid(1);
    if (number.isEmpty())
        return std::nullopt;
    const auto isHexDigit = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
    };
    // Checked before the conversion because toUInt() in base 16 also takes a 0x prefix, which
    // would let "0x12AB" through as a colour.
    if (!std::all_of(number.begin(), number.end(), isHexDigit))
        return std::nullopt;
    bool ok = false;
    const uint value = number.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return QColor(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
}

QString toHex(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return QStringLiteral("%1%2%3")
        .arg(componentByte(rgb.redF()), 2, 16, QLatin1Char('0'))
        .arg(componentByte(rgb.greenF()), 2, 16, QLatin1Char('0'))
        .arg(componentByte(rgb.blueF()), 2, 16, QLatin1Char('0'))
        .toUpper();
}

const std::array<QColor, 12>& derivedPalette()
{
    // The order matters: derivedColor() indexes this array by hash, so moving an entry recolours
    // the apps that map to it. It differs from the order of NamedColor. The static is initialised
    // once even when the preloading thread and the main thread both ask first.
    static const std::array<QColor, 12> palette{
        skyBlue(),
        namedColor(NamedColor::purple),
        namedColor(NamedColor::pink),
        namedColor(NamedColor::orange),
        namedColor(NamedColor::green),
        namedColor(NamedColor::teal),
        namedColor(NamedColor::indigo),
        namedColor(NamedColor::mint),
        namedColor(NamedColor::cyan),
        namedColor(NamedColor::yellow),
        namedColor(NamedColor::red),
        namedColor(NamedColor::brown),
    };
    return palette;
}

QColor derivedColor(QStringView text)
{
    quint64 hash = 14695981039346656037ULL;
    for (const char byte : text.toUtf8()) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would flip the upper bits of the hash. For "a" the hash is 0xAF63DC4C8601EC8C, whose
        // remainder by 12 is 4: green.
        hash ^= quint8(byte);
        hash *= 1099511628211ULL;
    }
    return derivedPalette()[hash % 12];
}

namespace {

double linearComponent(double component)
{
    return component <= 0.04045 ? component / 12.92 : std::pow((component + 0.055) / 1.055, 2.4);
}

// Black and white give the same ratio over a surface of this luminance.
constexpr double kMidLuminance = 0.179;

} // namespace

double relativeLuminance(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * linearComponent(rgb.redF()) + 0.7152 * linearComponent(rgb.greenF()) +
           0.0722 * linearComponent(rgb.blueF());
}

QColor composite(const QColor& top, const QColor& under)
{
    const QColor a = top.toRgb();
    const QColor b = under.toRgb();
    const float alpha = a.alphaF() + b.alphaF() * (1 - a.alphaF());
    // Both colours are fully transparent here, and mix() would divide by zero.
    if (alpha <= 0)
        return QColor(Qt::transparent);
    const auto mix = [&](float x, float y) {
        // QColor holds channels not multiplied by alpha, hence the division. Half-transparent
        // black over opaque white: alpha is 0.5 + 1 * 0.5 = 1, each channel (0 * 0.5 + 1 * 0.5) /
        // 1 = 0.5.
        return (x * a.alphaF() + y * b.alphaF() * (1 - a.alphaF())) / alpha;
    };
    return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()),
                            mix(a.blueF(), b.blueF()), alpha);
}

double contrastRatio(const QColor& foreground, const QColor& background)
{
    QColor surface = background.toRgb();
    surface.setAlphaF(1);
    const double front = relativeLuminance(composite(foreground, surface));
    const double back = relativeLuminance(surface);
    // Larger over smaller, so swapping two opaque colours changes nothing; black on white gives
    // 1.05 / 0.05 = 21.
    return (std::max(front, back) + 0.05) / (std::min(front, back) + 0.05);
}

QColor readableColor(const QColor& color, const QList<QColor>& surfaces, double ratio)
{
    const auto worst = [&](const QColor& candidate) {
        double lowest = 21;
        for (const QColor& surface : surfaces)
            lowest = std::min(lowest, contrastRatio(candidate, surface));
        return lowest;
    };
    if (surfaces.isEmpty() || worst(color) >= ratio)
        return color;
    // A single surface at or above the middle luminance sends the search towards black, even when
    // the others are dark.
    const bool darkSurfaces =
        std::all_of(surfaces.begin(), surfaces.end(), [](const QColor& surface) {
            return relativeLuminance(surface) < kMidLuminance;
        });
    const QColor hsl = color.toHsl();
    const auto withLightness = [&](double lightness) {
        // A grey has no hue (-1), which fromHslF refuses.
        QColor result =
            QColor::fromHslF(std::max(hsl.hslHueF(), 0.0f), hsl.hslSaturationF(), float(lightness));
        result.setAlphaF(color.alphaF());
        // Measured as drawn: items keep their colours in eight bits a channel.
        return QColor::fromRgba(result.rgba());
    };
    // Lightness moves contrast one way only: find the least move that reaches the ratio.
    double reached = darkSurfaces ? 1.0 : 0.0;
    double start = hsl.lightnessF();
    // Each step halves the gap between a lightness that misses the ratio and the nearest one known
    // to reach it. From 0.5 on light surfaces it tries 0.25, then 0.375 if that passed or 0.125 if
    // not. When no step passes, reached keeps its end value and the result is black or white with
    // the colour's own alpha, which may still fall short of the ratio.
    for (int step = 0; step < 24; ++step) {
        const double middle = (start + reached) / 2;
        if (worst(withLightness(middle)) >= ratio)
            reached = middle;
        else
            start = middle;
    }
    return withLightness(reached);
}
