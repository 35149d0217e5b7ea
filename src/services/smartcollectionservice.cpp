#include "smartcollectionservice.h"

#include "text/nametagger.h"
#include "text/textsearch.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

const QList<SmartCollectionService::TopicRule>& SmartCollectionService::topicRules()
{
    static const QList<TopicRule> rules = [] {
        const auto tr = [](const char* name) {
            return QCoreApplication::translate("SmartCollection", name);
        };
        return QList<TopicRule>{
            {tr(QT_TRANSLATE_NOOP("SmartCollection", "Social & Messagerie")),
             u"message"_qs,
             {u"chat"_qs, u"message"_qs, u"social"_qs, u"discussion"_qs, u"talk"_qs,
              u"communicat"_qs, u"messagerie"_qs, u"conversation"_qs, u"discord"_qs}},
            {tr(QT_TRANSLATE_NOOP("SmartCollection", "Productivité")),
             u"pencil.and.outline"_qs,
             {u"note"_qs, u"task"_qs, u"editor"_qs, u"write"_qs, u"productivity"_qs,
              u"organiser"_qs, u"gestion"_qs, u"tâche"_qs, u"todo"_qs, u"kanban"_qs, u"board"_qs,
              u"planning"_qs}},
            {tr(QT_TRANSLATE_NOOP("SmartCollection", "Musique & Audio")),
             u"music.note"_qs,
             {u"music"_qs, u"audio"_qs, u"song"_qs, u"playlist"_qs, u"sound"_qs, u"musique"_qs,
              u"listen"_qs, u"beat"_qs}},
            {tr(QT_TRANSLATE_NOOP("SmartCollection", "Fitness & Santé")),
             u"figure.run"_qs,
             {u"fitness"_qs, u"sport"_qs, u"run"_qs, u"workout"_qs, u"health"_qs, u"entraîn"_qs,
              u"fit"_qs, u"exercise"_qs, u"course"_qs}},
            {tr(QT_TRANSLATE_NOOP("SmartCollection", "Jeux & Divertissement")),
             u"gamecontroller"_qs,
             {u"game"_qs, u"jeu"_qs, u"puzzle"_qs, u"quest"_qs, u"race"_qs, u"adventure"_qs,
              u"jouer"_qs, u"arcade"_qs, u"gaming"_qs}},
            {tr(QT_TRANSLATE_NOOP("SmartCollection", "Photo & Vidéo")),
             u"camera"_qs,
             {u"photo"_qs, u"camera"_qs, u"image"_qs, u"filter"_qs, u"capture"_qs, u"vidéo"_qs,
              u"photo"_qs, u"gallery"_qs}},
            {tr(QT_TRANSLATE_NOOP("SmartCollection", "Éducation & Tutoriels")),
             u"book"_qs,
             {u"learn"_qs, u"course"_qs, u"tuto"_qs, u"éducation"_qs, u"apprendre"_qs,
              u"tutoriel"_qs, u"lesson"_qs, u"study"_qs}},
            {tr(QT_TRANSLATE_NOOP("SmartCollection", "Développement")),
             u"hammer"_qs,
             {u"code"_qs, u"dev"_qs, u"programming"_qs, u"developer"_qs, u"api"_qs, u"sdk"_qs,
              u"framework"_qs, u"swift"_qs, u"terminal"_qs}},
            {tr(QT_TRANSLATE_NOOP("SmartCollection", "Créativité & Design")),
             u"paintpalette"_qs,
             {u"design"_qs, u"create"_qs, u"art"_qs, u"draw"_qs, u"paint"_qs, u"creative"_qs,
              u"studio"_qs}},
            {tr(QT_TRANSLATE_NOOP("SmartCollection", "Voyage & Localisation")),
             u"map"_qs,
             {u"travel"_qs, u"map"_qs, u"location"_qs, u"voyage"_qs, u"place"_qs,
              u"navigation"_qs}},
        };
    }();
    return rules;
}

