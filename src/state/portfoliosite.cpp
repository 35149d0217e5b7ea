/*
 * Holds one process-wide base address, normalized on first use and on each later write, so readers
 * can append paths directly.
 */
#include "portfoliosite.h"

#ifndef OLVANE_DEFAULT_PORTFOLIO_URL
#define OLVANE_DEFAULT_PORTFOLIO_URL "https://olvane.fr"
#endif

namespace {

QString& baseURLStorage()
{
    static QString url = normalizedBaseURL(QStringLiteral(OLVANE_DEFAULT_PORTFOLIO_URL));
    return url;
}

} // namespace

QString portfolioBaseURL()
{
    return baseURLStorage();
}

void setPortfolioBaseURL(const QString& baseURL)
{
    baseURLStorage() = normalizedBaseURL(baseURL);
}

QString normalizedBaseURL(QString baseURL)
{
    // Repeats for several slashes: "site//" becomes "site".
    while (baseURL.endsWith(QLatin1Char('/')))
        baseURL.chop(1);
    return baseURL;
}
