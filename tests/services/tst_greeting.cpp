/*
 * Drives GreetingService with a clock and a random source under the test's control, so that each
 * greeting can be predicted. The service receives both through its Environment, reads them when
 * constructed and again at each update(), and draws twice for a greeting: first whether to use the
 * time of day or the generic list, then which phrase. Tests change the Fixture between updates and
 * look at the texts and change signals. Other tests cover placing a name inside a phrase, the
 * phrase lists, the real random source and the refresh timer.
 */
#include "services/greetingservice.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// A pinned clock and a scripted random source.
struct Fixture {
    // 14:05 falls in the afternoon, so a time-of-day draw uses the afternoon list unless a test
    // moves the clock.
    QDateTime now{QDate(2025, 12, 13), QTime(14, 5)};
    QList<quint32> draws;
    qsizetype next = 0;

    // The clock and random lambdas hold a pointer to this fixture, so later changes to now, draws
    // and next reach a service already built. The fixture must therefore outlive the service and
    // stay in place; tests declare it first.
    GreetingService::Environment environment()
    {
        return {
            .now = [this] { return now; },
            .random =
                [this](quint32 bound) {
                    // Once the script runs out, each draw is 0, so a test that does not care about
                    // the phrase can leave draws empty.
                    const quint32 value = next < draws.size() ? draws[next++] : 0;
                    return value % bound;
                },
            .shortTime = [](const QDateTime& t) { return t.toString(u"HH:mm"); },
            .mediumDate = [](const QDateTime& t) { return t.toString(u"d MMM yyyy"); },
        };
    }
};

} // namespace

