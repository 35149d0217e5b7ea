#include "smartcollectionservice.h"

#include "text/nametagger.h"
#include "text/textsearch.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QtConcurrent>
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

const QList<SmartCollectionService::TopicRule>& SmartCollectionService::topicRules()
{
    static const QList<TopicRule> rules = [] {
        const auto translated = [](const char* name) {
            return QCoreApplication::translate("SmartCollection", name);
        };
        return QList<TopicRule>{
            //: Smart collection name
            {translated(QT_TRANSLATE_NOOP("SmartCollection", "Social & Messagerie")),
             u"message"_qs,
             {u"chat"_qs, u"message"_qs, u"social"_qs, u"discussion"_qs, u"talk"_qs,
              u"communicat"_qs, u"messagerie"_qs, u"conversation"_qs, u"discord"_qs}},
            //: Smart collection name
            {translated(QT_TRANSLATE_NOOP("SmartCollection", "Productivité")),
             u"pencil.and.outline"_qs,
             {u"note"_qs, u"task"_qs, u"editor"_qs, u"write"_qs, u"productivity"_qs,
              u"organiser"_qs, u"gestion"_qs, u"tâche"_qs, u"todo"_qs, u"kanban"_qs, u"board"_qs,
              u"planning"_qs}},
            //: Smart collection name
            {translated(QT_TRANSLATE_NOOP("SmartCollection", "Musique & Audio")),
             u"music.note"_qs,
             {u"music"_qs, u"audio"_qs, u"song"_qs, u"playlist"_qs, u"sound"_qs, u"musique"_qs,
              u"listen"_qs, u"beat"_qs}},
            //: Smart collection name
            {translated(QT_TRANSLATE_NOOP("SmartCollection", "Fitness & Santé")),
             u"figure.run"_qs,
             {u"fitness"_qs, u"sport"_qs, u"run"_qs, u"workout"_qs, u"health"_qs, u"entraîn"_qs,
              u"fit"_qs, u"exercise"_qs, u"course"_qs}},
            //: Smart collection name
            {translated(QT_TRANSLATE_NOOP("SmartCollection", "Jeux & Divertissement")),
             u"gamecontroller"_qs,
             {u"game"_qs, u"jeu"_qs, u"puzzle"_qs, u"quest"_qs, u"race"_qs, u"adventure"_qs,
              u"jouer"_qs, u"arcade"_qs, u"gaming"_qs}},
            //: Smart collection name
            {translated(QT_TRANSLATE_NOOP("SmartCollection", "Photo & Vidéo")),
             u"camera"_qs,
             {u"photo"_qs, u"camera"_qs, u"image"_qs, u"filter"_qs, u"capture"_qs, u"vidéo"_qs,
              u"photo"_qs, u"gallery"_qs}},
            //: Smart collection name
            {translated(QT_TRANSLATE_NOOP("SmartCollection", "Éducation & Tutoriels")),
             u"book"_qs,
             {u"learn"_qs, u"course"_qs, u"tuto"_qs, u"éducation"_qs, u"apprendre"_qs,
              u"tutoriel"_qs, u"lesson"_qs, u"study"_qs}},
            //: Smart collection name
            {translated(QT_TRANSLATE_NOOP("SmartCollection", "Développement")),
             u"hammer"_qs,
             {u"code"_qs, u"dev"_qs, u"programming"_qs, u"developer"_qs, u"api"_qs, u"sdk"_qs,
              u"framework"_qs, u"swift"_qs, u"terminal"_qs}},
            //: Smart collection name
            {translated(QT_TRANSLATE_NOOP("SmartCollection", "Créativité & Design")),
             u"paintpalette"_qs,
             {u"design"_qs, u"create"_qs, u"art"_qs, u"draw"_qs, u"paint"_qs, u"creative"_qs,
              u"studio"_qs}},
            //: Smart collection name
            {translated(QT_TRANSLATE_NOOP("SmartCollection", "Voyage & Localisation")),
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
    qsizetype length = app.name().size() + 1 + app.description().size();
    for (const QStringList* parts : {&app.slogans(), &app.highlights()}) {
        for (const QString& part : *parts)
            length += 1 + part.size();
    }
    QString joined = app.name();
    joined.reserve(length);
    joined += QLatin1Char(' ') + app.description();
    for (const QStringList* parts : {&app.slogans(), &app.highlights()}) {
        for (const QString& part : *parts)
            joined += QLatin1Char(' ') + part;
    }
    return Text::lowerCasedFoldingDiacritics(joined);
}

QStringList ids(const QList<SmartCollection>& collections)
{
    QStringList list;
    for (const SmartCollection& collection : collections)
        list << collection.id();
    return list;
}

// Every rule's keywords, indexed by their first three key units: one pass over an app's key finds
// all the keywords it holds, where testing each keyword would read the key once per keyword.
class TopicMatcher
{
public:
    explicit TopicMatcher(const QList<SmartCollectionService::TopicRule>& rules)
    {
        Q_ASSERT(rules.size() <= 64);
        for (qsizetype rule = 0; rule < rules.size(); ++rule) {
            for (const QString& word : rules[rule].keywords) {
                Text::PreparedText keyword(word, Text::Comparison::Standard);
                // Keywords that the collator must answer, and the shortest: none in practice.
                if (!keyword.isPrepared() || keyword.key().size() < 3)
                    m_others.push_back({std::move(keyword), bit(rule)});
                else
                    m_keywords.push_back({std::move(keyword), bit(rule)});
            }
        }
        // Keyword indexes grouped by slot.
        m_slotStart.assign(slotCount + 1, 0);
        for (const Keyword& keyword : m_keywords) {
            const std::size_t slot = slotOf(keyword.text.key().data());
            ++m_slotStart[slot + 1];
            m_used[slot / 64] |= std::uint64_t(1) << (slot % 64);
        }
        for (std::size_t slot = 0; slot < slotCount; ++slot)
            m_slotStart[slot + 1] += m_slotStart[slot];
        m_slotKeywords.resize(m_keywords.size());
        std::vector<std::uint32_t> next(m_slotStart.begin(), m_slotStart.end() - 1);
        for (std::size_t index = 0; index < m_keywords.size(); ++index)
            m_slotKeywords[next[slotOf(m_keywords[index].text.key().data())]++] =
                static_cast<std::uint32_t>(index);
    }

    // One bit per rule, in rule order: whether text contains one of the rule's keywords.
    std::uint64_t rulesIn(const Text::PreparedText& text) const
    {
        std::uint64_t found = 0;
        const auto askEach = [&](const std::vector<Keyword>& keywords) {
            for (const Keyword& keyword : keywords) {
                if (!(found & keyword.rule) && text.contains(keyword.text))
                    found |= keyword.rule;
            }
        };
        askEach(m_others);
        if (!text.isPrepared()) {
            askEach(m_keywords);
            return found;
        }
        // Every occurrence that the bounds allow, as PreparedText::contains accepts them.
        const std::u16string_view key = text.key();
        for (std::size_t at = 0; at + 2 < key.size(); ++at) {
            const std::size_t slot = slotOf(key.data() + at);
            if (!(m_used[slot / 64] & (std::uint64_t(1) << (slot % 64))))
                continue;
            for (std::uint32_t i = m_slotStart[slot]; i < m_slotStart[slot + 1]; ++i) {
                const Keyword& keyword = m_keywords[m_slotKeywords[i]];
                const std::u16string_view pattern = keyword.text.key();
                if (!(found & keyword.rule) && key.substr(at, pattern.size()) == pattern &&
                    text.mayStartAt(at) && text.mayEndAfter(at + pattern.size() - 1))
                    found |= keyword.rule;
            }
        }
        return found;
    }

private:
    struct Keyword {
        Text::PreparedText text;
        std::uint64_t rule;
    };

    static std::uint64_t bit(qsizetype rule) { return std::uint64_t(1) << rule; }
    // Of the three units from units on.
    static std::size_t slotOf(const char16_t* units)
    {
        const std::uint32_t mixed = (std::uint32_t(units[0]) * 0x9E3779B1u) ^
                                    (std::uint32_t(units[1]) * 0x85EBCA77u) ^
                                    (std::uint32_t(units[2]) * 0xC2B2AE3Du);
        return mixed >> (32 - slotBits);
    }

    static constexpr int slotBits = 12;
    static constexpr std::size_t slotCount = std::size_t(1) << slotBits;
    std::vector<Keyword> m_keywords; // of three key units or more
    std::array<std::uint64_t, slotCount / 64> m_used{};
    std::vector<std::uint32_t> m_slotStart;
    std::vector<std::uint32_t> m_slotKeywords;
    std::vector<Keyword> m_others;
};

// The names an app's texts mention, lower case, in order, as places in one text.
struct AppNames {
    QString text;
    QList<Text::NameSpan> names;

    std::u16string_view name(qsizetype i) const
    {
        const QStringView view = QStringView(text).sliced(names[i].position, names[i].length);
        return {view.utf16(), std::size_t(view.size())};
    }
};

// The texts are tagged as one, a line apart: a line break ends a sentence and joins no names, so
// each tags as it would alone.
AppNames namesOf(const AppItem& app)
{
    qsizetype length = app.description().size();
    for (const QStringList* texts : {&app.slogans(), &app.highlights()}) {
        for (const QString& text : *texts)
            length += 1 + text.size();
    }
    QString joined = app.description();
    joined.reserve(length);
    for (const QStringList* texts : {&app.slogans(), &app.highlights()}) {
        for (const QString& text : *texts)
            joined += QLatin1Char('\n') + text;
    }
    AppNames found{QString(), Text::nameSpans(joined)};
    // The names side by side, lowered at once: lower case maps each character alone, one unit to
    // one unless it grows ("İ"), and then name by name.
    QString side;
    for (Text::NameSpan& name : found.names) {
        side += QStringView(joined).sliced(name.position, name.length);
        name.position = side.size() - name.length;
    }
    found.text = side.toLower();
    if (found.text.size() != side.size()) {
        found.text.clear();
        for (Text::NameSpan& name : found.names) {
            const QString lower = side.mid(name.position, name.length).toLower();
            name.position = found.text.size();
            name.length = lower.size();
            found.text += lower;
        }
    }
    return found;
}

// Themes: names that several apps' texts mention, in order of first mention.
void discoverThemes(const QList<AppItem>& apps, const std::vector<AppNames>& names,
                    QList<SmartCollection>& into)
{
    struct Word {
        qsizetype occurrences = 0;
        QList<AppItem> apps;
        QSet<QUuid> appIds;     // only where two apps share an id
        qsizetype lastApp = -1; // the app that mentioned it last
    };
    // Views into the apps' texts, which outlive the index.
    std::unordered_map<std::u16string_view, qsizetype> index;
    QList<std::pair<QString, Word>> words; // in order of first mention
    // With one app per id, an app is new to a word unless it mentioned the word just before.
    QSet<QUuid> allIds;
    allIds.reserve(apps.size());
    for (const AppItem& app : apps)
        allIds.insert(app.id());
    const bool sharedIds = allIds.size() != apps.size();

    for (qsizetype i = 0; i < apps.size(); ++i) {
        const AppItem& app = apps[i];
        const AppNames& mentions = names[size_t(i)];
        for (qsizetype m = 0; m < mentions.names.size(); ++m) {
            const std::u16string_view word = mentions.name(m);
            const auto [at, added] = index.try_emplace(word, words.size());
            if (added)
                words.append({QString::fromUtf16(word.data(), qsizetype(word.size())), Word()});
            Word& entry = words[at->second].second;
            ++entry.occurrences;
            if (entry.lastApp == i)
                continue;
            entry.lastApp = i;
            if (sharedIds) {
                if (entry.appIds.contains(app.id()))
                    continue;
                entry.appIds.insert(app.id());
            }
            entry.apps.append(app);
        }
    }

    QSet<QString> taken;
    for (const SmartCollection& collection : into)
        taken.insert(collection.id());
    for (const auto& [word, entry] : words) {
        const QString name = SmartCollectionService::capitalized(word);
        if (entry.occurrences < 2 || word.size() <= 3 || entry.apps.size() < 2 ||
            taken.contains(name))
            continue;
        taken.insert(name);
        into.append(SmartCollection(name, name, SmartCollectionService::themeIcon, entry.apps));
    }
}

} // namespace

void SmartCollectionService::generateCollections(const QList<AppItem>& apps)
{
    setCollections(collectionsFor(apps));
}

QList<SmartCollection> SmartCollectionService::collectionsFor(const QList<AppItem>& apps)
{
    const QList<TopicRule>& rules = topicRules();
    const TopicMatcher matcher(rules);

    // Apps are independent until the merge, which keeps catalogue order. One job matches every
    // app's topics, so that one thread alone prepares texts (the collation table is locked while
    // it does); the other jobs find the names of a run of apps each.
    struct Job {
        qsizetype begin = 0;
        qsizetype end = 0;
        bool topics = false;
    };
    constexpr qsizetype appsPerJob = 64;
    QList<Job> jobs{{0, apps.size(), true}};
    for (qsizetype begin = 0; begin < apps.size(); begin += appsPerJob)
        jobs.append({begin, std::min(begin + appsPerJob, apps.size()), false});
    std::vector<std::uint64_t> topics(size_t(apps.size()));
    std::vector<AppNames> names(size_t(apps.size()));
    QtConcurrent::blockingMap(jobs, [&](const Job& job) {
        for (qsizetype i = job.begin; i < job.end; ++i) {
            if (job.topics)
                topics[size_t(i)] = matcher.rulesIn(
                    Text::PreparedText(topicText(apps[i]), Text::Comparison::Standard));
            else
                names[size_t(i)] = namesOf(apps[i]);
        }
    });

    QList<SmartCollection> result;
    for (qsizetype rule = 0; rule < rules.size(); ++rule) {
        QList<AppItem> members;
        members.reserve(std::count_if(topics.cbegin(), topics.cend(), [rule](std::uint64_t found) {
            return found & (std::uint64_t(1) << rule);
        }));
        for (qsizetype i = 0; i < apps.size(); ++i) {
            if (topics[size_t(i)] & (std::uint64_t(1) << rule))
                members.append(apps[i]);
        }
        if (members.size() >= 2)
            result.append(
                SmartCollection(rules[rule].name, rules[rule].name, rules[rule].icon, members));
    }

    discoverThemes(apps, names, result);
    return result;
}

void SmartCollectionService::setCollections(QList<SmartCollection> collections)
{
    const bool changed = ids(collections) != ids(m_collections);
    m_collections = std::move(collections);
    if (changed)
        Q_EMIT collectionsChanged();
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
