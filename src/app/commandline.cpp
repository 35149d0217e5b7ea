/*
 * Turns the argument list into a CommandLine value and supplies the help text. Parsing makes one
 * pass from left to right to fill the result, then checks which options may go together, and last
 * falls back on the environment's portfolio address. Nothing is printed or started here: a bad
 * argument comes back as the usageError mode with a translated message, for the caller to act on.
 */
#include "commandline.h"

#include <QCoreApplication>

namespace {

// The context of this file's texts, for tr() and for lupdate alike.
struct CommandLineTexts {
    // Translations are looked up under this context name, so changing it would detach the existing
    // ones.
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

} // namespace

CommandLine parseCommandLine(const QStringList& arguments, const QString& environmentPortfolioURL)
{
    CommandLine result;
    // Returns a copy of the result, so fields filled before the error stay set beside the message.
    const auto usageError = [&result](QString message) {
        result.mode = CommandLine::Mode::usageError;
        result.error = std::move(message);
        return result;
    };

    bool sawCommand = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        // Ends the parse at once, skipping the later arguments and the checks on combinations:
        // "check --help" gives the help.
        if (arg == u"--help" || arg == u"-h") {
            result.mode = CommandLine::Mode::help;
            return result;
        }
        if (arg == u"--version" || arg == u"-v") {
            result.mode = CommandLine::Mode::version;
            return result;
        }
        if (arg == u"--demo") {
            result.demo = true;
        } else if (arg == u"--json") {
            result.json = true;
        } else if (arg == u"--portfolio-url" || arg.startsWith(u"--portfolio-url=")) {
            QString value;
            if (arg.startsWith(u"--portfolio-url=")) {
                // sizeof counts the closing null, hence the minus one: 17 - 1 skips the 16
                // characters of the prefix.
                value = arg.mid(qsizetype(sizeof("--portfolio-url=") - 1));
            } else if (i + 1 < arguments.size()) {
                // Stepping i consumes the value, so the loop does not read it as an argument, even
                // when it begins with dashes.
                value = arguments.at(++i);
            } else {
                return usageError(CommandLineTexts::tr("--portfolio-url attend une adresse."));
            }
            // Catches both "--portfolio-url=" and an empty separate argument. When the option is
            // repeated, the last address wins.
            if (value.isEmpty())
                return usageError(CommandLineTexts::tr("--portfolio-url attend une adresse."));
            result.portfolioURL = value;
        } else if (arg == u"--search") {
            if (i + 1 >= arguments.size())
                return usageError(CommandLineTexts::tr("--search attend un texte."));
            // An empty text is accepted and still counts as a search, since the optional is then
            // set.
            result.search = arguments.at(++i);
        } else if (arg == u"--self-test" && !sawCommand) {
            sawCommand = true;
            result.mode = CommandLine::Mode::selfTest;
            // Also keeps the environment's address out of a self-test, as the fallback below is
            // skipped for the demo.
            result.demo = true;
        } else if (arg.startsWith(u"olvaneapps:", Qt::CaseInsensitive) && !sawCommand) {
            result.requests.append(arg);
        } else if (arg == u"check" && !sawCommand) {
            // A second command falls through to the unknown argument error: "check check" is
            // refused.
            sawCommand = true;
            result.mode = CommandLine::Mode::check;
        } else {
            return usageError(CommandLineTexts::tr("Argument inconnu : %1").arg(arg));
        }
    }

    // Combinations are judged after the loop because options may precede the command: "--json
    // check" is valid.
    if (result.demo && result.portfolioURL)
        return usageError(CommandLineTexts::tr("--demo et --portfolio-url s'excluent."));
    if (result.mode == CommandLine::Mode::selfTest && result.portfolioURL)
        return usageError(
            CommandLineTexts::tr("--self-test emploie le portfolio de démonstration."));
    if (!result.requests.isEmpty() && result.mode != CommandLine::Mode::window)
        return usageError(
            CommandLineTexts::tr("Une adresse olvaneapps: ne s'emploie qu'avec la fenêtre."));
    if (result.json && result.mode != CommandLine::Mode::check)
        return usageError(CommandLineTexts::tr("--json ne s'emploie qu'avec check."));
    if (result.search && result.mode != CommandLine::Mode::check)
        return usageError(CommandLineTexts::tr("--search ne s'emploie qu'avec check."));
    // Comes after the checks, so an address in the environment never conflicts with --demo. If it
    // is empty too, portfolioURL stays unset.
    if (!result.demo && !result.portfolioURL && !environmentPortfolioURL.isEmpty())
        result.portfolioURL = environmentPortfolioURL;
    return result;
}

QString usageText()
{
    // The text is a single translatable string, with its columns aligned by spaces that a
    // translation must keep.
    return CommandLineTexts::tr(
        "Usage :\n"
        "  olvane-apps [--demo | --portfolio-url URL] [olvaneapps://new]\n"
        "  olvane-apps --self-test\n"
        "  olvane-apps check [--demo | --portfolio-url URL] [--search TEXTE] [--json]\n"
        "\n"
        "Présente les créations d'Olvané : apps web, apps macOS et iOS, jeux, vidéos.\n"
        "\n"
        "Commandes :\n"
        "  check                  charge le catalogue sans fenêtre et affiche ce qu'une\n"
        "                         fenêtre contiendrait (valide les flux d'un portfolio)\n"
        "\n"
        "  --self-test            ouvre chaque écran sur le portfolio de démonstration,\n"
        "                         hors écran, et échoue au moindre avertissement\n"
        "  olvaneapps://new       ouvre une nouvelle fenêtre (dans l'instance déjà lancée)\n"
        "\n"
        "Options :\n"
        "  --demo                 sert le portfolio de démonstration intégré et le charge\n"
        "  --portfolio-url URL    charge le catalogue depuis ce site (sinon\n"
        "                         $OLVANE_PORTFOLIO_URL, sinon l'adresse compilée)\n"
        "  --search TEXTE         avec check : affiche aussi les résultats de cette recherche\n"
        "  --json                 avec check : affiche l'état en JSON\n"
        "  -h, --help             affiche cette aide\n"
        "  -v, --version          affiche la version\n"
        "\n"
        "Code de sortie de check : 0 chargé, 1 échec du chargement, 2 erreur d'usage.\n");
}
