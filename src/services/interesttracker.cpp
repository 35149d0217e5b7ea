/*
 * Counts item views and ranks them, and searches the catalogue in two ways under one rule.
 * recordView() feeds the counts from which topApps() and the suggestions are drawn. smartFilter()
 * reads the app fields directly, while SearchIndex prepares them once: its constructor packs the
 * field keys into one buffer with offsets, bit maps and signatures, and filter() uses a cheap
 * signature test where it can before fieldsWith() scans an app's keys. Both searches try the whole
 * query first and turn to single words only when no app matches. A change to the rule in one needs
 * the same change in the other.
 */
#include "interesttracker.h"

#include "text/textsearch.h"
#include "text/wordtokens.h"

#include <algorithm>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

// m_index maps an id to its position in m_counts. Entries are only appended, so a stored position
// stays valid; removing or reordering them would break the lookup.
void InterestTracker::recordView(const PortfolioItem& item)
{
    const QUuid id = item.id();
    const auto it = m_index.constFind(id);
    if (it == m_index.constEnd()) {
        // Must come before the append: the size at this point is the position the new entry will
        // take.
        m_index.insert(id, m_counts.size());
        m_counts.append({id, 1});
    } else {
        ++m_counts[*it].views;
    }
    // Sent before the suggestions are refreshed, so a directly connected slot still reads the
    // previous suggestedAppIds().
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
    // Sorts a copy, because m_index relies on the order of m_counts. With views A 2, B 5, C 2 the
    // stable sort gives B, A, C, and a limit of 2 returns B, A.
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

// The words of the query, lower-cased. White space and punctuation are no words: a space or a
// "+" occurs in nearly every app, so "C++" or "carte musique" would list the whole catalogue.
QStringList queryWords(const QString& query)
{
    QStringList words;
    for (const Text::WordToken& token : Text::wordTokens(query)) {
        if (token.kind == Text::WordToken::Kind::Word)
            words << token.text.toLower();
    }
    return words;
}

// Whether a word of one character stands alone in the field: inside other words, "c" of "C++"
// or "a" of "a&b" would be found in nearly every app.
bool isLetter(const QString& word)
{
    // A single UTF-16 unit, or two that begin with a surrogate and so form one character. Digits
    // pass too, whatever the name says.
    return word.size() == 1 || (word.size() == 2 && QChar::isSurrogate(word.at(0).unicode()));
}

bool standsAlone(const QString& field, const QString& word, Text::Comparison comparison,
                 const QLocale& locale)
{
    // Two texts that each contain the other are equal under the comparison. For "c", the token "C"
    // passes both tests, while "Calc" contains "c" but is not contained in it.
    for (const Text::WordToken& token : Text::wordTokens(field)) {
        if (token.kind == Text::WordToken::Kind::Word &&
            Text::localizedContains(token.text, word, comparison, locale) &&
            Text::localizedContains(word, token.text, comparison, locale))
            return true;
    }
    return false;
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

    // Word pass: every word in some field, so that a word more narrows the result; one point
    // per (word, field) pair.
    const QStringList words = queryWords(query);
    // Without this return, a query of punctuation alone would leave everyWord true for each app
    // and list the whole catalogue.
    if (words.isEmpty())
        return {};
    QList<std::pair<qsizetype, AppItem>> scored;
    for (const AppItem& app : apps) {
        const QStringList fields = searchedFields(app);
        qsizetype score = 0;
        bool everyWord = true;
        // For "carte musique", an app with "carte" in its name and description and "musique" in
        // one slogan scores 3. One with "carte" in four fields but no "musique" is dropped despite
        // its higher score. A word typed twice counts twice.
        for (const QString& word : words) {
            const auto held =
                std::count_if(fields.cbegin(), fields.cend(), [&](const QString& field) {
                    return isLetter(word)
                               ? standsAlone(field, word, Text::Comparison::CaseInsensitive,
                                             QLocale::system())
                               : occurs(field, word);
                });
            everyWord = everyWord && held > 0;
            score += held;
        }
        if (everyWord)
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

namespace {

using Signature = std::array<std::uint64_t, 32>;

void setBit(Signature& signature, std::uint32_t hash)
{
    // The top bits pick the position: a hash of 0x10400000 gives 130, which is bit 2 of word 2.
    const std::uint32_t bit = hash >> 21; // 11 bits: 2048 per signature
    signature[bit / 64] |= std::uint64_t(1) << (bit % 64);
}

std::uint32_t unitHash(char16_t unit)
{
    return (std::uint32_t(unit) ^ 0x5bd1e995u) * 0x9E3779B1u;
}

std::uint32_t pairHash(char16_t a, char16_t b)
{
    // The first unit fills the high half, so "ab" and "ba" get different hashes.
    return ((std::uint32_t(a) << 16) | b) * 0x85EBCA77u;
}

std::uint32_t tripleHash(char16_t a, char16_t b, char16_t c)
{
    return (pairHash(a, b) ^ (std::uint32_t(c) * 0xC2B2AE35u)) * 0x27D4EB2Fu;
}

// The bits a key sets: its units, pairs and triples of consecutive units.
void addKey(Signature& signature, std::u16string_view key)
{
    // The units, pairs and triples of a substring all occur in the longer text as well, so its
    // bits are a subset of that text's bits. mayHold() rests on this, and needles must go through
    // this same function as the indexed keys. For "app" it adds three units, two pairs and one
    // triple.
    for (std::size_t i = 0; i < key.size(); ++i) {
        setBit(signature, unitHash(key[i]));
        if (i + 1 < key.size())
            setBit(signature, pairHash(key[i], key[i + 1]));
        if (i + 2 < key.size())
            setBit(signature, tripleHash(key[i], key[i + 1], key[i + 2]));
    }
}

bool testBit(const std::vector<std::uint64_t>& bits, std::size_t at)
{
    return (bits[at / 64] >> (at % 64)) & 1u;
}

void putBit(std::vector<std::uint64_t>& bits, std::size_t at)
{
    if (at / 64 >= bits.size())
        bits.resize(at / 64 + 1, 0);
    bits[at / 64] |= std::uint64_t(1) << (at % 64);
}

// Two positions of a pattern whose units are rare in the indexed text, to test first.
struct Anchors {
    std::size_t first = 0;
    std::size_t second = 0;
};

// The first position in [from, end) where pattern occurs, bounds aside; npos when none.
std::size_t findKey(const char16_t* text, std::size_t from, std::size_t end,
                    std::u16string_view pattern, Anchors anchors)
{
    const std::size_t m = pattern.size();
    // Returns before end - m could wrap around, the offsets being unsigned. The pattern must not
    // be empty, since its anchor units are read below.
    if (end < from + m)
        return std::u16string_view::npos;
    const std::size_t last = end - m; // last possible start
    const std::size_t p1 = anchors.first;
    const std::size_t p2 = anchors.second;
    const char16_t u1 = pattern[p1];
    const char16_t u2 = pattern[p2];
    const auto equals = [&](std::size_t at) {
        return std::memcmp(text + at, pattern.data(), m * sizeof(char16_t)) == 0;
    };
    std::size_t at = from;
#ifdef __SSE2__
    // Eight starts at a time: both anchor units must match.
    const __m128i v1 = _mm_set1_epi16(static_cast<short>(u1));
    const __m128i v2 = _mm_set1_epi16(static_cast<short>(u2));
    // Runs only while all eight starts are at or before last. The highest unit loaded is then at
    // most last + m - 1, which is end - 1, so the loads stay inside the range.
    for (; at + 8 <= last + 1; at += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at + p1));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at + p2));
        auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(a, v1), _mm_cmpeq_epi16(b, v2))));
        // Takes candidates from the lowest up, so the first hit is the earliest. A match in the
        // fourth lane sets bits 6 and 7; ctz gives 6, hence offset 3. Matching anchors only
        // suggest a place, and equals() then compares the whole pattern.
        while (mask != 0) {
            const auto offset = static_cast<std::size_t>(__builtin_ctz(mask)) / 2;
            if (equals(at + offset))
                return at + offset;
            mask &= ~(3u << (offset * 2)); // two mask bits per unit
        }
    }
