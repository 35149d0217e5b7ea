/*
 * Parses the command line before any Qt application object exists and branches on the mode found.
 * Help, version and usage errors are answered on the spot, and the window modes go to
 * runGuiApplication with the original argc and argv. The remaining mode falls out of the switch,
 * builds its own QCoreApplication and runs the console check.
 */
#include "app/checkcommand.h"
#include "app/commandline.h"
#include "app/demoserver.h"
#include "app/guiapplication.h"
#include "app/translations.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication::setOrganizationName(u"OlvaneApps"_qs);
    QCoreApplication::setApplicationName(u"OlvaneApps"_qs);
    QCoreApplication::setApplicationVersion(QStringLiteral(OLVANE_VERSION));

    // QCoreApplication::arguments() needs an application object, so argv is decoded here by hand.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine command =
        parseCommandLine(arguments, qEnvironmentVariable("OLVANE_PORTFOLIO_URL"));

    QTextStream out(stdout);
    QTextStream err(stderr);
    switch (command.mode) {
    case CommandLine::Mode::help:
        out << usageText();
        return 0;
    case CommandLine::Mode::version:
        out << "olvane-apps " << OLVANE_VERSION << " (" << OLVANE_BUILD_NUMBER << ")\n";
        return 0;
    case CommandLine::Mode::usageError:
        err << "olvane-apps: " << command.error << "\n\n" << usageText();
        return 2;
    case CommandLine::Mode::window:
    case CommandLine::Mode::selfTest:
        return runGuiApplication(argc, argv, command);
    case CommandLine::Mode::check:
        break;
    }

    QCoreApplication app(argc, argv);
    installTranslations(app);
    DemoServer demo;
    // The demo server belongs to main's scope, so it outlives the runCheck call below.
    if (QString error; !usePortfolio(command.demo, command.portfolioURL, demo, error)) {
        err << "olvane-apps: " << error << "\n";
        return 1;
    }
    return runCheck(CheckOptions{.json = command.json, .search = command.search}, out, err);
}