namespace {

// Name, description, slogans and highlights joined by spaces, lower case, diacritics folded.
QString topicText(const AppItem& app)
{
    QStringList parts{app.name(), app.description()};
    parts << app.slogans() << app.highlights();
    return Text::foldingDiacritics(parts.join(QLatin1Char(' ')).toLower());
}

QStringList ids(const QList<SmartCollection>& collections)
{
    QStringList list;
    for (const SmartCollection& collection : collections)
        list << collection.id();
    return list;
}

} // namespace

void SmartCollectionService::generateCollections(const QList<AppItem>& apps)
{
    QList<SmartCollection> result;

    // Each app's text is prepared once and tested against every keyword of every rule.
    QList<Text::PreparedText> texts;
    texts.reserve(apps.size());
    for (const AppItem& app : apps)
        texts.append(Text::PreparedText(topicText(app), Text::Comparison::Standard));

    for (const TopicRule& rule : topicRules()) {
        QList<Text::PreparedText> keywords;
        for (const QString& keyword : rule.keywords)
            keywords.append(Text::PreparedText(keyword, Text::Comparison::Standard));
        QList<AppItem> members;
        for (qsizetype i = 0; i < apps.size(); ++i) {
            const bool matches = std::any_of(
                keywords.cbegin(), keywords.cend(),
                [&](const Text::PreparedText& keyword) { return texts[i].contains(keyword); });
            if (matches)
                members.append(apps[i]);
        }
        if (members.size() >= 2)
            result.append(SmartCollection(rule.name, rule.name, rule.icon, members));
    }

    discoverThemes(apps, result);

    const bool changed = ids(result) != ids(m_collections);
    m_collections = result;
    if (changed)
        Q_EMIT collectionsChanged();
}

void SmartCollectionService::discoverThemes(const QList<AppItem>& apps,
                                            QList<SmartCollection>& into) const
{
    struct Word {
        qsizetype occurrences = 0;
        QList<AppItem> apps;
        QSet<QUuid> appIds;
    };
    QHash<QString, qsizetype> index;
    QList<std::pair<QString, Word>> words; // in order of first mention

    for (const AppItem& app : apps) {
        QStringList texts{app.description()};
        texts << app.slogans() << app.highlights();
        for (const QString& text : texts) {
            for (const Text::TaggedToken& token : Text::tagNames(text)) {
                if (token.tag == Text::NameTag::None)
                    continue;
                const QString word = token.text.toLower();
                auto it = index.constFind(word);
                if (it == index.constEnd()) {
                    it = index.insert(word, words.size());
                    words.append({word, Word()});
                }
                Word& entry = words[*it].second;
                ++entry.occurrences;
                if (!entry.appIds.contains(app.id())) {
                    entry.appIds.insert(app.id());
                    entry.apps.append(app);
                }
            }
        }
    }

    QSet<QString> taken;
    for (const SmartCollection& collection : into)
        taken.insert(collection.id());
    for (const auto& [word, entry] : words) {
        const QString name = capitalized(word);
        if (entry.occurrences < 2 || word.size() <= 3 || entry.apps.size() < 2 ||
            taken.contains(name))
            continue;
        taken.insert(name);
        into.append(SmartCollection(name, name, themeIcon, entry.apps));
    }
}

QList<SmartCollection> SmartCollectionService::collections(const AppItem& app) const
{
    QList<SmartCollection> result;
    for (const SmartCollection& collection : m_collections) {
        if (collection.contains(app.id()))
            result.append(collection);
    }
    return result;
}

QList<AppItem> SmartCollectionService::suggestions(const AppItem& app,
                                                   const QList<AppItem>& from) const
{
    QSet<QUuid> related;
    for (const SmartCollection& collection : collections(app)) {
        for (const AppItem& member : collection.apps())
            related.insert(member.id());
    }
    QList<AppItem> result;
    for (const AppItem& candidate : from) {
        if (candidate.id() != app.id() && related.contains(candidate.id()))
            result.append(candidate);
    }
    return result;
}

QString SmartCollectionService::capitalized(const QString& word)
{
    QString result = word.toLower();
    bool startOfWord = true;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar c = result.at(i);
        if (c.isSpace() || c == QLatin1Char('-')) {
            startOfWord = true;
        } else if (startOfWord) {
            result.replace(i, 1, c.toUpper());
            startOfWord = false;
        }
    }
    return result;
}
