/*
 * Turns a width into a column count and column widths, and chooses the address and date text a
 * page shows.
 */
#include "detailrules.h"

#include "cardrules.h"
#include "text/localeformat.h"

#include <algorithm>
#include <cmath>

namespace Detail {

int adaptiveColumnCount(qreal width, qreal minimumWidth, qreal spacing)
{
    // Written as a negated test so that a NaN divisor is caught as well as a zero or negative one.
    if (!(minimumWidth + spacing > 0) || !std::isfinite(width))
        return 1;
    // Every column but the first needs the spacing before it as well as its minimum width.
    const qreal fitting = std::floor((width + spacing) / (minimumWidth + spacing));
    // The cap comes before the cast, since converting a double beyond int's range is undefined.
    return fitting < 1 ? 1 : int(std::min<qreal>(fitting, 1000));
}

qreal adaptiveColumnWidth(qreal width, int columns, qreal spacing)
{
    const int n = std::max(1, columns);
    // A width of 474 with 2 columns and spacing 14 gives (474 - 14) / 2 = 230.
    return std::max<qreal>(0, (width - spacing * (n - 1)) / n);
}

std::optional<QUrl> shownAddress(const AppItem& app)
{
    if (auto url = CardRules::parsedURL(app.demoURL()))
        return url;
    return CardRules::parsedURL(app.url());
}

QString shownAddressText(const QUrl& address)
{
    const QString host = address.host(QUrl::FullyEncoded);
    return host.isEmpty() ? address.toString(QUrl::FullyEncoded) : host;
}

} // namespace Detail

QString DetailRules::mediumDate(const QDateTime& instant) const
{
    return instant.isValid() ? Text::mediumDate(instant) : QString();
}