#endif
    // Takes the starts left over, fewer than eight, or the whole range without SSE2.
    for (; at <= last; ++at) {
        if (text[at + p1] == u1 && text[at + p2] == u2 && equals(at))
            return at;
    }
    return std::u16string_view::npos;
}

} // namespace

SearchIndex::SearchIndex(const QList<AppItem>& apps, const QLocale& locale,
                         Text::Comparison comparison)
    : m_apps(apps)
    , m_locale(locale)
    , m_comparison(comparison)
{
    m_unitCounts.assign(0x10000, 0);
    // Per unit, the last field and app that counted it as a match of its own.
    std::vector<std::uint32_t> fieldSeen(0x10000, 0);
    std::vector<std::uint32_t> appFields(0x10000, 0);
    std::vector<char16_t> appUnits;
    // Each field gets a fresh stamp, beginning at 1, so fieldSeen needs no clearing between fields
    // and 0 means not seen yet.
    std::uint32_t fieldStamp = 0;
    m_appStart.reserve(size_t(apps.size()) + 1);
    m_signatures.reserve(size_t(apps.size()));
    m_unpreparedStart.reserve(size_t(apps.size()) + 1);
    for (const AppItem& app : apps) {
        // Records where this app begins in each shared array. Its part ends where the next app's
        // begins, which is why one more entry is pushed after the loop.
        m_appStart.push_back(m_units.size());
        m_appFirstField.push_back(m_fieldEnds.size());
        m_appSingles.push_back(m_singles.size());
        m_unpreparedStart.push_back(std::uint32_t(m_unprepared.size()));
        Signature signature{};
        for (const QString& field : searchedFields(app)) {
            if (field.isEmpty())
                continue;
            const Text::PreparedText prepared(field, comparison, locale);
            if (!prepared.isPrepared()) {
                // Such a field adds nothing to the signature, so count() must not rule out its app
                // by signature.
                m_unprepared.push_back(field);
                continue;
            }
            const std::u16string_view key = prepared.key();
            const std::size_t base = m_units.size();
            m_units.append(key);
            m_fieldEnds.push_back(m_units.size());
            // The separator keeps a match from running into the next field, as long as the
            // needle's key holds no 0 unit.
            m_units.push_back(u'\0');
            for (const char16_t unit : key)
                ++m_unitCounts[unit];
            ++fieldStamp;
            for (std::size_t i = 0; i < key.size(); ++i) {
                const bool start = prepared.mayStartAt(i);
                const bool end = prepared.mayEndAfter(i);
                if (start)
                    putBit(m_mayStart, base + i);
                if (end)
                    putBit(m_mayEnd, base + i);
                // A unit where a match may both start and end is a hit for a one-unit needle. The
                // stamp counts it once per field, however often it recurs there.
                if (start && end && fieldSeen[key[i]] != fieldStamp) {
                    fieldSeen[key[i]] = fieldStamp;
                    if (appFields[key[i]]++ == 0)
                        appUnits.push_back(key[i]);
                }
            }
            addKey(signature, key);
        }
        m_signatures.push_back(signature);
        // Sorted because fieldsWith() looks units up by binary search. Only the counters this app
        // touched are reset, which avoids clearing all 65536 for each app.
        std::sort(appUnits.begin(), appUnits.end());
        for (const char16_t unit : appUnits) {
            m_singles.push_back({unit, appFields[unit]});
            appFields[unit] = 0;
        }
        appUnits.clear();
    }
    m_appStart.push_back(m_units.size());
    m_appFirstField.push_back(m_fieldEnds.size());
    m_appSingles.push_back(m_singles.size());
    m_unpreparedStart.push_back(std::uint32_t(m_unprepared.size()));
    // putBit() grows the maps only as far as the last bit set; this pads them so testBit() can
    // read at any offset in m_units.
    m_mayStart.resize(m_units.size() / 64 + 1, 0);
    m_mayEnd.resize(m_units.size() / 64 + 1, 0);
}

