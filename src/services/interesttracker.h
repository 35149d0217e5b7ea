#pragma once

#include "model/appitem.h"
#include "model/portfolioitem.h"
#include "text/textsearch.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QUuid>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Counts how often each item is opened during the run and ranks the most viewed; also holds the
// catalogue search rule.
class InterestTracker : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<QUuid> topApps READ topApps NOTIFY viewCountsChanged)
    Q_PROPERTY(QList<QUuid> suggestedAppIds READ suggestedAppIds NOTIFY suggestedAppIdsChanged)

public:
    using QObject::QObject;

    void recordView(const PortfolioItem& item);
    qint64 viewCount(const QUuid& id) const;
    // At most 6 ids, most viewed first; ties in order of first view.
    QList<QUuid> topApps() const;
    // At most 10 ids, most viewed first; refreshed by every recorded view.
    const QList<QUuid>& suggestedAppIds() const { return m_suggestedAppIds; }

    // The apps matching a search text. Direct pass: apps whose name, description, a slogan or a
    // highlight contains the whole query (case ignored, diacritics significant), in catalogue
    // order. When none does, word pass: the apps where every word of the query (white space and
    // punctuation are none; a word of one letter counts only standing alone, as in "C++") occurs
    // in some field, ranked by the number of (word, field) pairs that match; ties keep catalogue
    // order. A word more never lists more apps.
    static QList<AppItem> smartFilter(const QList<AppItem>& apps, const QString& query);

Q_SIGNALS:
    void viewCountsChanged();
    void suggestedAppIdsChanged();

private:
    QList<QUuid> mostViewed(qsizetype limit) const;

    struct Count {
        QUuid id;
        qint64 views = 0;
    };
    QList<Count> m_counts; // in order of first view, so equal counts rank deterministically
    QHash<QUuid, qsizetype> m_index;
    QList<QUuid> m_suggestedAppIds;
};

// A catalogue prepared once for searches that follow every keystroke: filter() answers exactly
// what smartFilter() would, much faster. Under the Standard comparison it answers the same rule
// with accents ignored too ("meteo" finds "Météo").
class SearchIndex
{
public:
    SearchIndex() = default;
    explicit SearchIndex(const QList<AppItem>& apps, const QLocale& locale = QLocale::system(),
                         Text::Comparison comparison = Text::Comparison::CaseInsensitive);

    const QList<AppItem>& apps() const { return m_apps; }
    QList<AppItem> filter(const QString& query) const;

private:
    // Fields of this app holding the key, at most one when first is set.
    qsizetype fieldsWith(qsizetype app, const Text::PreparedText& needle, bool first) const;
    bool mayHold(qsizetype app, const std::array<std::uint64_t, 32>& signature) const;

    QList<AppItem> m_apps;
    QLocale m_locale;
    Text::Comparison m_comparison = Text::Comparison::CaseInsensitive;
    // Every app's prepared field keys side by side, each key followed by a 0 unit, with a bit per
    // unit for where a match may start and end.
    std::u16string m_units;
    std::vector<std::uint64_t> m_mayStart;
    std::vector<std::uint64_t> m_mayEnd;
    std::vector<std::size_t> m_appStart;      // m_units offset of each app, plus the end
    std::vector<std::size_t> m_fieldEnds;     // m_units offset of every key's 0 unit
    std::vector<std::size_t> m_appFirstField; // m_fieldEnds index of each app's first, plus one
    std::vector<std::uint32_t> m_unitCounts;  // occurrences of each unit, to test rare ones first
    // Per app, a Bloom filter of the units and pairs of units of its keys: most apps that cannot
    // match are skipped without reading their keys.
    std::vector<std::array<std::uint64_t, 32>> m_signatures;
    // Per app, sorted: each unit that matches alone somewhere, with the number of fields where.
    std::vector<std::pair<char16_t, std::uint32_t>> m_singles;
    std::vector<std::size_t> m_appSingles; // m_singles index of each app's first, plus the end
    // Fields the collator search must answer (contractions), by app.
    std::vector<QString> m_unprepared;
    std::vector<std::uint32_t> m_unpreparedStart; // per app, plus the end
};
