/*
 * Computes top-left corners from rectangles alone, holding no state; both functions treat an empty
 * available area as no limit.
 */
#include "windowplacement.h"

#include <algorithm>

namespace WindowPlacement {

QPoint centredOn(const QRect& over, const QSize& size, const QRect& available)
{
    const QPoint centred(over.x() + (over.width() - size.width()) / 2,
                         over.y() + (over.height() - size.height()) / 2);
    if (available.isEmpty())
        return centred;
    // Right and bottom edges first, so that a window larger than the screen keeps its title on it.
    const int x =
        std::max(available.left(),
                 std::min(centred.x(), available.left() + available.width() - size.width()));
    // A window 900 high in an area 700 high from 0: min gives at most -200, then max restores 0.
    const int y =
        std::max(available.top(),
                 std::min(centred.y(), available.top() + available.height() - size.height()));
    return {x, y};
}

QPoint cascadedFrom(const QRect& previous, const QSize& size, const QRect& available)
{
    const QPoint stepped = previous.topLeft() + QPoint(cascadeStep, cascadeStep);
    const QRect next(stepped, size);
    if (available.isEmpty() || available.contains(next))
        return stepped;
    const QPoint restart = available.topLeft();
    // When the previous window already sits at the corner, restarting would cover it, so the step
    // stands even if it overhangs: (0, 0) gives (28, 28).
    return restart == previous.topLeft() ? stepped : restart;
}

} // namespace WindowPlacement
