#include "interesttracker.h"

#include "text/textsearch.h"
#include "text/wordtokens.h"

#include <algorithm>
#include <span>

void InterestTracker::recordView(const PortfolioItem& item)
{
    const QUuid id = item.id();
    const auto it = m_index.constFind(id);
    if (it == m_index.constEnd()) {
        m_index.insert(id, m_counts.size());
        m_counts.append({id, 1});
    } else {
        ++m_counts[*it].views;
    }
    Q_EMIT viewCountsChanged();

    const QList<QUuid> suggestions = mostViewed(10);
    if (suggestions != m_suggestedAppIds) {
        m_suggestedAppIds = suggestions;
        Q_EMIT suggestedAppIdsChanged();
    }
}

qint64 InterestTracker::viewCount(const QUuid& id) const
{
    const auto it = m_index.constFind(id);
    return it == m_index.constEnd() ? 0 : m_counts.at(*it).views;
}

QList<QUuid> InterestTracker::topApps() const
{
    return mostViewed(6);
}

QList<QUuid> InterestTracker::mostViewed(qsizetype limit) const
{
    QList<Count> sorted = m_counts;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Count& a, const Count& b) { return a.views > b.views; });
    QList<QUuid> ids;
    for (const Count& count : sorted) {
        if (ids.size() == limit)
            break;
        if (count.views > 0)
            ids.append(count.id);
    }
    return ids;
}

namespace {

// The fields a search looks at, in order: name, description, slogans, highlights.
QStringList searchedFields(const AppItem& app)
{
    QStringList fields{app.name(), app.description()};
    fields << app.slogans() << app.highlights();
    return fields;
}

QStringList queryTokens(const QString& query)
{
    QStringList tokens;
    for (const Text::WordToken& token : Text::wordTokens(query))
        tokens << token.text.toLower();
    return tokens;
}

} // namespace

QList<AppItem> InterestTracker::smartFilter(const QList<AppItem>& apps, const QString& query)
{
    if (query.isEmpty())
        return apps;
    const auto occurs = [](const QString& field, const QString& needle) {
        return Text::localizedCaseInsensitiveContains(field, needle);
    };

    // Direct pass: the whole query in one field, catalogue order.
    QList<AppItem> direct;
    for (const AppItem& app : apps) {
        const QStringList fields = searchedFields(app);
        if (std::any_of(fields.cbegin(), fields.cend(),
                        [&](const QString& field) { return occurs(field, query); }))
            direct.append(app);
    }
    if (!direct.isEmpty())
        return direct;

    // Token pass: one point per (token, field) pair; white space and punctuation tokens count.
    const QStringList tokens = queryTokens(query);
    QList<std::pair<qsizetype, AppItem>> scored;
    for (const AppItem& app : apps) {
        qsizetype score = 0;
        for (const QString& field : searchedFields(app)) {
            for (const QString& token : tokens)
                score += occurs(field, token) ? 1 : 0;
        }
        if (score > 0)
            scored.append({score, app});
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<AppItem> ranked;
    ranked.reserve(scored.size());
    for (const auto& [score, app] : scored)
        ranked.append(app);
    return ranked;
}

SearchIndex::SearchIndex(const QList<AppItem>& apps, const QLocale& locale)
    : m_apps(apps)
    , m_locale(locale)
{
    m_fieldStart.reserve(apps.size() + 1);
    for (const AppItem& app : apps) {
        m_fieldStart.append(m_fields.size());
        for (const QString& field : searchedFields(app))
            m_fields.append(Text::PreparedText(field, Text::Comparison::CaseInsensitive, locale));
    }
    m_fieldStart.append(m_fields.size());
}

QList<AppItem> SearchIndex::filter(const QString& query) const
{
    if (query.isEmpty())
        return m_apps;
    const auto fieldsOf = [this](qsizetype app) {
        return std::span(m_fields.constData() + m_fieldStart[app],
                         size_t(m_fieldStart[app + 1] - m_fieldStart[app]));
    };

    const Text::PreparedText needle(query, Text::Comparison::CaseInsensitive, m_locale);
    QList<AppItem> direct;
    for (qsizetype i = 0; i < m_apps.size(); ++i) {
        for (const Text::PreparedText& field : fieldsOf(i)) {
            if (field.contains(needle)) {
                direct.append(m_apps[i]);
                break;
            }
        }
    }
    if (!direct.isEmpty())
        return direct;

    QList<Text::PreparedText> tokens;
    for (const QString& token : queryTokens(query))
        tokens.append(Text::PreparedText(token, Text::Comparison::CaseInsensitive, m_locale));
    QList<std::pair<qsizetype, qsizetype>> scored; // (score, app index)
    for (qsizetype i = 0; i < m_apps.size(); ++i) {
        qsizetype score = 0;
        for (const Text::PreparedText& field : fieldsOf(i)) {
            for (const Text::PreparedText& token : tokens)
                score += field.contains(token) ? 1 : 0;
        }
        if (score > 0)
            scored.append({score, i});
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<AppItem> ranked;
    ranked.reserve(scored.size());
    for (const auto& [score, index] : scored)
        ranked.append(m_apps[index]);
    return ranked;
}
