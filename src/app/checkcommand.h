#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

class PortfolioViewModel;
class QNetworkAccessManager;
class QTextStream;

struct CheckOptions {
    bool json = false;
    std::optional<QString> search;
};

// Loads the catalogue headless and prints what a window would hold. Returns the exit status:
// 0 when the load succeeded, 1 when it failed (the state is still printed). A check is no visit:
// the user's preferences, store (favourites, launches, what is new) and kept catalogues are
// neither read nor written.
int runCheck(const CheckOptions& options, QTextStream& out, QTextStream& err);

// The state as one JSON object; keys stay stable for scripts that read them.
QJsonObject checkReport(const PortfolioViewModel& state);
// What the search finds: {"query", "apps": [slugs], "videos": [titles]}, in result order.
QJsonObject searchReport(PortfolioViewModel& state, const QString& query);
