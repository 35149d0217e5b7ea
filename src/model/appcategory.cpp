/*
 * Keeps the texts and icon name of each category in one constant table and serves the accessors
 * from it. The enum value is the index, so the rows have to follow the order of AppCategory::Case.
 * The French names act both as raw values and as translation keys: rawValue() returns them
 * untouched, title() passes them through the translator.
 */
#include "appcategory.h"

#include <QCoreApplication>
#include <QHash>

namespace {

struct CategoryInfo {
    const char* rawValue;
    const char* subtitle;
    const char* icon;
};

// Indexed by AppCategory::Case.
constexpr std::array<CategoryInfo, 5> kInfo{{
    //: Category name
    {QT_TRANSLATE_NOOP("AppCategory", "Apps Web"),
     //: Category subtitle
     QT_TRANSLATE_NOOP("AppCategory", "Applications web accessibles depuis n'importe où"), "globe"},
    //: Category name
    {QT_TRANSLATE_NOOP("AppCategory", "Apps macOS"),
     //: Category subtitle
     QT_TRANSLATE_NOOP("AppCategory", "Applications natives pour macOS"), "macbook"},
    //: Category name
    {QT_TRANSLATE_NOOP("AppCategory", "Apps iOS"),
     //: Category subtitle
     QT_TRANSLATE_NOOP("AppCategory", "Applications pour iPhone et iPad"), "iphone"},
    //: Category name
    {QT_TRANSLATE_NOOP("AppCategory", "Jeux Vidéo"),
     //: Category subtitle
     QT_TRANSLATE_NOOP("AppCategory", "Jeux vidéo créés par Olvané"), "gamecontroller"},
    //: Category name
    {QT_TRANSLATE_NOOP("AppCategory", "Vidéos"),
     //: Category subtitle
     QT_TRANSLATE_NOOP("AppCategory", "Vidéos recommandées par Olvané"), "play.rectangle"},
}};

// There is no bounds check: value must be one of the five enumerators, or the index runs past the
// table.
const CategoryInfo& info(AppCategory::Case value)
{
    return kInfo[static_cast<size_t>(value)];
}

} // namespace

const std::array<AppCategory, 5>& AppCategory::allCases()
{
    static constexpr std::array<AppCategory, 5> cases{web, macOS, iOS, games, videos};
    return cases;
}

std::optional<AppCategory> AppCategory::fromRawValue(QStringView text)
{
    // Text may arrive with é as e plus a combining accent; NFC joins the two, so a decomposed
    // "Vidéos" still matches. Only the input is normalised, so the table entries must themselves
    // be in NFC.
    const QString normalized = text.toString().normalized(QString::NormalizationForm_C);
    for (AppCategory category : allCases()) {
        if (normalized == QString::fromUtf8(info(category.value()).rawValue))
            return category;
    }
    return std::nullopt;
}

QString AppCategory::rawValue() const
{
    return QString::fromUtf8(info(m_value).rawValue);
}

QString AppCategory::title() const
{
    // The context has to equal the one in QT_TRANSLATE_NOOP, which only marks the literal for
    // extraction; under another context the lookup would miss its translation.
    return QCoreApplication::translate("AppCategory", info(m_value).rawValue);
}

QString AppCategory::localizedSubtitle() const
{
    return QCoreApplication::translate("AppCategory", info(m_value).subtitle);
}

QString AppCategory::icon() const
{
    return QString::fromLatin1(info(m_value).icon);
}

size_t qHash(AppCategory category, size_t seed) noexcept
{
    return qHash(category.rawValue(), seed);
}
