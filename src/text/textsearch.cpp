#include "text/textsearch.h"

#include "text/icusupport.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/unorm2.h>
#include <unicode/usearch.h>
#include <unicode/uset.h>
#include <unicode/utf16.h>
#include <unordered_map>
#include <utility>

namespace Text {

namespace {

UCollationStrength strengthOf(Comparison comparison)
{
    return comparison == Comparison::CaseInsensitive ? UCOL_SECONDARY : UCOL_PRIMARY;
}

UCollator* openCollator(const QByteArray& localeId, Comparison comparison)
{
    UErrorCode error = U_ZERO_ERROR;
    UCollator* collator = ucol_open(localeId.constData(), &error);
    if (U_FAILURE(error)) {
        error = U_ZERO_ERROR;
        collator = ucol_open("", &error);
    }
    if (U_FAILURE(error))
        return nullptr;
    ucol_setStrength(collator, strengthOf(comparison));
    return collator;
}

// One collator and one search per locale and comparison, per thread: opening them is the slow part.
struct Searcher {
    UCollator* collator = nullptr;
    UStringSearch* search = nullptr;

    Searcher() = default;
    Searcher(const Searcher&) = delete;
    Searcher& operator=(const Searcher&) = delete;
    ~Searcher()
    {
        if (search)
            usearch_close(search);
        if (collator)
            ucol_close(collator);
    }
};

Searcher& searcherFor(const QByteArray& localeId, Comparison comparison)
{
    thread_local std::map<std::pair<QByteArray, Comparison>, std::unique_ptr<Searcher>> searchers;
    std::unique_ptr<Searcher>& searcher = searchers[{localeId, comparison}];
    if (!searcher) {
        searcher = std::make_unique<Searcher>();
        searcher->collator = openCollator(localeId, comparison);
    }
    return *searcher;
}

bool searchContains(const QString& haystack, const QString& needle, Comparison comparison,
                    const QByteArray& localeId)
{
    // The collator search refuses empty texts; the platform finds an empty needle nowhere.
    if (haystack.isEmpty() || needle.isEmpty())
        return false;
    Searcher& searcher = searcherFor(localeId, comparison);
    if (!searcher.collator)
        return false;
    UErrorCode error = U_ZERO_ERROR;
    if (!searcher.search) {
        searcher.search =
            usearch_openFromCollator(Icu::units(needle), Icu::length(needle), Icu::units(haystack),
                                     Icu::length(haystack), searcher.collator, nullptr, &error);
    } else {
        usearch_setText(searcher.search, Icu::units(haystack), Icu::length(haystack), &error);
        usearch_setPattern(searcher.search, Icu::units(needle), Icu::length(needle), &error);
    }
    if (U_FAILURE(error))
        return false;
    const int32_t position = usearch_first(searcher.search, &error);
    return U_SUCCESS(error) && position != USEARCH_DONE;
}

// The canonical decomposition of cp into `into` (UTF-16); cp itself when it has none.
int32_t decompose(const UNormalizer2* nfd, UChar32 cp, UChar (&into)[32])
{
    UErrorCode error = U_ZERO_ERROR;
    int32_t length = unorm2_getDecomposition(nfd, cp, into, 32, &error);
    if (U_FAILURE(error) || length <= 0) {
        length = 0;
        U16_APPEND_UNSAFE(into, length, cp);
    }
    return length;
}

} // namespace

// The collation elements of every character met so far, at one strength, for one locale. The
// collator search compares the same elements, so matching prepared keys gives its answers as long
// as a text's elements are the concatenation of its characters' elements (no contraction).
class CollationTable
{
public:
    CollationTable(QByteArray localeId, Comparison comparison);
    CollationTable(const CollationTable&) = delete;
    CollationTable& operator=(const CollationTable&) = delete;
    ~CollationTable();

    static const CollationTable* forLocale(const QLocale& locale, Comparison comparison);

    const QByteArray& localeId() const { return m_localeId; }
    Comparison comparison() const { return m_comparison; }

    // Returns false when the text must be searched directly.
    bool prepare(const QString& text, std::u16string& key, std::vector<std::uint8_t>& bounds) const;

private:
    // prepare() for a text of single-character clusters where no contraction may apply; false,
    // with key and bounds unfinished, for any other.
    bool prepareSimple(const UChar* units, int32_t length, std::u16string& key,
                       std::vector<std::uint8_t>& bounds) const;

