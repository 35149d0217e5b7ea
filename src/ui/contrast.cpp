/*
 * Lets QML measure and adjust colours by passing them to the shared colour functions, without
 * state.
 */
#include "contrast.h"

#include "services/colors.h"
#include "state/tints.h"

double Contrast::ratio(const QColor& foreground, const QColor& background) const
{
    return contrastRatio(foreground, background);
}

QColor Contrast::over(const QColor& top, const QColor& under) const
{
    return composite(top, under);
}

QVariantList Contrast::tinted(const QColor& background, double strength) const
{
    QVariantList surfaces{background};
    for (const BackgroundTint& tint : backgroundTints()) {
        // setAlphaF() below replaces the tint's own alpha, so a fully transparent tint would
        // become a visible wash.
        if (tint.color.alpha() == 0)
            continue;
        QColor wash = tint.color;
        wash.setAlphaF(float(strength));
        surfaces.append(composite(wash, background));
    }
    return surfaces;
}

QColor Contrast::readable(const QColor& color, const QVariantList& surfaces, double ratio) const
{
    QList<QColor> colors;
    colors.reserve(surfaces.size());
    // QML hands the list over as variants; an entry that does not convert becomes an invalid
    // QColor.
    for (const QVariant& surface : surfaces)
        colors.append(surface.value<QColor>());
    return readableColor(color, colors, ratio);
}
