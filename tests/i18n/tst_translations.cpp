#include "app/translations.h"
#include "feeds/networkerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

// Which translation the application picks up for a system language, from real .qm files.
class TestTranslations : public QObject
{
    Q_OBJECT

    QString m_germanFolder = QStringLiteral(OLVANE_TEST_TRANSLATIONS);

    static QString invalidURL() { return NetworkError::invalidURL().description(); }
    // Qt's own text for the space key: "Espace" in French, "Leertaste" in German.
    static QString spaceKey() { return QCoreApplication::translate("QShortcut", "Space"); }

private Q_SLOTS:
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
        QTest::newRow("french system: the texts as written")
            << u"fr_FR"_qs << true << QString() << u"URL invalide"_qs << u"Espace"_qs;
        QTest::newRow("no translation for the language")
            << u"it_IT"_qs << true << QString() << u"URL invalide"_qs << u"Espace"_qs;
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
        const QStringList folders{u"/nonexistent/olvane"_qs, empty.path(),
                                  germanAvailable ? m_germanFolder : empty.path()};
        const QString loaded = installTranslations(*qApp, QLocale(locale), folders);

        QCOMPARE(QFileInfo(loaded).fileName(), loadedFile);
        QTEST(invalidURL(), "invalidURL");
        QTEST(spaceKey(), "spaceKey");
    }

    void noTranslationShips()
    {
        QVERIFY(QDir(u":/i18n"_qs).entryList(QDir::Files).isEmpty());
        for (const char* locale : {"de_DE", "en_US", "es_ES", "fr_FR"})
            QCOMPARE(installTranslations(*qApp, QLocale(QString::fromLatin1(locale))), QString());
        QCOMPARE(invalidURL(), u"URL invalide"_qs);
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