bool SearchIndex::mayHold(qsizetype app, const std::array<std::uint64_t, 32>& signature) const
{
    // False is certain: a unit, pair or triple of the needle is missing from the app's prepared
    // keys. True is only a maybe, since different hashes can share a bit and the pieces may come
    // from separate fields.
    const Signature& own = m_signatures[size_t(app)];
    for (std::size_t i = 0; i < own.size(); ++i) {
        if ((own[i] & signature[i]) != signature[i])
            return false;
    }
    return true;
}

qsizetype SearchIndex::fieldsWith(qsizetype app, const Text::PreparedText& needle, bool first) const
{
    qsizetype fields = 0;
    const std::u16string_view key = needle.key();
    const std::size_t m = key.size();
    // The rarest unit, then the rarest other one (or the same when the key has one kind).
    Anchors anchors;
    // With counts j 2, a 90 and z 5, the key "jazz" gets its j at 0 as first anchor and the z at 2
    // as second. For "zzz" both stay at 0.
    for (std::size_t i = 1; i < m; ++i) {
        if (m_unitCounts[key[i]] < m_unitCounts[key[anchors.first]])
            anchors.first = i;
    }
    anchors.second = anchors.first;
    for (std::size_t i = 0; i < m; ++i) {
        if (key[i] != key[anchors.first] &&
            (key[anchors.second] == key[anchors.first] ||
             m_unitCounts[key[i]] < m_unitCounts[key[anchors.second]]))
            anchors.second = i;
    }
    const char16_t* units = m_units.data();
    const std::size_t end = m_appStart[size_t(app) + 1];
    std::size_t field = m_appFirstField[size_t(app)];
    if (m == 1) {
        // One unit: the fields holding it were counted when the index was built.
        const auto begin = m_singles.begin() + std::ptrdiff_t(m_appSingles[size_t(app)]);
        const auto last = m_singles.begin() + std::ptrdiff_t(m_appSingles[size_t(app) + 1]);
        const auto found =
            std::lower_bound(begin, last, key[0],
                             [](const auto& entry, char16_t unit) { return entry.first < unit; });
        if (found != last && found->first == key[0])
            fields = first ? 1 : qsizetype(found->second);
        if (fields > 0 && first)
            return 1;
    }
    // A one-unit key starts at end and so skips the scan, but the unprepared fields below are
    // still searched.
    for (std::size_t at = m == 1 ? end : m_appStart[size_t(app)]; at < end;) {
        at = findKey(units, at, end, key, anchors);
        if (at == std::u16string_view::npos)
            break;
        if (!testBit(m_mayStart, at) || !testBit(m_mayEnd, at + m - 1)) {
            ++at;
            continue;
        }
        if (++fields == 1 && first)
            return 1;
        // On to the next field, past the 0 unit ending this one.
        while (m_fieldEnds[field] < at)
            ++field;
        // Makes each field count once. In "ab", 0, "cab", 0 the needle "ab" hits at 0, its field
        // ends at 2 and the scan resumes at 3; the hit at 4 then moves it to 7, the end.
        at = m_fieldEnds[field++] + 1;
    }
    for (std::uint32_t i = m_unpreparedStart[size_t(app)]; i < m_unpreparedStart[size_t(app) + 1];
         ++i) {
        if (Text::localizedContains(m_unprepared[i], needle.text(), m_comparison, m_locale)) {
            if (++fields == 1 && first)
                return 1;
        }
    }
    return fields;
}

