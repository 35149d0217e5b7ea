/*
 * Places, sizes and blurs each circle purely from its index, the area and the phase, so a phase
 * step can be judged before drawing it.
 */
#include "backgroundcircles.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

namespace BackgroundCircles {

qreal diameter(int index, QSizeF area)
{
    return std::max<qreal>(1, std::min(area.width() * (0.25 + 0.06 * index), area.height()));
}

qreal blurRadius(int index)
{
    return 80 + 15 * index;
}

QPointF center(int index, QSizeF area, qreal phase)
{
    // Spans -0.4 to 0.8 of each side, so centres may leave the area. The path closes only after a
    // phase of 10π.
    return {area.width() * (0.2 + 0.6 * std::sin(1.7 * index + phase)),
            area.height() * (0.2 + 0.6 * std::cos(1.3 * index + 0.6 * phase))};
}

qreal edgeSlope(int index)
{
    // The blur radius is two standard deviations; a unit Gaussian peaks at 1/sqrt(2π).
    const qreal sigma = blurRadius(index) / 2;
    // Circle 0: sigma 40 gives 17.85 / 100.3, about 0.18 levels per pixel, so it must move some
    // 5.6 pixels to count.
    return 255 * drawnOpacity / (std::sqrt(2 * M_PI) * sigma);
}

bool movesVisibly(QSizeF area, qreal fromPhase, qreal toPhase)
{
    for (int i = 0; i < count; ++i) {
        const qreal moved = QLineF(center(i, area, fromPhase), center(i, area, toPhase)).length();
        if (moved * edgeSlope(i) >= 1)
            return true;
    }
    return false;
}

} // namespace BackgroundCircles
