/*
 * Checks InterestTracker's ranking of viewed items and the search over a catalogue of apps. Search
 * exists in two forms, the direct InterestTracker::smartFilter() and the prepared SearchIndex, and
 * both must return the same apps in the same order. A small handwritten catalogue gives results
 * that can be worked out by eye; a larger generated one, the same on each run, compares the two
 * forms on awkward text and checks that adding a word never widens a result. A last pair of tests
 * builds the index with a looser comparison that ignores accents.
 */
#include "services/interesttracker.h"

#include <QSignalSpy>
#include <QTest>
#include <random>

namespace {

// The slug is the lowercased name, spaces included, so two apps with the same name share a slug;
// capsAtSixAndTen() builds such apps and tells them apart by id.
AppItem app(const char16_t* name, const char16_t* description = u"", QStringList slogans = {},
            QStringList highlights = {}, QStringList motivation = {})
{
    return AppItem(AppItemFields{.slug = QString::fromUtf16(name).toLower(),
                                 .name = QString::fromUtf16(name),
                                 .description = QString::fromUtf16(description),
                                 .slogans = std::move(slogans),
                                 .highlights = std::move(highlights),
                                 .motivation = std::move(motivation)});
}

// Keeps the order of the list, so comparing names checks the ranking as well as the content.
QStringList names(const QList<AppItem>& apps)
{
    QStringList list;
    for (const AppItem& a : apps)
        list << a.name();
    return list;
}

// The order of these entries matters: direct matches are expected in catalogue order. Each text
// also serves particular rows of search_data(), so changing a word here can change several
// expected results.
const QList<AppItem>& catalogue()
{
    static const QList<AppItem> apps{
        app(u"Photo Studio", u"Retouchez vos images."),
        app(u"Carte", u"Une carte de Lyon."),
        app(u"Musique", u"Écoutez.", {}, {u"Playlists musique"_qs}),
        app(u"École", u"Apprendre à lire."),
        app(u"Mémo", u"Notes", {}, {}, {u"Pour la musique"_qs}),
        app(u"Trajet", u"Carte musique et carte des trains."),
        app(u"Solo", u"Sans-espace."),
        app(u"Carte radio", u"Musique en carte blanche, écrite en C."),
    };
    return apps;
}

// A seeded catalogue of French texts with the awkward cases: accents composed or not, capitals,
// apostrophes, hyphens, inclusive writing, emoji, no-break spaces, empty fields.
QList<AppItem> generatedCatalogue(int count)
{
    static const QStringList words{
        u"photo"_qs,
        u"Photo"_qs,
        u"PHOTO"_qs,
        u"carte"_qs,
        u"musique"_qs,
        u"trains"_qs,
        u"école"_qs,
        u"École"_qs,
        u"ecole"_qs,
        u"e\u0301cole"_qs,
        u"Lyon"_qs,
        u"lyon"_qs,
        u"SNCF"_qs,
        u"Marie Curie"_qs,
        u"l'app"_qs,
        u"l’appli"_qs,
        u"Saint-Étienne"_qs,
        u"ami·e·s"_qs,
        u"lecteur·rice"_qs,
        u"œuvre"_qs,
        u"Œuvre"_qs,
        u"straße"_qs,
        u"😀"_qs,
        u"déjà"_qs,
        u"à"_qs,
        u"la"_qs,
        u"de"_qs,
        u"et"_qs,
        u"vidéo"_qs,
        u"météo"_qs,
        u"c\u00a0est"_qs,
        u"prêt\u202f!"_qs,
        u"2025"_qs,
        u"co-voiturage"_qs,
        u"« note »"_qs,
        u"ﬁlm"_qs,
        u"Ⅻ"_qs,
        u"ǅ"_qs,
        u"ch"_qs,
        u"ll"_qs,
    };
    // A fixed seed, reduced with % instead of a standard distribution: the standard fixes the
    // numbers mt19937 produces but not those of its distributions, so this catalogue is the same
    // with each standard library.
    std::mt19937 random(12345);
    const auto pick = [&] { return words[qsizetype(random() % quint32(words.size()))]; };
    // Joins 0 to most - 1 words, so sentence(3) has two at most and can be empty. Of ten gaps, one
    // is a comma and space, one a full stop, one a hyphen and seven a space on average. The gap
    // after the last word stays, leaving texts that end in a separator.
    const auto sentence = [&](int most) {
        QString text;
        for (int n = int(random() % quint32(most)); n > 0; --n) {
            text += pick();
            const quint32 gap = random() % 10;
            text += gap == 0 ? u", "_qs : gap == 1 ? u"."_qs : gap == 2 ? u"-"_qs : u" "_qs;
        }
        return text;
    };
    QList<AppItem> apps;
    for (int i = 0; i < count; ++i) {
        QStringList slogans, highlights;
        for (int n = int(random() % 4); n > 0; --n)
            slogans << sentence(6);
        for (int n = int(random() % 5); n > 0; --n)
            highlights << sentence(5);
        // Slugs are numbered and therefore unique, unlike the names, which can repeat or be empty.
        // The fields are drawn in the order written, so moving a call would change the whole
        // catalogue.
        apps << AppItem(AppItemFields{.slug = u"app-%1"_qs.arg(i),
                                      .name = sentence(3),
                                      .description = sentence(30),
                                      .slogans = slogans,
                                      .highlights = highlights,
                                      .motivation = {sentence(8)}});
    }
    return apps;
}

} // namespace

