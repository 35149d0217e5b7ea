#pragma once

#include <QString>

// Where the catalogue comes from: the portfolio site's base address (no trailing slash).
// Chosen once at start (command line, environment, compiled default) and read by each new window.
QString portfolioBaseURL();
void setPortfolioBaseURL(const QString& baseURL);

// The four feed documents under the base address.
namespace FeedPath {
inline constexpr char16_t webApps[] = u"/apps/apps.json";
inline constexpr char16_t installableApps[] = u"/apps/apps-installables.json";
inline constexpr char16_t games[] = u"/games/games.json";
inline constexpr char16_t videos[] = u"/videos.json";
} // namespace FeedPath

// Removes the trailing slashes a user may type, so paths append cleanly.
QString normalizedBaseURL(QString baseURL);