    enum Flag : std::uint8_t {
        Known = 1,
        FirstElementCounts = 2, // the character's first element survives the strength mask
        SimpleGrapheme = 4,     // never joins a grapheme cluster with a neighbour
        NfdBoundaryBefore = 8,
        NfdBoundaryAfter = 16,
        ContractionStart = 32, // begins a contraction, alone or decomposed
        ContractionPart = 64,  // may continue one

        Unsupported = 128, // more distinct elements than key units
    };
    struct Entry {
        std::uint32_t offset = 0;
        std::uint8_t count = 0;
        std::uint8_t flags = 0;
        std::uint16_t starter = 0; // with ContractionStart: index in m_contractions
    };
    struct Item {
        int32_t start;
        int32_t end;
        const Entry* entry;
        UChar32 cp;
    };

    const Entry& entry(UChar32 cp) const
    {
        if (cp < 0x10000 && (m_bmp[static_cast<std::size_t>(cp)].flags & Known))
            return m_bmp[static_cast<std::size_t>(cp)];
        return newEntry(cp);
    }
    // The entry of a character met for the first time, or beyond the BMP.
    const Entry& newEntry(UChar32 cp) const;
    bool continuesContraction(UChar32 cp, const std::vector<std::uint16_t>& starters) const;
    Entry compute(UChar32 cp) const;
    char16_t intern(std::uint32_t element) const;
    bool firstElementHasPrimary(const Entry& e) const
    {
        return m_primaryNonZero[m_pool[e.offset]] != 0;
    }

    const QByteArray m_localeId;
    const Comparison m_comparison;
    const std::uint32_t m_mask;
    UCollator* m_collator = nullptr;
    const UNormalizer2* m_nfd = nullptr;
    // Per first character of the collator's contractions, the characters that may follow it.
    std::map<UChar32, std::uint16_t> m_starterIndex;
    std::vector<std::vector<UChar32>> m_contractions;
    std::vector<UChar32> m_anyPart;