class TestInterestTracker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countsRankMostViewedFirst()
    {
        InterestTracker tracker;
        QVERIFY(tracker.topApps().isEmpty() && tracker.suggestedAppIds().isEmpty());
        const AppItem a = app(u"A"), b = app(u"B");
        const VideoItem c(VideoItemFields{.title = u"C"_qs});
        QSignalSpy suggested(&tracker, &InterestTracker::suggestedAppIdsChanged);
        // After each view the list is [a], [a b], [a b], [a b c], [a c b], [a c b]. c passes b on
        // its second view but stays behind a, which has as many views and was seen first. Final
        // counts are a 3, c 2, b 1.
        for (const PortfolioItem& item : {PortfolioItem(a), PortfolioItem(b), PortfolioItem(a),
                                          PortfolioItem(c), PortfolioItem(c), PortfolioItem(a)})
            tracker.recordView(item);
        const QList<QUuid> expected{a.id(), c.id(), b.id()};
        QCOMPARE(tracker.topApps(), expected);
        QCOMPARE(tracker.suggestedAppIds(), expected);
        QCOMPARE(tracker.viewCount(c.id()), 2);
        // [a] [a b] [a b] [a c b]... only actual changes of the list notify.
        QCOMPARE(suggested.count(), 4);
    }

    void capsAtSixAndTen()
    {
        InterestTracker tracker;
        QList<QUuid> opened;
        for (int i = 0; i < 12; ++i) {
            // Twelve apps with the same name and slug: the lists below can only be filled if each
            // has its own id and views are counted by id.
            const AppItem item = app(u"x");
            opened << item.id();
            tracker.recordView(item);
        }
        QCOMPARE(tracker.topApps(), opened.mid(0, 6)); // equal counts: first viewed first
        QCOMPARE(tracker.suggestedAppIds(), opened.mid(0, 10));
    }

    void indexAnswersAsTheRule()
    {
        const QList<AppItem> apps = generatedCatalogue(300);
        const SearchIndex index(apps, QLocale::system());
        // Chosen for places where a prepared index could stray from a plain scan: separators
        // alone, a combining accent alone, ligatures and ß, digraph characters, emoji, single
        // letters, repeated words and words in the other order.
        const QStringList queries{
            u" "_qs,
            u"  "_qs,
            u","_qs,
            u"."_qs,
            u"-"_qs,
            u"!"_qs,
            u"photo"_qs,
            u"PHOTO"_qs,
            u"Photo "_qs,
            u"école"_qs,
            u"École"_qs,
            u"ecole"_qs,
            u"e\u0301cole"_qs,
            u"lyon"_qs,
            u"LYON SNCF"_qs,
            u"marie curie"_qs,
            u"curie marie"_qs,
            u"l'app"_qs,
            u"l’"_qs,
            u"'"_qs,
            u"ami·e"_qs,
            u"·"_qs,
            u"lecteur·rice"_qs,
            u"œuvre"_qs,
            u"OE"_qs,
            u"strasse"_qs,
            u"straße"_qs,
            u"😀"_qs,
            u"😀 photo"_qs,
            u"à"_qs,
            u"a"_qs,
            u"e"_qs,
            u"é"_qs,
            u"\u0301"_qs,
            u"\u00a0"_qs,
            u"\u202f"_qs,
            u"prêt !"_qs,
            u"c'est"_qs,
            u"2025"_qs,
            u"20"_qs,
            u"co-voiturage"_qs,
            u"covoiturage"_qs,
            u"«"_qs,
            u"fi"_qs,
            u"ﬁlm"_qs,
            u"xii"_qs,
            u"Ⅻ"_qs,
            u"dz"_qs,
            u"ch"_qs,
            u"c"_qs,
            u"ll"_qs,
            u"l"_qs,
            u"carte musique trains"_qs,
            u"zzz qqq"_qs,
            u"carte, musique. trains!"_qs,
            u"Déjà vu à Lyon"_qs,
            u"MÉTÉO vidéo"_qs,
            u"de la de"_qs,
            u"x"_qs,
            u"photo photo"_qs,
            u"\t"_qs,
            u"\n"_qs,
        };
        for (const QString& query : queries) {
            // The direct filter serves as the reference; no result is written out by hand.
            const QStringList expected = names(InterestTracker::smartFilter(apps, query));
            QVERIFY2(names(index.filter(query)) == expected, qPrintable(query));
            // Generated names can repeat, so equal names do not prove that the same apps were
            // found; the items themselves are compared too.
            QVERIFY2(index.filter(query) == InterestTracker::smartFilter(apps, query),
                     qPrintable(query));
        }
    }

    void search_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("empty query keeps everything") << QString() << names(catalogue());
        QTest::newRow("case ignored, direct pass in catalogue order")
            << u"PHOTO"_qs << QStringList{u"Photo Studio"_qs};
        QTest::newRow("diacritics matter") << u"ecole"_qs << QStringList();
        QTest::newRow("accented query") << u"école"_qs << QStringList{u"École"_qs};
        QTest::newRow("highlights are searched") << u"playlists"_qs << QStringList{u"Musique"_qs};
        // The word occurs in the motivation of Mémo, which search leaves out.
        QTest::newRow("motivation is not") << u"pour"_qs << QStringList();
        // Mémo is missing because its spaces are in its motivation, Solo because it has none.
        QTest::newRow("one space is a query")
            << u" "_qs << QStringList{u"Photo Studio"_qs, u"Carte"_qs,  u"Musique"_qs,
                                      u"École"_qs,        u"Trajet"_qs, u"Carte radio"_qs};
        // No field holds the whole query: the apps holding every word, by (word, field) pairs.
        // Carte radio has "carte" in two fields and "musique" in one, Trajet each in one.
        QTest::newRow("word pass: every word, ranked by pairs")
            << u"musique carte"_qs << QStringList{u"Carte radio"_qs, u"Trajet"_qs};
        QTest::newRow("a third word narrows")
            << u"carte musique trains"_qs << QStringList{u"Trajet"_qs};
        QTest::newRow("a word found nowhere empties it") << u"zzz carte"_qs << QStringList();
        QTest::newRow("a repeated word is still one word")
            << u"lyon lyon"_qs << QStringList{u"Carte"_qs};
        // Spaces and punctuation occur nearly everywhere: they are no words.
        QTest::newRow("punctuation alone finds nothing more") << u" , "_qs << QStringList();
        QTest::newRow("punctuation around a word") << u"lyon++"_qs << QStringList{u"Carte"_qs};
        // A letter inside other words would be found nearly everywhere.
        QTest::newRow("one letter stands alone") << u"C++"_qs << QStringList{u"Carte radio"_qs};
        QTest::newRow("two letters") << u"a&b"_qs << QStringList();
        // The d of "de" does not stand alone, so the second word is found nowhere and Carte is
        // dropped although it holds "lyon".
        QTest::newRow("a letter beside a word") << u"lyon d"_qs << QStringList();
    }

    void search()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        QCOMPARE(names(InterestTracker::smartFilter(catalogue(), query)), expected);
        // The same table is run through the index, so both forms answer to results written by hand
        // and not just to each other.
        QCOMPARE(names(SearchIndex(catalogue(), QLocale::system()).filter(query)), expected);
    }

    // Two words never list more than either word alone, whatever the catalogue.
    void aWordMoreNarrows()
    {
        const QList<AppItem> apps = generatedCatalogue(300);
        const SearchIndex index(apps, QLocale::system());
        const QStringList words{u"photo"_qs, u"carte"_qs, u"lyon"_qs,  u"école"_qs, u"la"_qs,
                                u"de"_qs,    u"c"_qs,     u"appli"_qs, u"2025"_qs,  u"zzz"_qs};
        // Slugs identify the apps here because generatedCatalogue() numbers them; names would
        // merge different apps.
        const auto ids = [](const QList<AppItem>& list) {
            QSet<QString> set;
            for (const AppItem& a : list)
                set.insert(a.slug());
            return set;
        };
        for (const QString& first : words) {
            // Found once for each first word and then compared with 30 longer queries: ten second
            // words with three separators each.
            const QSet<QString> alone = ids(index.filter(first));
            // Covers both orders of each pair, so each word is also tried in first place, as well
            // as a word followed by itself.
            for (const QString& second : words) {
                for (const QString& between : {u" "_qs, u", "_qs, u" & "_qs}) {
                    const QString query = first + between + second;
                    // contains() with a set checks for a subset, so an empty result passes; that
                    // is the normal outcome when "zzz" is added.
                    QVERIFY2(alone.contains(ids(index.filter(query))), qPrintable(query));
                }
            }
        }
    }

    // The same rule with accents ignored as well: what a search typed without accents is offered.
    void forgivingSearch_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");

        // The same query finds nothing in search_data(), where accents matter.
        QTest::newRow("no accent finds the accented name")
            << u"ecole"_qs << QStringList{u"École"_qs};
        QTest::newRow("case and accents at once") << u"ECOLE"_qs << QStringList{u"École"_qs};
        // Accents are ignored in the query as well as in the texts, so a wrong one does no harm.
        QTest::newRow("an accent too many") << u"phôto"_qs << QStringList{u"Photo Studio"_qs};
        QTest::newRow("nothing close") << u"zzz"_qs << QStringList();
    }

    void forgivingSearch()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        // The third argument is what sets this index apart from the one in search(), which leaves
        // it at its default.
        const SearchIndex forgiving(catalogue(), QLocale::system(), Text::Comparison::Standard);
        QCOMPARE(names(forgiving.filter(query)), expected);
    }
};

QTEST_GUILESS_MAIN(TestInterestTracker)
#include "tst_interesttracker.moc"
