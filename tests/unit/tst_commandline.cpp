/*
 * Checks how the words on the command line, plus an address taken from the environment, become a
 * CommandLine. parse_data() lists the cases and parse() runs parseCommandLine() on each and
 * compares the result. The environment is passed in as a string, so no test has to change the real
 * one. A case that ends in a usage error is held to its mode and to having a message, nothing
 * more.
 */
#include "app/commandline.h"

#include <QTest>

using Mode = CommandLine::Mode;

class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // For rows that expect usageError, parse() stops after the mode and the message, so their
    // demo, url and json columns are not compared.
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("demo");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("json");

        // Puts the program name in front, as in a real argument list, so the rows show just what a
        // user would type.
        const auto args = [](std::initializer_list<const char*> list) {
            QStringList out{u"olvane-apps"_qs};
            for (const char* a : list)
                out << QString::fromUtf8(a);
            return out;
        };
        // Used in two columns: as the environment it means no address is set, as the url it means
        // none is expected.
        const QString none;
        QTest::newRow("nothing") << args({}) << none << int(Mode::window) << false << none << false;
        QTest::newRow("window demo")
            << args({"--demo"}) << none << int(Mode::window) << true << none << false;
        QTest::newRow("check demo json") << args({"check", "--demo", "--json"}) << none
                                         << int(Mode::check) << true << none << true;
        // Options may come before the command. This row has the same meaning as "check --json".
        QTest::newRow("options before check")
            << args({"--json", "check"}) << none << int(Mode::check) << false << none << true;
        QTest::newRow("url as two words")
            << args({"check", "--portfolio-url", "https://a.example"}) << none << int(Mode::check)
            << false << u"https://a.example"_qs << false;
        QTest::newRow("url with equals")
            << args({"--portfolio-url=https://b.example"}) << none << int(Mode::window) << false
            << u"https://b.example"_qs << false;
        QTest::newRow("environment")
            << args({"check"}) << u"https://env.example"_qs << int(Mode::check) << false
            << u"https://env.example"_qs << false;
        // With an address from both sources, the one typed on the command line is used.
        QTest::newRow("flag beats environment")
            << args({"check", "--portfolio-url", "https://flag.example"})
            << u"https://env.example"_qs << int(Mode::check) << false << u"https://flag.example"_qs
            << false;
        // The demo drops the address from the environment without complaint. Typed next to an
        // explicit --portfolio-url, as in a later row, it is a contradiction and an error.
        QTest::newRow("demo beats environment")
            << args({"check", "--demo"}) << u"https://env.example"_qs << int(Mode::check) << true
            << none << false;
        // Help wins over a command given with it, so nothing is checked.
        QTest::newRow("help") << args({"check", "--help"}) << none << int(Mode::help) << false
                              << none << false;
        QTest::newRow("version") << args({"--version"}) << none << int(Mode::version) << false
                                 << none << false;
        QTest::newRow("unknown option")
            << args({"--verbose"}) << none << int(Mode::usageError) << false << none << false;
        // The option is the last word, so there is nothing left to take as its value.
        QTest::newRow("url missing") << args({"check", "--portfolio-url"}) << none
                                     << int(Mode::usageError) << false << none << false;
        QTest::newRow("demo and url")
            << args({"check", "--demo", "--portfolio-url", "https://a.example"}) << none
            << int(Mode::usageError) << true << u"https://a.example"_qs << false;
        // --json and --search shape the output of a check, so neither is accepted for a window.
        QTest::newRow("json without check")
            << args({"--json"}) << none << int(Mode::usageError) << false << none << true;
        QTest::newRow("search without check")
            << args({"--search", "x"}) << none << int(Mode::usageError) << false << none << false;
        QTest::newRow("search text missing") << args({"check", "--search"}) << none
                                             << int(Mode::usageError) << false << none << false;
        QTest::newRow("check twice")
            << args({"check", "check"}) << none << int(Mode::usageError) << false << none << false;
        // The self-test turns the demo on by itself, so naming a site with it is refused in the
        // next row.
        QTest::newRow("self-test runs on the demo")
            << args({"--self-test"}) << none << int(Mode::selfTest) << true << none << false;
        QTest::newRow("self-test with a site")
            << args({"--self-test", "--portfolio-url", "https://example.org"}) << none
            << int(Mode::usageError) << false << none << false;
        // A word with the program's own scheme is a request to a window, not an unknown command. A
        // check has no window to pass it to, so the two together are an error.
        QTest::newRow("new window request")
            << args({"olvaneapps://new"}) << none << int(Mode::window) << false << none << false;
        QTest::newRow("request with check") << args({"check", "olvaneapps://new"}) << none
                                            << int(Mode::usageError) << false << none << false;
    }

    void requestsAreKeptInOrder()
    {
        // The second request differs in case and has a slash at the end: requests are passed on as
        // typed, not tidied up or merged.
        const CommandLine command = parseCommandLine(
            {u"olvane-apps"_qs, u"--demo"_qs, u"olvaneapps://new"_qs, u"OLVANEAPPS://new/"_qs});
        QCOMPARE(command.mode, CommandLine::Mode::window);
        QCOMPARE(command.requests, QStringList({u"olvaneapps://new"_qs, u"OLVANEAPPS://new/"_qs}));
    }

    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, environment);
        QFETCH(int, mode);
        QFETCH(bool, demo);
        QFETCH(QString, url);
        QFETCH(bool, json);

        const CommandLine command = parseCommandLine(arguments, environment);
        QCOMPARE(int(command.mode), mode);
        // An error needs a text to show to the user. The other fields carry no promise once
        // parsing has failed.
        if (command.mode == Mode::usageError) {
            QVERIFY(!command.error.isEmpty());
            return;
        }
        QCOMPARE(command.demo, demo);
        // An absent address and an empty one both compare as the empty string here.
        QCOMPARE(command.portfolioURL.value_or(QString()), url);
        QCOMPARE(command.json, json);
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
