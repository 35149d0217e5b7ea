#include "details.h"

#include "text/localeformat.h"
#include "ui/cards/cardrules.h"

#include <algorithm>
#include <cmath>

int Details::columnCount(qreal width, qreal minimumWidth, qreal spacing)
{
    if (!(width > 0) || !(minimumWidth > 0) || !std::isfinite(width))
        return 1;
    // Every column but the first needs the spacing before it as well as its minimum width.
    const qreal gap = std::max<qreal>(spacing, 0);
    const qreal fitting = std::floor((width + gap) / (minimumWidth + gap));
    return fitting < 1 ? 1 : int(std::min<qreal>(fitting, 1000));
}

qreal Details::columnWidth(qreal width, int columns, qreal spacing)
{
    const int n = std::max(1, columns);
    return std::max<qreal>(0, (width - spacing * (n - 1)) / n);
}

qreal Details::contentWidth(qreal available, qreal cap)
{
    if (!(available > 0))
        return 0;
    // A cap that is no number (or none) leaves the room whole.
    const qreal limit = cap > 0 ? cap : qInf();
    return std::isfinite(available) ? std::min(available, limit)
                                    : (std::isfinite(limit) ? limit : 0);
}

qreal Details::contentMargin(qreal width, qreal cap, qreal padding)
{
    const qreal side = padding > 0 ? padding : 0;
    if (!std::isfinite(width) || !(width > 2 * side))
        return side;
    return std::max(side, (width - contentWidth(width - 2 * side, cap)) / 2);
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