    mutable std::mutex m_mutex;
    mutable UCollationElements* m_elements = nullptr;
    mutable UBreakIterator* m_graphemes = nullptr;
    mutable std::vector<Entry> m_bmp;
    mutable std::unordered_map<UChar32, Entry> m_astral;
    mutable std::u16string m_pool;
    mutable std::unordered_map<std::uint32_t, char16_t> m_ids;
    mutable std::vector<std::uint8_t> m_primaryNonZero{0};
    mutable std::vector<Item> m_items;
    mutable std::vector<std::uint16_t> m_starters;
    mutable std::vector<std::uint8_t> m_isBoundary;
};

CollationTable::CollationTable(QByteArray localeId, Comparison comparison)
    : m_localeId(std::move(localeId))
    , m_comparison(comparison)
    , m_mask(comparison == Comparison::CaseInsensitive ? 0xFFFFFF00u : 0xFFFF0000u)
    , m_bmp(0x10000)
{
    m_collator = openCollator(m_localeId, comparison);
    UErrorCode error = U_ZERO_ERROR;
    m_nfd = unorm2_getNFDInstance(&error);
    if (!m_collator)
        return;
    USet* contractions = uset_openEmpty();
    ucol_getContractionsAndExpansions(m_collator, contractions, nullptr, true, &error);
    const int32_t items = uset_getItemCount(contractions);
    for (int32_t i = 0; i < items; ++i) {
        UChar32 first = 0;
        UChar32 last = 0;
        UChar buffer[64];
        error = U_ZERO_ERROR;
        const int32_t length = uset_getItem(contractions, i, &first, &last, buffer, 64, &error);
        if (U_FAILURE(error) || length <= 0)
            continue;
        int32_t at = 0;
        UChar32 cp = 0;
        U16_NEXT(buffer, at, length, cp);
        const auto [index, added] =
            m_starterIndex.emplace(cp, static_cast<std::uint16_t>(m_contractions.size()));
        if (added)
            m_contractions.emplace_back();
        while (at < length) {
            U16_NEXT(buffer, at, length, cp);
            m_contractions[index->second].push_back(cp);
            m_anyPart.push_back(cp);
        }
    }
    uset_close(contractions);
    const auto sortUnique = [](std::vector<UChar32>& parts) {
        std::sort(parts.begin(), parts.end());
        parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
    };
    sortUnique(m_anyPart);
    for (std::vector<UChar32>& parts : m_contractions)
        sortUnique(parts);
    static const UChar nothing[1] = {0};
    error = U_ZERO_ERROR;
    m_elements = ucol_openElements(m_collator, nothing, 0, &error);
    if (U_FAILURE(error))
        m_elements = nullptr;
    error = U_ZERO_ERROR;
    m_graphemes = ubrk_open(UBRK_CHARACTER, m_localeId.constData(), nothing, 0, &error);
    if (U_FAILURE(error))
        m_graphemes = nullptr;
}

CollationTable::~CollationTable()
{
    if (m_graphemes)
        ubrk_close(m_graphemes);
    if (m_elements)
        ucol_closeElements(m_elements);
    if (m_collator)
        ucol_close(m_collator);
}

const CollationTable* CollationTable::forLocale(const QLocale& locale, Comparison comparison)
{
    // Tables live for the whole run: they are few (one per locale and strength) and shared.
    static std::mutex mutex;
    static std::map<std::pair<QByteArray, Comparison>, std::unique_ptr<CollationTable>> tables;
    const QByteArray id = Icu::collationLocaleId(locale);
    const std::lock_guard lock(mutex);
    std::unique_ptr<CollationTable>& table = tables[{id, comparison}];
    if (!table)
        table = std::make_unique<CollationTable>(id, comparison);
    return table.get();
}

char16_t CollationTable::intern(std::uint32_t element) const
{
    const auto found = m_ids.find(element);
    if (found != m_ids.end())
        return found->second;
    if (m_primaryNonZero.size() > 0xFFFF)
        return 0;
    const auto id = static_cast<char16_t>(m_primaryNonZero.size());
    m_primaryNonZero.push_back((element >> 16) != 0 ? 1 : 0);
    m_ids.emplace(element, id);
    return id;
}

CollationTable::Entry CollationTable::compute(UChar32 cp) const
{
    Entry e;
    e.flags = Known;
    e.offset = static_cast<std::uint32_t>(m_pool.size());
    const int32_t gcb = u_getIntPropertyValue(cp, UCHAR_GRAPHEME_CLUSTER_BREAK);
    if (gcb == U_GCB_OTHER || gcb == U_GCB_CONTROL || gcb == U_GCB_LF)
        e.flags |= SimpleGrapheme;
    if (unorm2_hasBoundaryBefore(m_nfd, cp))
        e.flags |= NfdBoundaryBefore;
    if (unorm2_hasBoundaryAfter(m_nfd, cp))
        e.flags |= NfdBoundaryAfter;

    // A precomposed character counts as the characters of its decomposition for contractions.
    UChar decomposition[32];
    const int32_t length = decompose(m_nfd, cp, decomposition);
    for (int32_t at = 0; at < length;) {
        UChar32 part = 0;
        const bool first = at == 0;
        U16_NEXT(decomposition, at, length, part);
        const auto starter = m_starterIndex.find(part);
        if (first && starter != m_starterIndex.end()) {
            e.flags |= ContractionStart;
            e.starter = starter->second;
        }
        if (std::binary_search(m_anyPart.begin(), m_anyPart.end(), part))
            e.flags |= ContractionPart;
    }

    UChar units[2];
    int32_t unitCount = 0;
    U16_APPEND_UNSAFE(units, unitCount, cp);
    UErrorCode error = U_ZERO_ERROR;
    ucol_setText(m_elements, units, unitCount, &error);
    bool first = true;
    for (int32_t element = ucol_next(m_elements, &error);
         U_SUCCESS(error) && element != UCOL_NULLORDER; element = ucol_next(m_elements, &error)) {
        const std::uint32_t masked = static_cast<std::uint32_t>(element) & m_mask;
        if (first && masked != 0)
            e.flags |= FirstElementCounts;
        first = false;
        if (masked == 0)
            continue;
        const char16_t id = intern(masked);
        if (id == 0 || e.count == 255) {
            e.flags |= Unsupported;
            break;
        }
        m_pool.push_back(id);
        ++e.count;
    }
    if (U_FAILURE(error))
        e.flags |= Unsupported;
    return e;
}

const CollationTable::Entry& CollationTable::newEntry(UChar32 cp) const
{
    if (cp < 0x10000) {
        Entry& e = m_bmp[static_cast<std::size_t>(cp)];
        e = compute(cp);
        return e;
    }
    const auto found = m_astral.find(cp);
    if (found != m_astral.end())
        return found->second;
    return m_astral.emplace(cp, compute(cp)).first->second;
}

bool CollationTable::continuesContraction(UChar32 cp,
                                          const std::vector<std::uint16_t>& starters) const
{
    UChar decomposition[32];
    const int32_t length = decompose(m_nfd, cp, decomposition);
    for (int32_t at = 0; at < length;) {
        UChar32 part = 0;
        U16_NEXT(decomposition, at, length, part);
        for (const std::uint16_t starter : starters) {
            const std::vector<UChar32>& parts = m_contractions[starter];
            if (std::binary_search(parts.begin(), parts.end(), part))
                return true;
        }
    }
    return false;
}

bool CollationTable::prepare(const QString& text, std::u16string& key,
                             std::vector<std::uint8_t>& bounds) const
{
    key.clear();
    bounds.clear();
    if (!m_collator || !m_elements || !m_graphemes)
        return false;
    const std::lock_guard lock(m_mutex);

    const UChar* units = Icu::units(text);
    const int32_t length = Icu::length(text);
    if (prepareSimple(units, length, key, bounds))
        return true;
    key.clear();
    bounds.clear();

    m_items.clear();
    m_starters.clear();
    bool contractionPart = false;
    bool simple = true;
    std::size_t keyLength = 0;
    for (int32_t at = 0; at < length;) {
        const int32_t start = at;
        UChar32 cp = 0;
        U16_NEXT(units, at, length, cp);
        const Entry& e = entry(cp);
        if (e.flags & Unsupported)
            return false;
        if ((e.flags & ContractionStart) &&
            std::find(m_starters.begin(), m_starters.end(), e.starter) == m_starters.end())
            m_starters.push_back(e.starter);
        contractionPart = contractionPart || (e.flags & ContractionPart);
        simple = simple && (e.flags & SimpleGrapheme);
        keyLength += e.count;
        m_items.push_back({start, at, &e, cp});
    }
    // A contraction may apply ("l·" in inclusive writing): leave such a text to the search.
    if (!m_starters.empty() && contractionPart) {
        for (const Item& item : m_items) {
            if ((item.entry->flags & ContractionPart) && continuesContraction(item.cp, m_starters))
                return false;
        }
    }

    // Grapheme cluster boundaries, which the collator search requires at both ends of a match.
    m_isBoundary.assign(static_cast<std::size_t>(length) + 1, simple ? 1 : 0);
    if (!simple) {
        UErrorCode error = U_ZERO_ERROR;
        ubrk_setText(m_graphemes, units, length, &error);
        if (U_FAILURE(error))
            return false;
        for (int32_t b = ubrk_first(m_graphemes); b != UBRK_DONE; b = ubrk_next(m_graphemes))
            m_isBoundary[static_cast<std::size_t>(b)] = 1;
        // Forget the text: it may not outlive this call.
        static const UChar nothing[1] = {0};
        ubrk_setText(m_graphemes, nothing, 0, &error);
    }

    key.reserve(keyLength);
    bounds.assign((keyLength + 3) / 4, 0);
    bool allAllowed = true;
    auto allow = [&bounds](std::size_t unit, int bit) {
        bounds[unit / 4] |= static_cast<std::uint8_t>(1u << ((unit % 4) * 2 + bit));
    };
    const std::size_t itemCount = m_items.size();
    std::size_t next = 0; // the next item with elements
    for (std::size_t i = 0; i < itemCount; i = next) {
        for (next = i + 1; next < itemCount && m_items[next].entry->count == 0; ++next) {
        }
        const Item& item = m_items[i];
        const Entry& e = *item.entry;
        if (e.count == 0)
            continue;
        const std::size_t first = key.size();
        key.append(m_pool, e.offset, e.count);
        const std::size_t last = key.size() - 1;
        allAllowed = allAllowed && e.count == 1;

        // A match starts on the first element of a character at a cluster boundary.
        if ((e.flags & FirstElementCounts) && m_isBoundary[static_cast<std::size_t>(item.start)])
            allow(first, 0);
        else
            allAllowed = false;

        // A match ends after a character's last element, where a cluster boundary lies before
        // the next counted element, or where the search accepts a cut inside a cluster: the next
        // character begins a new element with a primary weight at a normalisation boundary.
        bool end = true;
        if (next < itemCount) {
            const Item& following = m_items[next];
            const Entry& f = *following.entry;
            if (!(f.flags & FirstElementCounts)) {
                end = false;
            } else {
                end = false;
                for (int32_t b = item.end; b <= following.start && !end; ++b)
                    end = m_isBoundary[static_cast<std::size_t>(b)] != 0;
                if (!end && firstElementHasPrimary(f)) {
                    const Item& before = m_items[next - 1];
                    end = (f.flags & NfdBoundaryBefore) || (before.entry->flags & NfdBoundaryAfter);
                }
            }
        }
        if (end)
            allow(last, 1);
        else
            allAllowed = false;
    }
    if (allAllowed)
        bounds.clear();
    return true;
}

bool CollationTable::prepareSimple(const UChar* units, int32_t length, std::u16string& key,
                                   std::vector<std::uint8_t>& bounds) const
{
    // Most texts: characters of one element each, ignorable ones aside, so that a match may start
    // and end anywhere.
    constexpr std::uint8_t plain = SimpleGrapheme | FirstElementCounts;
    key.resize(static_cast<std::size_t>(length));
    char16_t* const out = key.data();
    const Entry* const bmp = m_bmp.data();
    const char16_t* pool = m_pool.data();
    std::size_t plainSize = 0;
    std::uint8_t met = 0; // every flag of every character
    bool allAllowed = true;
    for (int32_t at = 0; at < length; ++at) {
        // Surrogates take the walk with bounds.
        if (U16_IS_SURROGATE(units[at])) {
            allAllowed = false;
            break;
        }
        const Entry* e = bmp + units[at];
        if (!(e->flags & Known)) {
            e = &newEntry(units[at]);
            pool = m_pool.data(); // may have grown
        }
        met |= e->flags;
        if ((e->flags & (plain | Unsupported)) == plain && e->count == 1) {
            out[plainSize++] = pool[e->offset];
        } else if (e->count != 0 || (e->flags & (SimpleGrapheme | Unsupported)) != SimpleGrapheme) {
            allAllowed = false;
            break;
        }
    }
    if (allAllowed) {
        key.resize(plainSize);
        // A contraction may apply ("l·" in inclusive writing): the general path decides.
        return !(met & ContractionStart) || !(met & ContractionPart);
    }

    // Every character is a cluster of its own: a match may start on any character whose first
    // element counts, and end before any such character or at the end.
    key.clear();
    key.reserve(static_cast<std::size_t>(length));
    bounds.reserve(static_cast<std::size_t>(length) / 4 + 1);
    const auto allow = [&bounds](std::size_t unit, int bit) {
        bounds[unit / 4] |= static_cast<std::uint8_t>(1u << ((unit % 4) * 2 + bit));
    };
    m_starters.clear();
    bool contractionPart = false;
    allAllowed = true;
    for (int32_t at = 0; at < length;) {
        UChar32 cp = 0;
        U16_NEXT(units, at, length, cp);
        const Entry& e = entry(cp);
        if ((e.flags & Unsupported) || !(e.flags & SimpleGrapheme))
            return false;
        if ((e.flags & ContractionStart) &&
            std::find(m_starters.begin(), m_starters.end(), e.starter) == m_starters.end())
            m_starters.push_back(e.starter);
        contractionPart = contractionPart || (e.flags & ContractionPart);
        if (e.count == 0)
            continue;
        const std::size_t size = key.size();
        bounds.resize((size + e.count + 3) / 4, 0);
        const bool counts = e.flags & FirstElementCounts;
        if (size > 0) {
            if (counts)
                allow(size - 1, 1);
            else
                allAllowed = false;
        }
        if (counts)
            allow(size, 0);
        else
            allAllowed = false;
        allAllowed = allAllowed && e.count == 1;
        for (std::uint8_t i = 0; i < e.count; ++i)
            key.push_back(m_pool[e.offset + i]);
    }
    // A contraction may apply ("l·" in inclusive writing): the general path decides.
    if (!m_starters.empty() && contractionPart)
        return false;
    if (!key.empty())
        allow(key.size() - 1, 1);
    if (allAllowed)
        bounds.clear();
    return true;
}

bool localizedCaseInsensitiveContains(const QString& haystack, const QString& needle,
                                      const QLocale& locale)
{
    return searchContains(haystack, needle, Comparison::CaseInsensitive,
                          Icu::collationLocaleId(locale));
}

bool localizedStandardContains(const QString& haystack, const QString& needle,
                               const QLocale& locale)
{
    return searchContains(haystack, needle, Comparison::Standard, Icu::collationLocaleId(locale));
}

bool localizedContains(const QString& haystack, const QString& needle, Comparison comparison,
                       const QLocale& locale)
{
    return searchContains(haystack, needle, comparison, Icu::collationLocaleId(locale));
}

namespace {

// One pass through ICU: QString::normalized moves the rest of the text at every character it
// decomposes, which made a long text with a single emoji take seconds.
QString normalizedBy(const UNormalizer2* form, const QString& text)
{
    if (!form || text.isEmpty())
        return text;
    QString result(text.size() + 16, Qt::Uninitialized);
    UErrorCode error = U_ZERO_ERROR;
    auto out = [&result] { return reinterpret_cast<UChar*>(result.data()); };
    int32_t length = unorm2_normalize(form, Icu::units(text), Icu::length(text), out(),
                                      static_cast<int32_t>(result.size()), &error);
    if (error == U_BUFFER_OVERFLOW_ERROR) {
        error = U_ZERO_ERROR;
        result.resize(length);
        length = unorm2_normalize(form, Icu::units(text), Icu::length(text), out(),
                                  static_cast<int32_t>(result.size()), &error);
    }
    if (U_FAILURE(error))
        return text;
    result.truncate(length);
    return result;
}

const UNormalizer2* nfd()
{
    UErrorCode error = U_ZERO_ERROR;
    const UNormalizer2* form = unorm2_getNFDInstance(&error);
    return U_SUCCESS(error) ? form : nullptr;
}

const UNormalizer2* nfc()
{
    UErrorCode error = U_ZERO_ERROR;
    const UNormalizer2* form = unorm2_getNFCInstance(&error);
    return U_SUCCESS(error) ? form : nullptr;
}

QString foldSlowly(const QString& text)
{
    const QString decomposed = normalizedBy(nfd(), text);
    QString kept;
    kept.reserve(decomposed.size());
    for (qsizetype i = 0; i < decomposed.size(); ++i) {
        const QChar unit = decomposed.at(i);
        char32_t cp = unit.unicode();
        qsizetype width = 1;
        if (unit.isHighSurrogate() && i + 1 < decomposed.size() &&
            decomposed.at(i + 1).isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(unit, decomposed.at(i + 1));
            width = 2;
        }
        if (QChar::category(cp) != QChar::Mark_NonSpacing)
            kept.append(decomposed.constData() + i, width);
        i += width - 1;
    }
    return normalizedBy(nfc(), kept);
}

bool isMark(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

bool isHangulJamo(char16_t c)
{
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xD7B0 && c <= 0xD7FF);
}

constexpr std::uint32_t foldKnown = 0x10000;
constexpr std::uint32_t foldsAlone = 0x20000;

// Whether the character folds to one character whatever surrounds it, and to which. So it does
// when it decomposes to a base followed by nonspacing marks only, and the base is a starter that
// no character composes with from the left: composing pairs end in a mark or a jamo.
std::uint32_t foldOf(char16_t unit)
{
    const QChar c(unit);
    if (c.isSurrogate() || isMark(c))
        return foldKnown;
    const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
    const QChar base = decomposed.at(0);
    if (base.isSurrogate() || isMark(base) || base.combiningClass() != 0 ||
        isHangulJamo(base.unicode()))
        return foldKnown;
    for (qsizetype i = 1; i < decomposed.size(); ++i) {
        if (decomposed.at(i).category() != QChar::Mark_NonSpacing)
            return foldKnown;
    }
    if (foldSlowly(QString(c)) != QString(base))
        return foldKnown;
    return foldKnown | foldsAlone | base.unicode();
}

// The same after QString::toLower, which maps each character on its own.
std::uint32_t lowerCaseFoldOf(char16_t unit)
{
    const QString lower = QString(QChar(unit)).toLower();
    return lower.size() == 1 ? foldOf(lower.at(0).unicode()) : foldKnown;
}

// Character by character through a table filled on demand, when every character of the text
// folds alone; otherwise the whole text the slow way.
QString fold(const QString& text, bool lowerCase)
{
    // Any thread may store an entry: all store the same value.
    static std::atomic<std::uint32_t> tables[2][0x10000];
    std::atomic<std::uint32_t>* table = tables[lowerCase ? 1 : 0];
    if (text.isEmpty())
        return foldSlowly(lowerCase ? text.toLower() : text);
    QString folded(text.size(), Qt::Uninitialized);
    QChar* const out = folded.data();
    const char16_t* const in = QStringView(text).utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = in[i];
        std::uint32_t entry = table[unit].load(std::memory_order_relaxed);
        if (!(entry & foldsAlone)) {
            if (!(entry & foldKnown)) {
                entry = lowerCase ? lowerCaseFoldOf(unit) : foldOf(unit);
                table[unit].store(entry, std::memory_order_relaxed);
            }
            if (!(entry & foldsAlone))
                return foldSlowly(lowerCase ? text.toLower() : text);
        }
        out[i] = QChar(char16_t(entry & 0xFFFF));
    }
    return folded;
}

} // namespace

