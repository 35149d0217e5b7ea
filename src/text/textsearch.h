#pragma once

#include <QLocale>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Locale-aware substring tests (ICU collation-based search) and diacritic folding.
namespace Text {

// How characters compare in a contains test.
enum class Comparison : std::uint8_t {
    // Case ignored, diacritics significant: 'INTRO' finds 'Introduction', 'ecole' not 'École'
    // (collation strength secondary). The platform's localizedCaseInsensitiveContains.
    CaseInsensitive,
    // Case and diacritics ignored: 'ecole' finds 'École' (collation strength primary).
    // The platform's localizedStandardContains.
    Standard,
};

// Whether needle occurs in haystack under the locale's collation, case ignored, diacritics
// significant. An empty needle occurs nowhere.
bool localizedCaseInsensitiveContains(const QString& haystack, const QString& needle,
                                      const QLocale& locale = QLocale::system());

// Whether needle occurs in haystack under the locale's collation, case and diacritics ignored.
// An empty needle occurs nowhere.
bool localizedStandardContains(const QString& haystack, const QString& needle,
                               const QLocale& locale = QLocale::system());

// Whether needle occurs in haystack under the locale's collation and the given comparison.
bool localizedContains(const QString& haystack, const QString& needle, Comparison comparison,
                       const QLocale& locale = QLocale::system());

// The text with its combining diacritics removed and recomposed ('Élève' -> 'Eleve'); case,
// ligatures and letters without a decomposition ('œ', 'ø', 'ß') are kept.
QString foldingDiacritics(const QString& text);
// foldingDiacritics(text.toLower()), in one pass over most texts.
QString lowerCasedFoldingDiacritics(const QString& text);

class CollationTable;

// A text prepared once for many fast contains tests, with exactly the answers of
// localizedContains. Prepare the catalogue's fields once and each query once, with the same
// comparison and locale. Cheap to copy. Any thread may prepare and match.
class PreparedText
{
public:
    // An empty text.
    PreparedText() = default;
    // Prepares text for the comparison under the locale's collation.
    PreparedText(const QString& text, Comparison comparison,
                 const QLocale& locale = QLocale::system());

    const QString& text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }

    // Whether needle occurs in this text: localizedContains(text(), needle.text(), ...). Both must
    // be prepared with the same comparison and locale.
    bool contains(const PreparedText& needle) const;

    // Heap bytes held by the prepared form, the text itself not counted.
    std::size_t preparedBytes() const;

    // The prepared form, for indexes that lay many texts side by side. Meaningless unless
    // isPrepared(); otherwise contains() asks the collator search. Keys never hold a 0 unit.
    bool isPrepared() const { return m_table && !m_direct; }
    std::u16string_view key() const { return m_key; }
    // Whether a match may start at this key unit, and end after it.
    bool mayStartAt(std::size_t unit) const { return m_bounds.empty() || boundaryAllowed(unit, 0); }
    bool mayEndAfter(std::size_t unit) const
    {
        return m_bounds.empty() || boundaryAllowed(unit, 1);
    }

private:
    bool boundaryAllowed(std::size_t unit, int bit) const;

    QString m_text;
    // One unit per collation element that counts at the comparison's strength.
    std::u16string m_key;
    // Two bits per unit: a match may start at it, a match may end after it. Empty: all may.
    std::vector<std::uint8_t> m_bounds;
    const CollationTable* m_table = nullptr;
    // The text has contractions or overflowed the table: ask the collator search directly.
    bool m_direct = false;
};

} // namespace Text
