/*
 * Builds pseudo-random French-like strings, from single words up to paragraphs and app names, out
 * of fixed word pools. Every random choice goes through between() and the one engine a Generator
 * holds, so each call shapes all the text that follows. word() mixes the pools by weight,
 * sentence() strings words together, and paragraph() and lines() build on sentence(). The same
 * seed with the same calls repeats the text on a given standard library; resizing a pool, changing
 * a weight or adding a draw shifts what comes after.
 */
#pragma once

// French-looking catalogue text for the benchmarks: names, descriptions, slogans and highlights
// drawn from word pools with the proportions of real descriptions (proper names now and then).

#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <random>

namespace FrenchText {

constexpr std::array nouns{
    "photo",    "carte",     "musique",     "école",          "voyage",    "recette",
    "jardin",   "vélo",      "forêt",       "rivière",        "lumière",   "écran",
    "réseau",   "données",   "itinéraire",  "météo",          "agenda",    "carnet",
    "élève",    "leçon",     "chanson",     "playlist",       "séance",    "entraînement",
    "galerie",  "image",     "vidéo",       "tâche",          "note",      "projet",
    "équipe",   "quartier",  "marché",      "bibliothèque",   "musée",     "théâtre",
    "cinéma",   "randonnée", "montagne",    "plage",          "gare",      "train",
    "bus",      "horaire",   "billet",      "budget",         "dépense",   "santé",
    "sommeil",  "cuisine",   "boulangerie", "fromage",        "vin",       "patrimoine",
    "histoire", "science",   "expérience",  "découverte",     "jeu",       "puzzle",
    "aventure", "quête",     "dessin",      "peinture",       "studio",    "code",
    "terminal", "outil",     "application", "fonctionnalité", "interface", "mode",
};
constexpr std::array adjectives{
    "rapide",    "légère",   "simple",    "élégante", "numérique", "hors ligne", "préférée",
    "française", "pratique", "intuitive", "complète", "sûre",      "gratuite",   "collaborative",
    "ludique",   "précise",  "fiable",    "colorée",  "moderne",   "accessible", "détaillée",
};
constexpr std::array verbs{
    "découvrez", "partagez", "créez",     "organisez", "suivez",      "retrouvez", "explorez",
    "écoutez",   "apprenez", "planifiez", "retouchez", "comparez",    "réservez",  "notez",
    "améliorez", "gérez",    "préparez",  "consultez", "enregistrez", "visitez",
};
constexpr std::array glue{
    "le",   "la",   "les", "des",   "du",     "un", "une",    "pour",  "avec",
    "sans", "dans", "sur", "et",    "à",      "en", "chaque", "votre", "vos",
    "tout", "au",   "aux", "entre", "depuis", "où", "même",
};
constexpr std::array places{
    "Lyon",     "Paris",      "Marseille", "Bordeaux",    "Toulouse",      "Nantes",   "Lille",
    "Grenoble", "Strasbourg", "Rennes",    "Montpellier", "Saint-Étienne", "Annecy",   "Bretagne",
    "Provence", "Normandie",  "Corse",     "Nice",        "Dijon",         "Besançon",
};
constexpr std::array organisations{
    "SNCF", "CNRS", "RATP", "INSEE", "Météo-France", "Airbus", "Renault", "UNESCO", "BNF", "ONF",
};
constexpr std::array people{
    "Marie Curie",
    "Victor Hugo",
    "Jean Moulin",
    "Louis Pasteur",
    "Simone Veil",
    "Claude Monet",
    "Antoine de Saint-Exupéry",
    "Émile Zola",
    "Jules Verne",
    "Édith Piaf",
};
constexpr std::array nameHeads{
    "Photo", "Carte",  "Musique", "École", "Trajet", "Mémo", "Recette", "Jardin", "Vélo",   "Météo",
    "Quête", "Studio", "Budget",  "Santé", "Note",   "Ciné", "Rando",   "Gare",   "Marché", "Code",
};
constexpr std::array nameTails{
    "Studio", "Plus", "Facile", "Lyon",   "Express", "Pro",     "Zen",     "Malin",  "Nomade",
    "Club",   "Live", "Paris",  "Éclair", "Carnet",  "Journal", "Atelier", "Pocket", "Boussole",
};

class Generator
{
public:
    explicit Generator(unsigned seed)
        : m_random(seed)
    {
    }

    // Both ends are included, and low must not exceed high: between(0, 2) gives 0, 1 or 2.
    int between(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }

    // A template because pools of different lengths are different std::array types. An empty pool
    // would ask for between(0, -1), which is not a valid range.
    template <typename Pool>
    QString pick(const Pool& pool)
    {
        return QString::fromUtf8(pool[size_t(between(0, int(pool.size()) - 1))]);
    }

    // A proper name now and then: place, organisation or person, as real descriptions have.
    QString properName()
    {
        // The pool is drawn before the entry, so each has a third of the draws whatever its
        // length: a given place comes up 1 time in 60, a given person 1 in 30.
        switch (between(0, 2)) {
        case 0:
            return pick(places);
        case 1:
            return pick(organisations);
        default:
            return pick(people);
        }
    }

    QString word()
    {
        // The thresholds are cumulative, so each share is the gap to the previous one: 30% glue,
        // 35% nouns, 17% adjectives, 12% verbs and the last 6% proper names. Moving one threshold
        // changes two shares.
        const int roll = between(0, 99);
        if (roll < 30)
            return pick(glue);
        if (roll < 65)
            return pick(nouns);
        if (roll < 82)
            return pick(adjectives);
        if (roll < 94)
            return pick(verbs);
        return properName();
    }

    // Returns the sentence and adds its word count to words.
    QString sentence(int minWords, int maxWords, int* words = nullptr, QChar end = u'.')
    {
        // Counts pool entries, not space-separated words: "hors ligne" or "Marie Curie" adds one.
        const int count = between(minWords, maxWords);
        QString s = between(0, 3) == 0 ? pick(verbs) : word();
        s[0] = s[0].toUpper();
        for (int n = 1; n < count; ++n) {
            s += u' ' + word();
            // Keeps commas away from the last two words: with a count of 6, only n = 1 to 3 can
            // take one.
            if (n + 2 < count && between(0, 11) == 0)
                s += u',';
        }
        if (words)
            *words += count;
        return s + end;
    }

    QString paragraph(int minWords, int maxWords)
    {
        const int target = between(minWords, maxWords);
        QStringList sentences;
        int words = 0;
        // The upper bound shrinks with what is left but never drops below 6, so the total can pass
        // the target by up to 5 words. With a target of 20, a first sentence of 14 leaves exactly
        // 6; after 19 words, 6 more make 25.
        while (words < target)
            sentences << sentence(6, std::min(14, std::max(6, target - words)), &words);
        return sentences.join(u' ');
    }

    QStringList lines(int minCount, int maxCount, int minWords, int maxWords)
    {
        QStringList list;
        // The number of lines is drawn once, in the initialiser; about one line in four ends with
        // an exclamation mark.
        for (int n = between(minCount, maxCount); n > 0; --n)
            list << sentence(minWords, maxWords, nullptr, between(0, 3) == 0 ? u'!' : u'.');
        return list;
    }

    // 20 heads and 18 tails give 360 combinations, so a large catalogue repeats names.
    QString appName() { return pick(nameHeads) + u' ' + pick(nameTails); }

private:
    std::mt19937 m_random;
};

} // namespace FrenchText
