/*
 * Checks the collections a service derives from the texts of apps: topics found by keywords, and
 * themes made of names that several apps mention. Small handwritten catalogues pin down one rule
 * at a time. A large generated one goes both through the service and through a plain algorithm
 * written here, and the two results must agree in order, names, icons and members. That algorithm
 * takes its topic rules, name tagging and capitalisation from the same code as the service, so it
 * checks how these are combined, not what each of them does.
 */
#include "services/smartcollectionservice.h"
#include "text/nametagger.h"
#include "text/textsearch.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

namespace {

// No id is passed. Items built twice from the same fields compare unequal, which
// observersHearOnlyNewIdSequences() relies on.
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

// Gives null when no collection has the id. Callers look a collection up again after each
// generateCollections() and keep no pointer across it.
const SmartCollection* find(const SmartCollectionService& service, const QString& id)
{
    for (const SmartCollection& c : service.collections()) {
        if (c.id() == id)
            return &c;
    }
    return nullptr;
}

// A catalogue where texts mention names in every way the tagger knows, keywords inside other
// words, in capitals or without their accents, and characters that collate or fold unusually;
// every twentieth app reuses an earlier app's id.
QList<AppItem> generatedCatalogue(int count)
{
    // Some of these change length when lowered or folded: İ becomes i and a combining dot, and the
    // école here is written with a separate accent. Code that carries positions over from folded
    // to original text would show up as a difference.
    static const QStringList words = {
        u"le"_qs,          u"la"_qs,    u"des"_qs,        u"pour"_qs,
        u"avec"_qs,        u"et"_qs,    u"à"_qs,          u"votre"_qs,
        u"forêt"_qs,       u"écran"_qs, u"rangez-les"_qs, u"l'application"_qs,
        u"d’Avignon"_qs,   u"qu’il"_qs, u"œuvre"_qs,      u"straße"_qs,
        u"e\u0301cole"_qs, u"l·le"_qs,  u"👍"_qs,          u"3D"_qs,
        u"2,5"_qs,         u"İzmir"_qs, u"soﬀ"_qs,        u"ßound"_qs,
        u"æditor"_qs,
    };
    // Rarer, so that an app matches a few topics only and a wrong match shows.
    static const QStringList keywords = {
        u"photo"_qs,     u"Entrainement"_qs, u"entraînés"_qs, u"PLAYLIST"_qs,   u"smartphone"_qs,
        u"device"_qs,    u"tâches"_qs,       u"Vidéo"_qs,     u"VIDEO"_qs,      u"éducation"_qs,
        u"apprendre"_qs, u"course"_qs,       u"jeu"_qs,       u"kanban"_qs,     u"swift"_qs,
        u"musique"_qs,   u"carte"_qs,        u"ﬁtness"_qs,    u"co\u00ADde"_qs,
    };
    // Several names differ only in case, such as Lyon and LYON, and must be counted together. Some
    // share a part, such as Pierre, and Ury is too short to become a theme. Inside this function
    // the list hides the names() function above.
    static const QStringList names = {
        u"Lyon"_qs,        u"Paris"_qs,        u"Saint-Étienne"_qs, u"Puy-en-Velay"_qs,
        u"SNCF"_qs,        u"Météo-France"_qs, u"Marie Curie"_qs,   u"Pierre Curie"_qs,
        u"Jean Moulin"_qs, u"Zorbix"_qs,       u"ZORBIX"_qs,        u"Florence"_qs,
        u"Nice"_qs,        u"Rome"_qs,         u"YouTube"_qs,       u"Victor Hugo"_qs,
        u"LYON"_qs,        u"Ury"_qs,          u"Pierre"_qs,        u"Marie Zorbinsky"_qs,
    };
    static const QStringList breaks = {u". "_qs, u", "_qs,  u" ! "_qs, u"\u202F!"_qs,
                                       u"\n"_qs, u" : "_qs, u" ; "_qs, u" … "_qs,
                                       u" ("_qs, u") "_qs,  u" - "_qs, u"-"_qs};
    // The fixed seed gives the same catalogue on every run, so a failure can be repeated. Any
    // change to the lists, or to the number or order of the draws, alters everything drawn after
    // it, and with it the counts that agreesWithThePlainAlgorithm() requires.
    QRandomGenerator random(20251215);
    const auto pick = [&](const QStringList& from) { return from.at(random.bounded(from.size())); };
    const auto text = [&](int minWords, int maxWords) {
        QString t;
        // The upper bound of bounded() is exclusive, hence the + 1: text(1, 3) gives one to three
        // words.
        for (int n = int(random.bounded(minWords, maxWords + 1)); n > 0; --n) {
            const quint32 roll = random.bounded(40);
            // Of 40 rolls, 0 gives a keyword, 1 to 7 a name and 8 to 39 an ordinary word.
            QString word = roll == 0 ? pick(keywords) : roll < 8 ? pick(names) : pick(words);
            // Ordinary words get a capital where a sentence starts, so that a capital alone does
            // not mark a name. Only one UTF-16 unit is changed, which leaves ß and the emoji as
            // they are.
            if (t.isEmpty() || t.endsWith(u". "_qs) || t.endsWith(u'\n'))
                word[0] = word[0].toUpper();
            // One word in three on average is followed by a break, the others by a plain space.
            t += word + (random.bounded(3) == 0 ? pick(breaks) : u" "_qs);
        }
        return t;
    };
    const auto lines = [&](int most) {
        QStringList list;
        for (int n = int(random.bounded(most + 1)); n > 0; --n)
            list << text(1, 8);
        return list;
    };
    QList<AppItem> apps;
    for (int i = 0; i < count; ++i) {
        // At i = 19 the number is drawn from 1 to 19, the ids of apps 0 to 18; app 20 takes 21.
        // The slug stays the index, so apps that share an id can still be told apart in
        // described().
        const QUuid id(uint(i % 20 == 19 ? random.bounded(i) + 1 : i + 1), 1, 2, 3, 4, 5, 6, 7, 8,
                       9, 10);
        // The members of a braced list are evaluated in order, so the draws for name, description,
        // slogans and highlights always come in the same sequence. About one app in eight has no
        // description.
        apps.append(
            AppItem(AppItemFields{.slug = QString::number(i),
                                  .name = text(1, 3),
                                  .description = random.bounded(8) ? text(3, 30) : QString(),
                                  .slogans = lines(3),
                                  .highlights = lines(4)},
                    id));
    }
    return apps;
}

// Lowers the text, splits letters from their accents, drops the accents and joins what is left:
// Entraînés becomes entraines. The decomposition is the canonical one, so a ligature such as the ﬁ
// of ﬁtness stays one character.
QString foldedLowerCase(const QString& text)
{
    const QString decomposed = text.toLower().normalized(QString::NormalizationForm_D);
    QString kept;
    // Goes by whole code points, because the halves of a surrogate pair, as in the emoji, have no
    // category of their own character.
    for (const char32_t c : decomposed.toUcs4()) {
        if (QChar::category(c) != QChar::Mark_NonSpacing)
            kept += QString::fromUcs4(&c, 1);
    }
    return kept.normalized(QString::NormalizationForm_C);
}

// The collections by the plain algorithm: every app's text searched for every keyword, every
// token of every text tagged.
QList<SmartCollection> referenceCollections(const QList<AppItem>& apps)
{
    QList<SmartCollection> result;
    // Topics come out in the order of the rules, and their members in the order of the apps.
    for (const SmartCollectionService::TopicRule& rule : SmartCollectionService::topicRules()) {
        QList<AppItem> members;
        for (const AppItem& a : apps) {
            // The name counts for topics but not for themes, which read only the other three
            // texts. The space used to join the parts keeps a keyword without spaces from matching
            // across two of them.
            QStringList parts{a.name(), a.description()};
            parts << a.slogans() << a.highlights();
            const Text::PreparedText text(foldedLowerCase(parts.join(u' ')),
                                          Text::Comparison::Standard);
            for (const QString& keyword : rule.keywords) {
                if (text.contains(Text::PreparedText(keyword, Text::Comparison::Standard))) {
                    members << a;
                    // One matching keyword is enough; without the break an app would join once for
                    // each keyword it matches.
                    break;
                }
            }
        }
        // Counts list entries without looking for equal apps, unlike the themes below, where an
        // app equal to an earlier mentioner is not added again.
        if (members.size() >= 2)
            result << SmartCollection(rule.name, rule.name, rule.icon, members);
    }

    // Remembers the words by first mention, because a QHash has no order of its own and the themes
    // must come out in a fixed one.
    QStringList order;
    QHash<QString, int> mentions;
    QHash<QString, QList<AppItem>> mentioners;
    for (const AppItem& a : apps) {
        for (const QString& text : QStringList{a.description()} + a.slogans() + a.highlights()) {
            // Each text is tagged by itself, so the end of one never serves as context for the
            // start of the next.
            for (const Text::TaggedToken& token : Text::tagNames(text)) {
                if (token.tag == Text::NameTag::None)
                    continue;
                const QString word = token.text.toLower();
                if (!mentions.contains(word))
                    order << word;
                // Counts every mention, also repeated ones in one app, while the list of
                // mentioners takes each app once. An app that says Nice twice gives two mentions
                // but one mentioner.
                ++mentions[word];
                if (!mentioners[word].contains(a))
                    mentioners[word] << a;
            }
        }
    }
    for (const QString& word : order) {
        const QString name = SmartCollectionService::capitalized(word);
        // Looks at the topics and at the themes added so far, so a theme never repeats an id and
        // the word mentioned first wins.
        const bool taken = std::any_of(result.cbegin(), result.cend(),
                                       [&](const SmartCollection& c) { return c.id() == name; });
        // The length must exceed three: Ury is left out, while Nice and Rome are long enough.
        if (mentions[word] >= 2 && word.size() > 3 && mentioners[word].size() >= 2 && !taken)
            result << SmartCollection(name, name, SmartCollectionService::themeIcon,
                                      mentioners[word]);
    }
    return result;
}

// Each collection as "id|name|icon: slug slug…", for readable differences.
QStringList described(const QList<SmartCollection>& collections)
{
    QStringList list;
    for (const SmartCollection& c : collections) {
        QString line = c.id() + u'|' + c.name() + u'|' + c.icon() + u':';
        for (const AppItem& a : c.apps())
            line += u' ' + a.slug();
        list << line;
    }
    return list;
}

} // namespace

