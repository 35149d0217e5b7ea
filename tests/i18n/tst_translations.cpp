/*
 * Checks installTranslations() by the texts that come out afterwards: one from the application,
 * one from Qt and a few counted ones. The source texts are French, so French is also what remains
 * when no translation file fits. Translators stay installed on the shared application object,
 * which is why cleanup() has to take them off between rows. The last test installs nothing: it
 * compares two .ts files to see that no counted text lacks its French forms.
 */
#include "app/translations.h"
#include "feeds/networkerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

// Which translation the application picks up for a system language, from real .qm files.
class TestTranslations : public QObject
{
    Q_OBJECT

    QString m_germanFolder = QStringLiteral(OLVANE_TEST_TRANSLATIONS);

    static QString invalidURL() { return NetworkError::invalidURL().description(); }
    // Qt's own text for the space key: "Espace" in French, "Leertaste" in German.
    static QString spaceKey() { return QCoreApplication::translate("QShortcut", "Space"); }

private Q_SLOTS:
    // Runs after each data row as well as each plain test. Deleting a QTranslator also removes it
    // from the application, so the next row starts from the source texts; the comparison proves
    // it, since a leftover German translator would give "Ungültige URL".
    void cleanup()
    {
        qDeleteAll(qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly));
        QCOMPARE(invalidURL(), u"URL invalide"_qs);
    }

    void pickLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("germanAvailable");
        QTest::addColumn<QString>("loadedFile");
        QTest::addColumn<QString>("invalidURL");
        QTest::addColumn<QString>("spaceKey");

        QTest::newRow("german system") << u"de_DE"_qs << true << u"olvaneapps_de.qm"_qs
                                       << u"Ungültige URL"_qs << u"Leertaste"_qs;
        QTest::newRow("a regional german takes the german file")
            << u"de_AT"_qs << true << u"olvaneapps_de.qm"_qs << u"Ungültige URL"_qs
            << u"Leertaste"_qs;
        // No application file is loaded, hence the empty name, yet Qt's own texts must still come
        // out in French.
        QTest::newRow("french system: the texts as written")
            << u"fr_FR"_qs << true << QString() << u"URL invalide"_qs << u"Espace"_qs;
        QTest::newRow("no translation for the language")
            << u"it_IT"_qs << true << QString() << u"URL invalide"_qs << u"Espace"_qs;
        // Qt's text is French here too, although the system is German: the two must not end up in
        // different languages.
        QTest::newRow("no translation at all")
            << u"de_DE"_qs << false << QString() << u"URL invalide"_qs << u"Espace"_qs;
    }

    void pickLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(bool, germanAvailable);
        QFETCH(QString, loadedFile);

        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        // The German folder comes last, behind a missing one and an empty one, so the search has
        // to go on past folders that have nothing to offer.
        const QStringList folders{u"/nonexistent/olvane"_qs, empty.path(),
                                  germanAvailable ? m_germanFolder : empty.path()};
        const QString loaded = installTranslations(*qApp, QLocale(locale), folders);

        // Only the file name is compared, as the folder depends on the build; an empty result
        // gives an empty name, which matches the rows that load nothing.
        QCOMPARE(QFileInfo(loaded).fileName(), loadedFile);
        QTEST(invalidURL(), "invalidURL");
        QTEST(spaceKey(), "spaceKey");
    }

    void noTranslationShips()
    {
        // Looks in the resources built into this program, then calls installTranslations() without
        // folders so that its default ones are searched.
        QVERIFY(QDir(u":/i18n"_qs).entryList(QDir::Files).isEmpty());
        for (const char* locale : {"de_DE", "en_US", "es_ES", "fr_FR"})
            QCOMPARE(installTranslations(*qApp, QLocale(QString::fromLatin1(locale))), QString());
        QCOMPARE(invalidURL(), u"URL invalide"_qs);
    }

    // French puts 0 and 1 in the singular, whatever the system's language, and a translation
    // that does not give a count's forms leaves the French ones.
    void countsTakeTheirFrenchForm_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");

        for (const QString& locale : {u"fr_FR"_qs, u"en_US"_qs, u"de_DE"_qs}) {
            QTest::addRow("%s, none", qPrintable(locale)) << locale << 0 << u"0 app"_qs;
            QTest::addRow("%s, one", qPrintable(locale)) << locale << 1 << u"1 app"_qs;
            QTest::addRow("%s, two", qPrintable(locale)) << locale << 2 << u"2 apps"_qs;
            QTest::addRow("%s, many", qPrintable(locale)) << locale << 1000 << u"1000 apps"_qs;
        }
    }

    void countsTakeTheirFrenchForm()
    {
        QFETCH(QString, locale);
        QFETCH(int, count);

        // The German folder is offered for each locale, so the de_DE rows run with the German file
        // at hand and still expect "1 app" and "2 apps".
        installTranslations(*qApp, QLocale(locale), {m_germanFolder});
        QTEST(QCoreApplication::translate("CategoryTile", "%n apps", nullptr, count), "text");
        const QString applications = QCoreApplication::translate("SmartCollectionDetailView",
                                                                 "%n applications", nullptr, count);
        // 0 and 1 must end in " application", 2 and 1000 in " applications"; neither ending fits
        // the other form.
        QVERIFY2(applications.endsWith(count < 2 ? u" application"_qs : u" applications"_qs),
                 qPrintable(applications));
    }

    // Every counted text of the code has its two French forms, written out: one left out would
    // read "1 apps".
    void everyCountHasItsForms()
    {
        // Collects "context|source" for each message marked numerus="yes". With withForms set, a
        // message counts only if exactly two of its forms have text, so one filled form and one
        // empty form leave it out.
        const auto counted = [](const QString& file, bool withForms) {
            QFile ts(file);
            // The lambda returns a set, and QVERIFY would leave it with a bare return, so a
            // failure ends the program instead.
            if (!ts.open(QIODevice::ReadOnly))
                qFatal("cannot read %s", qPrintable(file));
            QSet<QString> found;
            QXmlStreamReader xml(&ts);
            QString context;
            QString source;
            int forms = 0;
            bool numerus = false;
            while (!xml.atEnd()) {
                xml.readNext();
                // A context's name comes before its messages, so the value holds for those that
                // follow until the next name.
                if (xml.isStartElement() && xml.name() == u"name")
                    context = xml.readElementText();
                else if (xml.isStartElement() && xml.name() == u"message") {
                    // Both values start afresh here and are judged at the closing tag, once the
                    // source and all forms have been read.
                    numerus = xml.attributes().value(QLatin1StringView("numerus")) == u"yes";
                    forms = 0;
                } else if (xml.isStartElement() && xml.name() == u"source")
                    source = xml.readElementText();
                else if (xml.isStartElement() && xml.name() == u"numerusform")
                    forms += xml.readElementText().isEmpty() ? 0 : 1;
                else if (xml.isEndElement() && xml.name() == u"message" && numerus &&
                         (!withForms || forms == 2))
                    found.insert(context + u'|' + source);
            }
            // The loop also ends on malformed XML; without this check a half-read file would pass
            // for a complete one.
            if (xml.hasError())
                qFatal("%s: %s", qPrintable(file), qPrintable(xml.errorString()));
            return found;
        };
        const QString folder = QStringLiteral(OLVANE_I18N_DIR);
        const QSet<QString> inCode = counted(folder + u"/olvaneapps.ts"_qs, false);
        const QSet<QString> withForms = counted(folder + u"/olvaneapps_fr.ts"_qs, true);
        // Taking anything away from an empty set leaves it empty, so the comparison below would
        // prove nothing.
        QVERIFY(!inCode.isEmpty());
        // subtract() changes the set it is called on, hence the copy. What remains are the texts
        // lacking their forms, and QCOMPARE prints them; extra entries in the French file are
        // ignored.
        QCOMPARE(QSet<QString>(inCode).subtract(withForms), QSet<QString>());
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
