/*
 * Checks the helpers that write times, dates and the French "de" before a name. Each table of rows
 * sits in a _data() slot, and Qt Test runs the slot of the same name once for each row. The
 * expected strings are exact, so a change in the locale data behind QLocale can fail a row here.
 * The instants and the reference date are fixed, so the results do not hang on the day of the run.
 */
#include "text/localeformat.h"

#include <QTest>
#include <QTimeZone>

class TestLocaleFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formats_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("date");

        const QDateTime utc(QDate(2025, 12, 13), QTime(14, 5), Qt::UTC);
        QTest::newRow("French") << u"fr_FR"_qs << utc << u"14:05"_qs << u"13 déc. 2025"_qs;
        QTest::newRow("French, morning, May")
            << u"fr_FR"_qs << QDateTime(QDate(2026, 5, 1), QTime(9, 30), Qt::UTC) << u"09:30"_qs
            << u"1 mai 2026"_qs;
        // The space before PM is U+202F, a narrow no-break space; an ordinary space would not
        // compare equal.
        QTest::newRow("American English")
            << u"en_US"_qs << utc << u"2:05\u202FPM"_qs << u"Dec 13, 2025"_qs;
        QTest::newRow("German") << u"de_DE"_qs << utc << u"14:05"_qs << u"13.12.2025"_qs;
        // The wall clock of the instant's own zone, not of the machine.
        QTest::newRow("fixed offset, next day")
            << u"fr_FR"_qs
            << QDateTime(QDate(2025, 12, 13), QTime(23, 30), Qt::OffsetFromUTC, -3600)
            << u"23:30"_qs << u"13 déc. 2025"_qs;
        // Paris is at UTC+2 in July, so this instant is 20:15 UTC; the row passes only if the
        // zone's own clock is read.
        QTest::newRow("named zone in summer")
            << u"fr_FR"_qs
            << QDateTime(QDate(2025, 7, 14), QTime(22, 15), QTimeZone("Europe/Paris"))
            << u"22:15"_qs << u"14 juil. 2025"_qs;
        QTest::newRow("invalid") << u"fr_FR"_qs << QDateTime() << QString() << QString();
    }

    void formats()
    {
        QFETCH(QString, locale);
        QFETCH(QDateTime, instant);
        QFETCH(QString, time);
        QFETCH(QString, date);
        QCOMPARE(Text::shortTime(instant, QLocale(locale)), time);
        QCOMPARE(Text::mediumDate(instant, QLocale(locale)), date);
    }

    // The moment of a kept catalogue, in the French of the interface whatever the system's.
    void dayAndTime_data()
    {
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QString>("text");

        const QDateTime evening(QDate(2025, 12, 14), QTime(18, 2), Qt::UTC);
        QTest::newRow("this year") << evening << u"14 décembre à 18:02"_qs;
        QTest::newRow("first of the month, morning")
            << QDateTime(QDate(2025, 5, 1), QTime(9, 5), Qt::UTC) << u"1 mai à 09:05"_qs;
        QTest::newRow("last year") << evening.addYears(-1) << u"14 décembre 2024 à 18:02"_qs;
        QTest::newRow("invalid") << QDateTime() << QString();
    }

    void dayAndTime()
    {
        QFETCH(QDateTime, instant);
        QFETCH(QString, text);
        // The year is written when it differs from the year of this date: 1 May 2025 goes without
        // it although it is seven months back, 14 December 2024 carries it.
        const QDateTime now(QDate(2025, 12, 16), QTime(10, 0), Qt::UTC);
        QCOMPARE(Text::dayAndTime(instant, now), text);
    }

    void deBefore_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("accented vowel") << u"Olvané"_qs << u"d'Olvané"_qs;
        QTest::newRow("capital with an accent") << u"Élodie"_qs << u"d'Élodie"_qs;
        // The accent is a code point of its own and must come back as it was: the name is not
        // recomposed on the way.
        QTest::newRow("decomposed accent") << u"E\u0301lodie"_qs << u"d'E\u0301lodie"_qs;
        QTest::newRow("mute h") << u"Hugo"_qs << u"d'Hugo"_qs;
        QTest::newRow("ligature") << u"Œdipe"_qs << u"d'Œdipe"_qs;
        QTest::newRow("y before a consonant is a vowel") << u"Yves"_qs << u"d'Yves"_qs;
        QTest::newRow("y before a vowel is a consonant") << u"Yann"_qs << u"de Yann"_qs;
        QTest::newRow("consonant") << u"Marc"_qs << u"de Marc"_qs;
        QTest::newRow("lower case") << u"olvané"_qs << u"d'olvané"_qs;
        // Outer spaces are dropped before the first letter decides, and they do not return in the
        // result.
        QTest::newRow("spaces around") << u"  Anna "_qs << u"d'Anna"_qs;
        QTest::newRow("a digit") << u"8 bits"_qs << u"de 8 bits"_qs;
        // Trimming leaves nothing, and the answer is the bare word without a trailing space.
        QTest::newRow("no name") << u" "_qs << u"de"_qs;
    }
    void deBefore()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(Text::deBefore(name), expected);
    }
};

QTEST_GUILESS_MAIN(TestLocaleFormat)
#include "tst_localeformat.moc"