class TestSmartCollections : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The same service generates twice, and the second call replaces the first result. C matches
    // in capitals, and the members keep the order of the catalogue, with B left out between them.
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

    // Both apps carry the same text because a topic needs two members. A text may match other
    // topics too, so only the expected one is looked for, and the message lists all that were
    // found.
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
        // Carnet belongs here through a highlight alone; its description does not mention the
        // city.
        QCOMPARE(names(lyon->apps()), (QStringList{u"Météo"_qs, u"Carnet"_qs, u"Trains"_qs}));
        // The theme may be absent, but if it is there it must have two apps: the two mentions by
        // Solo do not make a theme by themselves.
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
        // A matches both topics and gets them in the order of the service's collections, not in
        // that of the words in its text.
        QCOMPARE(ids(service.collections(apps[0])),
                 (QStringList{u"Musique & Audio"_qs, u"Photo & Vidéo"_qs}));
        // Suggestions are the other apps that share a collection with the given one, never the app
        // itself: B through the music topic, C through the photo topic. B shares only music, so it
        // gets A alone.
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
        // Shows that the second call did store its new items although no signal was sent;
        // observers that keep items of their own would still hold the earlier ones.
        QVERIFY(service.collections().first().apps().first() != apps.first());
        // An empty catalogue removes the only collection, so the sequence of ids changes and a
        // second signal follows.
        service.generateCollections({});
        QCOMPARE(changed.count(), 2);
    }

    // The same collections, in the same order, with the same apps, as the plain algorithm.
    void agreesWithThePlainAlgorithm()
    {
        // With 300 apps, 15 reuse an id, so the handling of equal apps is compared as well.
        const QList<AppItem> apps = generatedCatalogue(300);
        const QList<SmartCollection> expected = referenceCollections(apps);
        SmartCollectionService service;
        service.generateCollections(apps);
        QCOMPARE(described(service.collections()), described(expected));
        // Enough of both kinds for the comparison to mean something.
        const auto themes =
            std::count_if(expected.cbegin(), expected.cend(), [](const SmartCollection& c) {
                // The icon is what tells themes from topics here, so no topic rule may use the
                // theme icon.
                return c.icon() == SmartCollectionService::themeIcon;
            });
        // Without these minimums, two nearly empty results could agree and prove little. They hold
        // for the seeded catalogue and need a fresh look when the generator changes.
        QVERIFY(themes >= 10);
        QVERIFY(expected.size() - themes >= 8);
    }

    // Each part after a space or hyphen gets a capital and the rest becomes lower case, even for
    // an acronym: SNCF gives Sncf. Theme ids are made this way, so they can differ from the
    // spelling in the texts.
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

// The .moc file included below is named after this source file and has to be renamed with it.
QTEST_GUILESS_MAIN(TestSmartCollections)
#include "tst_smartcollections.moc"