class TestGreeting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void periodOfTheDay_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QStringList>("phrases");
        // The rows sit on both sides of each limit: 5:00, 12:00, 17:00 and 22:00. Night runs
        // across midnight, hence the 00:30 row.
        QTest::newRow("04:59") << 4 << 59 << GreetingService::night();
        QTest::newRow("05:00") << 5 << 0 << GreetingService::morning();
        QTest::newRow("11:59") << 11 << 59 << GreetingService::morning();
        QTest::newRow("12:00") << 12 << 0 << GreetingService::afternoon();
        QTest::newRow("16:59") << 16 << 59 << GreetingService::afternoon();
        QTest::newRow("17:00") << 17 << 0 << GreetingService::evening();
        QTest::newRow("21:59") << 21 << 59 << GreetingService::evening();
        QTest::newRow("22:00") << 22 << 0 << GreetingService::night();
        QTest::newRow("00:30") << 0 << 30 << GreetingService::night();
    }

    void periodOfTheDay()
    {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(QStringList, phrases);
        Fixture fixture;
        fixture.now = QDateTime(QDate(2025, 12, 13), QTime(hour, minute));
        // First draw: time of day (1), then the last phrase of the list.
        fixture.draws = {1, quint32(phrases.size() - 1)};
        GreetingService service(fixture.environment());
        QCOMPARE(service.currentGreeting(), phrases.last());

        // The other coin face picks from the generic list.
        fixture.draws = {0, 2};
        // Construction has used up both draws; without the rewind the new script would be read
        // past its end and give zeros.
        fixture.next = 0;
        service.update();
        QCOMPARE(service.currentGreeting(), GreetingService::generic().at(2));
    }

    void textsAreSetAtConstructionAndNotifyOnlyOnChange()
    {
        Fixture fixture;
        // Two pairs: the first is used by the constructor, the second by the update() that must
        // change nothing.
        fixture.draws = {1, 0, 1, 0};
        GreetingService service(fixture.environment());
        QCOMPARE(service.currentGreeting(), u"Bonjour"_qs);
        QCOMPARE(service.currentTime(), u"14:05"_qs);
        QVERIFY(!service.currentDate().isEmpty());

        QSignalSpy greeting(&service, &GreetingService::currentGreetingChanged);
        QSignalSpy time(&service, &GreetingService::currentTimeChanged);
        service.update(); // same draws, same minute
        QCOMPARE(greeting.count(), 0);
        QCOMPARE(time.count(), 0);
        fixture.now = fixture.now.addSecs(60);
        // Switches to the first generic phrase while the clock moves to 14:06, so greeting and
        // time each change once.
        fixture.draws = {0, 0};
        fixture.next = 0;
        service.update();
        QCOMPARE(greeting.count(), 1);
        QCOMPARE(time.count(), 1);
    }

    // The name goes inside the phrase's closing punctuation.
    void addressed_data()
    {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("question") << u"Prêt à explorer ?"_qs << u"Olvané"_qs
                                  << u"Prêt à explorer, Olvané ?"_qs;
        QTest::newRow("no punctuation") << u"Bonjour"_qs << u"Olvané"_qs << u"Bonjour, Olvané"_qs;
        QTest::newRow("exclamation")
            << u"Il est tard !"_qs << u"Léa"_qs << u"Il est tard, Léa !"_qs;
        QTest::newRow("ellipsis dots")
            << u"À la découverte..."_qs << u"Léa"_qs << u"À la découverte, Léa..."_qs;
        // The space before the closing mark moves with it and keeps its kind, so the no-break
        // space still ties the mark to the name.
        QTest::newRow("narrow no-break space")
            << u"Encore là\u202f?"_qs << u"Léa"_qs << u"Encore là, Léa\u202f?"_qs;
        // The name is given with spaces around it, which are trimmed before it is inserted.
        QTest::newRow("apostrophe inside stays")
            << u"Tu as déjeuné ?"_qs << u" Léa "_qs << u"Tu as déjeuné, Léa ?"_qs;
        QTest::newRow("no name") << u"Prêt à explorer ?"_qs << QString() << u"Prêt à explorer ?"_qs;
        // With one part missing the other is returned alone, without a comma.
        QTest::newRow("no phrase") << QString() << u"Léa"_qs << u"Léa"_qs;
    }
    void addressed()
    {
        QFETCH(QString, phrase);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(GreetingService::addressed(phrase, name), expected);
    }

    void phraseListsAsWritten()
    {
        QCOMPARE(GreetingService::morning().size(), 10);
        QCOMPARE(GreetingService::afternoon().size(), 10);
        QCOMPARE(GreetingService::evening().size(), 10);
        QCOMPARE(GreetingService::night().size(), 9);
        QCOMPARE(GreetingService::generic().size(), 11);
        // The entry that the draws {0, 2} select in periodOfTheDay().
        QCOMPARE(GreetingService::generic().at(2), u"À la découverte..."_qs);
        QCOMPARE(GreetingService::morning().last(), u"J'espère que tu as bien dormi"_qs);
        QCOMPARE(GreetingService::night().at(2), u"Il est tard !"_qs);
    }

    void aboutHalfTheDrawsAreGeneric()
    {
        // The system source: over many updates roughly half the phrases are generic ones.
        GreetingService::Environment environment = GreetingService::systemEnvironment();
        // Fixed at 3:00, so a time-of-day greeting can come from the night list alone, and a
        // phrase outside that list is counted as generic.
        environment.now = [] { return QDateTime(QDate(2025, 1, 1), QTime(3, 0)); };
        GreetingService service(environment);
        int generic = 0;
        const QStringList night = GreetingService::night();
        for (int i = 0; i < 2000; ++i) {
            service.update();
            const bool isNight = night.contains(service.currentGreeting());
            generic += isNight ? 0 : 1;
        }
        // A fair coin gives 1000 on average over 2000 draws, with a standard deviation of about
        // 22. The limits lie more than six deviations away, so chance alone will practically never
        // fail this.
        QVERIFY2(generic > 850 && generic < 1150, qPrintable(QString::number(generic)));
    }

    void refreshesOnItsTimer()
    {
        Fixture fixture;
        GreetingService service(fixture.environment());
        const auto timers = service.findChildren<QTimer*>();
        QCOMPARE(timers.size(), 1);
        // In milliseconds: 45 seconds is shorter than a minute, so the displayed time does not
        // skip one.
        QCOMPARE(timers.first()->interval(), 45'000);
        QVERIFY(timers.first()->isActive());
    }
};

QTEST_GUILESS_MAIN(TestGreeting)
#include "tst_greeting.moc"