QList<AppItem> SearchIndex::filter(const QString& query) const
{
    if (query.isEmpty())
        return m_apps;

    // Needles the keys cannot answer (contractions, only ignorable characters): field by field.
    const auto slowCount = [this](qsizetype app, const QString& needle, bool first) {
        qsizetype fields = 0;
        for (const QString& field : searchedFields(m_apps[app])) {
            if (Text::localizedContains(field, needle, m_comparison, m_locale)) {
                if (++fields == 1 && first)
                    return qsizetype(1);
            }
        }
        return fields;
    };
    const auto count = [&](qsizetype app, const Text::PreparedText& needle,
                           const Signature& signature, bool first) -> qsizetype {
        // An empty key must take this path too, as fieldsWith() reads its units without a check.
        if (!needle.isPrepared() || needle.key().empty())
            return slowCount(app, needle.text(), first);
        const bool unprepared =
            m_unpreparedStart[size_t(app)] != m_unpreparedStart[size_t(app) + 1];
        if (!unprepared && !mayHold(app, signature))
            return 0;
        return fieldsWith(app, needle, first);
    };
    const auto signatureOf = [](const Text::PreparedText& needle) {
        Signature signature{};
        addKey(signature, needle.key());
        return signature;
    };

    const Text::PreparedText needle(query, m_comparison, m_locale);
    const Signature needleSignature = signatureOf(needle);
    QList<AppItem> direct;
    for (qsizetype i = 0; i < m_apps.size(); ++i) {
        if (count(i, needle, needleSignature, true) > 0)
            direct.append(m_apps[i]);
    }
    if (!direct.isEmpty())
        return direct;

    // Each distinct word once, weighted by how often the query holds it.
    QList<std::pair<QString, qsizetype>> distinct;
    for (const QString& token : queryWords(query)) {
        // In "jeu jeu carte", "jeu" gets weight 2, which matches smartFilter() counting it twice.
        const auto same = std::find_if(distinct.begin(), distinct.end(),
                                       [&](const auto& entry) { return entry.first == token; });
        if (same == distinct.end())
            distinct.append({token, 1});
        else
            ++same->second;
    }
    // One-letter words last: they are tested word by word, on the apps the others left.
    std::stable_partition(distinct.begin(), distinct.end(),
                          [](const auto& entry) { return !isLetter(entry.first); });
    // An app missing one word is out: its score stays 0, and later words skip it.
    std::vector<qsizetype> scores(size_t(m_apps.size()), distinct.isEmpty() ? 0 : 1);
    for (const auto& [token, weight] : distinct) {
        const Text::PreparedText prepared(token, m_comparison, m_locale);
        const Signature signature = signatureOf(prepared);
        for (qsizetype i = 0; i < m_apps.size(); ++i) {
            if (scores[size_t(i)] == 0)
                continue;
            qsizetype held = 0;
            // For a one-letter word, count() only asks whether it occurs at all, which spares most
            // of the work of splitting fields into tokens. The score comes from the fields where
            // it stands alone.
            if (!isLetter(token)) {
                held = count(i, prepared, signature, false);
            } else if (count(i, prepared, signature, true) > 0) {
                for (const QString& field : searchedFields(m_apps[i]))
                    held += standsAlone(field, token, m_comparison, m_locale) ? 1 : 0;
            }
            // Scores start at 1 so that 0 can mean out; the extra point is the same for each app
            // and leaves the ranking alone. Weight 2 in two fields and weight 1 in one field give
            // 1 + 4 + 1 = 6.
            scores[size_t(i)] = held == 0 ? 0 : scores[size_t(i)] + weight * held;
        }
    }
    QList<std::pair<qsizetype, qsizetype>> scored; // (score, app index)
    for (qsizetype i = 0; i < m_apps.size(); ++i) {
        if (scores[size_t(i)] > 0)
            scored.append({scores[size_t(i)], i});
    }
    // The pairs were appended in catalogue order, so a stable sort keeps that order among equal
    // scores.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<AppItem> ranked;
    ranked.reserve(scored.size());
    for (const auto& [score, index] : scored)
        ranked.append(m_apps[index]);
    return ranked;
}
