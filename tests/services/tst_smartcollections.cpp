#include "services/smartcollectionservice.h"

#include <QSignalSpy>
#include <QTest>

namespace {

AppItem app(const QString& name, const QString& description, QStringList highlights = {})
{
    return AppItem(AppItemFields{.slug = name.toLower(),
                                 .name = name,
                                 .description = description,
                                 .highlights = std::move(highlights)});
}

QStringList names(const QList<AppItem>& apps)
{
    QStringList list;
    for (const AppItem& a : apps)
        list << a.name();
    return list;
}

QStringList ids(const QList<SmartCollection>& collections)
{
    QStringList list;
    for (const SmartCollection& c : collections)
        list << c.id();
    return list;
}

const SmartCollection* find(const SmartCollectionService& service, const QString& id)
{
    for (const SmartCollection& c : service.collections()) {
        if (c.id() == id)
            return &c;
    }
    return nullptr;
}

} // namespace

class TestSmartCollections : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aTopicNeedsTwoApps()
    {
        SmartCollectionService service;
        service.generateCollections({app(u"A"_qs, u"Une playlist."_qs), app(u"B"_qs, u"Rien."_qs)});
        QVERIFY(!find(service, u"Musique & Audio"_qs));
        service.generateCollections({app(u"A"_qs, u"Une playlist."_qs), app(u"B"_qs, u"Rien."_qs),
                                     app(u"C"_qs, u"Ma PLAYLIST."_qs)});
        const SmartCollection* music = find(service, u"Musique & Audio"_qs);
        QVERIFY(music);
        QCOMPARE(names(music->apps()), (QStringList{u"A"_qs, u"C"_qs}));
        QCOMPARE(music->icon(), u"music.note"_qs);
    }

    // Keywords are substrings, compared without case or accents.
    void keywordMatches_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("collection");
        QTest::newRow("note in notes") << u"Éditeur de notes"_qs << u"Productivité"_qs;
        QTest::newRow("Vidéo") << u"Vidéo"_qs << u"Photo & Vidéo"_qs;
        QTest::newRow("VIDEO without accent") << u"VIDEO"_qs << u"Photo & Vidéo"_qs;
        QTest::newRow("smart has art") << u"Une montre smart"_qs << u"Créativité & Design"_qs;
        QTest::newRow("device has dev") << u"Pour votre device"_qs << u"Développement"_qs;
        QTest::newRow("trace has race") << u"Suivez la trace"_qs << u"Jeux & Divertissement"_qs;
        QTest::newRow("entraînement") << u"Entrainement du jour"_qs << u"Fitness & Santé"_qs;
    }

    void keywordMatches()
    {
        QFETCH(QString, description);
        QFETCH(QString, collection);
        SmartCollectionService service;
        service.generateCollections({app(u"A"_qs, description), app(u"B"_qs, description)});
        QVERIFY2(find(service, collection), qPrintable(ids(service.collections()).join(u", ")));
    }

    void themesFromNamesSeveralAppsMention()
    {
        SmartCollectionService service;
        const QList<AppItem> apps{
            app(u"Météo"_qs, u"Le temps qu'il fait à Lyon, et à Nice."_qs),
            app(u"Carnet"_qs, u"Vos voyages."_qs, {u"Cartes de Lyon"_qs}),
            app(u"Solo"_qs, u"Partout à Nice, toujours à Nice."_qs),
            app(u"Trains"_qs, u"Les horaires à Rome et à Lyon."_qs),
            app(u"Court"_qs, u"Une course à Ury."_qs),
            app(u"Court2"_qs, u"Un jeu à Ury."_qs),
        };
        service.generateCollections(apps);
        const SmartCollection* lyon = find(service, u"Lyon"_qs);
        QVERIFY2(lyon, qPrintable(ids(service.collections()).join(u", ")));
        QCOMPARE(lyon->icon(), SmartCollectionService::themeIcon);
        QCOMPARE(names(lyon->apps()), (QStringList{u"Météo"_qs, u"Carnet"_qs, u"Trains"_qs}));
        QVERIFY(!find(service, u"Nice"_qs) || find(service, u"Nice"_qs)->apps().size() >= 2);
        QVERIFY(!find(service, u"Rome"_qs)); // one app
        QVERIFY(!find(service, u"Ury"_qs));  // three letters
        // Topic collections come first, then themes.
        const QStringList order = ids(service.collections());
        QVERIFY(order.indexOf(u"Lyon"_qs) > order.indexOf(u"Voyage & Localisation"_qs));
    }

    void collectionsOfAnAppAndSuggestions()
    {
        SmartCollectionService service;
        const QList<AppItem> apps{app(u"A"_qs, u"Une playlist photo."_qs),
                                  app(u"B"_qs, u"Une playlist."_qs), app(u"C"_qs, u"Une photo."_qs),
                                  app(u"D"_qs, u"Rien du tout."_qs)};
        service.generateCollections(apps);
        QCOMPARE(ids(service.collections(apps[0])),
                 (QStringList{u"Musique & Audio"_qs, u"Photo & Vidéo"_qs}));
        QCOMPARE(names(service.suggestions(apps[0], apps)), (QStringList{u"B"_qs, u"C"_qs}));
        QCOMPARE(names(service.suggestions(apps[1], apps)), QStringList{u"A"_qs});
        QVERIFY(service.collections(apps[3]).isEmpty());
        QVERIFY(service.suggestions(apps[3], apps).isEmpty());
    }

    void observersHearOnlyNewIdSequences()
    {
        SmartCollectionService service;
        QSignalSpy changed(&service, &SmartCollectionService::collectionsChanged);
        const QList<AppItem> apps{app(u"A"_qs, u"playlist"_qs), app(u"B"_qs, u"playlist"_qs)};
        service.generateCollections(apps);
        // A reload gives new items but the same collections: stored silently.
        service.generateCollections({app(u"A"_qs, u"playlist"_qs), app(u"B"_qs, u"playlist"_qs)});
        QCOMPARE(changed.count(), 1);
        QVERIFY(service.collections().first().apps().first() != apps.first());
        service.generateCollections({});
        QCOMPARE(changed.count(), 2);
    }

    void capitalisation_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("expected");
        QTest::newRow("city") << u"lyon"_qs << u"Lyon"_qs;
        QTest::newRow("hyphen") << u"météo-france"_qs << u"Météo-France"_qs;
        QTest::newRow("capitals") << u"SNCF"_qs << u"Sncf"_qs;
        QTest::newRow("two words") << u"marie curie"_qs << u"Marie Curie"_qs;
    }

    void capitalisation()
    {
        QFETCH(QString, word);
        QFETCH(QString, expected);
        QCOMPARE(SmartCollectionService::capitalized(word), expected);
    }
};

QTEST_GUILESS_MAIN(TestSmartCollections)
#include "tst_smartcollections.moc"
