/*
 * Computes the pages' grid columns, margins, keyboard moves and scroll positions, and picks the
 * address and date text shown for an app. The functions share no state, so they can be called in
 * any order. Sizes that cannot be laid out fall back to plain results, such as one column or no
 * width.
 */
#include "details.h"

#include "text/localeformat.h"
#include "ui/cards/cardrules.h"

#include <algorithm>
#include <cmath>

int Details::columnCount(qreal width, qreal minimumWidth, qreal spacing)
{
    // Written as a negated comparison so that NaN, which compares false, is caught as well.
    if (!(width > 0) || !(minimumWidth > 0) || !std::isfinite(width))
        return 1;
    // Every column but the first needs the spacing before it as well as its minimum width.
    const qreal gap = std::max<qreal>(spacing, 0);
    // For 230 and 14, a width of 474 gives 488 / 244 = 2, and 473 falls just short and gives 1.
    const qreal fitting = std::floor((width + gap) / (minimumWidth + gap));
    // The bound keeps the conversion to int in range when the minimum width is tiny.
    return fitting < 1 ? 1 : int(std::min<qreal>(fitting, 1000));
}

qreal Details::columnWidth(qreal width, int columns, qreal spacing)
{
    const int n = std::max(1, columns);
    // Three columns in 718 with a spacing of 14 share 690, so 230 each.
    return std::max<qreal>(0, (width - spacing * (n - 1)) / n);
}

qreal Details::contentWidth(qreal available, qreal cap)
{
    if (!(available > 0))
        return 0;
    // A cap that is no number (or none) leaves the room whole.
    const qreal limit = cap > 0 ? cap : qInf();
    // Infinite room gives the cap, or 0 when the cap is not finite either.
    return std::isfinite(available) ? std::min(available, limit)
                                    : (std::isfinite(limit) ? limit : 0);
}

qreal Details::contentMargin(qreal width, qreal cap, qreal padding)
{
    const qreal side = padding > 0 ? padding : 0;
    if (!std::isfinite(width) || !(width > 2 * side))
        return side;
    // With a cap of 1300 and a padding of 20, a width of 1500 gives (1500 - 1300) / 2 = 100, and a
    // width of 1000 gives 20.
    return std::max(side, (width - contentWidth(width - 2 * side, cap)) / 2);
}

int Details::neighbourCell(int from, int key, int count, int columns)
{
    const int last = count - 1;
    const int n = std::max(1, columns);
    // An empty grid has last at -1, so it refuses every cell.
    if (from < 0 || from > last)
        return -1;
    switch (key) {
    case Qt::Key_Left:
        return from > 0 ? from - 1 : -1;
    case Qt::Key_Right:
        return from < last ? from + 1 : -1;
    case Qt::Key_Up:
        return from - n >= 0 ? from - n : -1;
    case Qt::Key_Down:
        if (from + n <= last)
            return from + n;
        // Eight cells in three columns: Down from 5 finds no cell 8, but row 1 is above row 2, so
        // it goes to 7. From 7 it leaves the grid.
        return from / n < last / n ? last : -1;
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return last;
    default:
        return -1;
    }
}

qreal Details::revealedY(qreal contentY, qreal viewHeight, qreal contentHeight, qreal top,
                         qreal bottom, qreal lead)
{
    if (!std::isfinite(contentY) || !std::isfinite(top) || !std::isfinite(bottom) ||
        !(viewHeight > 0))
        return contentY;
    const qreal maxY = std::max<qreal>(0, contentHeight - viewHeight);
    // The header goes no higher than the page's top (NaN counts as no lead).
    const qreal ledTop = std::max<qreal>(0, top - (lead > 0 ? lead : 0));
    const qreal wantedTop = bottom - ledTop <= viewHeight ? ledTop : top;
    qreal y = contentY;
    // In a view of 500 at 0, a band from 600 to 700 scrolls to 200. One from 600 to 1300 stops at
    // 600, as going on to 800 would hide its top.
    if (wantedTop < y)
        y = wantedTop;
    else if (bottom > y + viewHeight)
        y = std::min(bottom - viewHeight, top);
    return std::clamp<qreal>(y, 0, maxY);
}

std::optional<QUrl> Details::shownAddress(const AppItem& app)
{
    if (auto url = CardRules::parsedURL(app.demoURL()))
        return url;
    return CardRules::parsedURL(app.url());
}

QString Details::shownAddressText(const QUrl& address)
{
    const QString host = address.host(QUrl::FullyEncoded);
    return host.isEmpty() ? address.toString(QUrl::FullyEncoded) : host;
}

QString Details::mediumDate(const QDateTime& instant)
{
    return instant.isValid() ? Text::mediumDate(instant) : QString();
}
