/*
 * Turns a constant table of nine apps, three each for macOS, iOS and games, into the list that
 * AppItem::sampleApps() hands out. The table holds plain C strings so that it can be constexpr;
 * buildSampleApps() converts each row to AppItemFields and wraps it in an AppItem with a random
 * id. That happens on the first call of sampleApps(), and later calls return the same list.
 */
#include "appitem.h"

namespace {

// One table row. It has room for a single slogan and a single motivation, which become one-element
// lists in AppItemFields.
struct SampleApp {
    const char* slug;
    const char* name;
    AppCategory::Case category;
    const char* description;
    const char* slogan;
    // Three are expected: a row with fewer would leave null pointers at the end, and each of these
    // would become an empty highlight.
    std::array<const char*, 3> highlights;
    const char* motivation;
};

// clang-format off
constexpr std::array<SampleApp, 9> kSamples{{
    {"olvane-editor", "OlvaneEditor", AppCategory::macOS,
     "Éditeur de texte riche avec collaboration en temps réel et export multi-format.",
     "Écrivez mieux, ensemble",
     {"Collaboration temps réel", "Export PDF, HTML, Markdown", "Thèmes personnalisables"},
     "Créé pour simplifier l'écriture collaborative"},
    {"olvane-media", "OlvaneMedia", AppCategory::macOS,
     "Lecteur multimédia nouvelle génération avec gestion de bibliothèque intelligente.",
     "Votre média, votre façon",
     {"Bibliothèque intelligente", "Playlists adaptatives", "AirPlay intégré"},
     "Pour une expérience multimédia sans friction"},
    {"olvane-terminal", "OlvaneTerminal", AppCategory::macOS,
     "Terminal modernisé avec thèmes, split panes et intégration Git.",
     "Le terminal repensé",
     {"Split panes", "Intégration Git", "Profils de thèmes"},
     "Parce que le terminal mérite mieux"},
    {"olvane-fit", "OlvaneFit", AppCategory::iOS,
     "Application fitness avec suivi des entraînements, objectifs et défis communautaires.",
     "Bougez plus, vivez mieux",
     {"Suivi automatique", "Défis communautaires", "Objectifs personnalisés"},
     "Pour rendre le fitness accessible à tous"},
    {"olvane-music", "OlvaneMusic", AppCategory::iOS,
     "Découverte musicale avec recommandations IA et playlists collaboratives.",
     "La musique qui vous ressemble",
     {"Recommandations IA", "Playlists collaboratives", "Mode hors-ligne"},
     "La musique est personnelle, votre app aussi"},
    {"olvane-camera", "OlvaneCamera", AppCategory::iOS,
     "Appareil photo intelligent avec filtres temps réel et correction IA.",
     "Capturez l'instant, magnifiquement",
     {"Filtres temps réel", "Correction IA", "Mode nuit avancé"},
     "La meilleure caméra est celle que vous avez avec vous"},
    {"olvane-quest", "OlvaneQuest", AppCategory::games,
     "Jeu d'aventure en monde ouvert avec quêtes dynamiques et graphismes époustouflants.",
     "L'aventure vous attend",
     {"Monde ouvert", "Quêtes dynamiques", "Graphismes 3D"},
     "Créé pour les aventuriers dans l'âme"},
    {"olvane-puzzle", "OlvanePuzzle", AppCategory::games,
     "Collection de puzzles et casse-têtes avec niveaux générés procéduralement.",
     "Stimulez votre esprit",
     {"Niveaux infinis", "Génération procédurale", "Classements mondiaux"},
     "Chaque puzzle est une nouvelle aventure"},
    {"olvane-race", "OlvaneRace", AppCategory::games,
     "Jeu de course arcade avec pistes personnalisables et multijoueur local.",
     "Vitesse, style, victoire",
     {"Pistes personnalisables", "Multijoueur local", "Mode carrière"},
     "Le plaisir de la course, pur et simple"},
}};
// clang-format on

QList<AppItem> buildSampleApps()
{
    QList<AppItem> apps;
    apps.reserve(kSamples.size());
    for (const SampleApp& sample : kSamples) {
        // Fresh for each row, because it is moved from below. The URLs, images and dominant colour
        // are not set, so they stay absent or empty.
        AppItemFields fields;
        fields.slug = QString::fromUtf8(sample.slug);
        fields.name = QString::fromUtf8(sample.name);
        // The literals contain accented letters, so they are decoded as UTF-8; read as Latin-1, É
        // would become two characters.
        fields.description = QString::fromUtf8(sample.description);
        fields.category = sample.category;
        fields.slogans = {QString::fromUtf8(sample.slogan)};
        for (const char* highlight : sample.highlights)
            fields.highlights.append(QString::fromUtf8(highlight));
        fields.motivation = {QString::fromUtf8(sample.motivation)};
        // The id is left out, so the default argument draws a new one for each app. The row
        // "olvane-editor" thus ends as a macOS app with one slogan, three highlights and one
        // motivation.
        apps.append(AppItem(std::move(fields)));
    }
    return apps;
}

} // namespace

const QList<AppItem>& AppItem::sampleApps()
{
    // Function-local static: built once, thread-safe, same ids for the whole run.
    static const QList<AppItem> apps = buildSampleApps();
    // Setting a colour on a copied item detaches that copy and leaves this list as built.
    return apps;
}
