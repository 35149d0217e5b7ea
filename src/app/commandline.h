#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the user asked for on the command line.
struct CommandLine {
    enum class Mode { window, selfTest, check, help, version, usageError };

    Mode mode = Mode::window;
    bool demo = false;
    std::optional<QString> portfolioURL; // from --portfolio-url, else $OLVANE_PORTFOLIO_URL
    bool json = false;
    std::optional<QString> search; // check only: also print this search's results
    QStringList requests;          // window only: addresses handed over ("olvaneapps://new")
    QString error;                 // with usageError
};

// arguments[0] is the program name. The environment's portfolio address is passed in so that
// parsing stays a pure function.
CommandLine parseCommandLine(const QStringList& arguments,
                             const QString& environmentPortfolioURL = QString());

QString usageText();