QString foldingDiacritics(const QString& text)
{
    return fold(text, false);
}

QString lowerCasedFoldingDiacritics(const QString& text)
{
    return fold(text, true);
}

PreparedText::PreparedText(const QString& text, Comparison comparison, const QLocale& locale)
    : m_text(text)
    , m_table(CollationTable::forLocale(locale, comparison))
{
    m_direct = !m_table->prepare(m_text, m_key, m_bounds);
    if (m_direct) {
        m_key.clear();
        m_bounds.clear();
    }
}

bool PreparedText::boundaryAllowed(std::size_t unit, int bit) const
{
    return (m_bounds[unit / 4] >> ((unit % 4) * 2 + bit)) & 1u;
}

bool PreparedText::contains(const PreparedText& needle) const
{
    if (m_text.isEmpty() || needle.m_text.isEmpty() || !m_table)
        return false;
    if (m_direct || needle.m_direct || needle.m_table != m_table)
        return searchContains(m_text, needle.m_text, m_table->comparison(), m_table->localeId());
    // A needle of ignorable characters only: the search reports an empty match at the start.
    if (needle.m_key.empty())
        return true;
    const std::u16string_view key(m_key);
    const std::u16string_view pattern(needle.m_key);
    const std::size_t m = pattern.size();
    const auto accept = [&](std::size_t at) {
        return m_bounds.empty() || (boundaryAllowed(at, 0) && boundaryAllowed(at + m - 1, 1));
    };
    if (m < 3 || key.size() < 64) {
        for (std::size_t at = key.find(pattern); at != std::u16string_view::npos;
             at = key.find(pattern, at + 1)) {
            if (accept(at))
                return true;
        }
        return false;
    }
    // Horspool, with shifts keyed by the low byte of a unit: collisions only shorten shifts.
    std::uint8_t shift[256];
    const auto longest = static_cast<std::uint8_t>(std::min<std::size_t>(m, 255));
    std::memset(shift, longest, sizeof shift);
    for (std::size_t i = m > 255 ? m - 255 : 0; i + 1 < m; ++i)
        shift[pattern[i] & 0xFF] = static_cast<std::uint8_t>(m - 1 - i);
    const char16_t last = pattern[m - 1];
    for (std::size_t at = 0; at + m <= key.size();) {
        const char16_t unit = key[at + m - 1];
        if (unit == last && key.compare(at, m - 1, pattern.substr(0, m - 1)) == 0 && accept(at))
            return true;
        at += shift[unit & 0xFF];
    }
    return false;
}

std::size_t PreparedText::preparedBytes() const
{
    return m_key.capacity() * sizeof(char16_t) + m_bounds.capacity();
}

} // namespace Text
