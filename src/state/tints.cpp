/*
 * Keeps one table of tints and picks colours from it. A tint name given to accentTint either
 * yields the default accent or is passed to backgroundTintColor, which searches the table.
 * tintedColor does not consult the table and relies on its caller for the accent.
 */
#include "tints.h"

#include "services/colors.h"

#include <QCoreApplication>

const QList<BackgroundTint>& backgroundTints()
{
    // Built on the first call and kept until exit, so the labels stay in the language of the
    // translators installed at that moment; a translator installed later does not change them.
    static const QList<BackgroundTint> tints = [] {
        // QT_TRANSLATE_NOOP only marks the literal for extraction; this does the lookup, so both
        // must use the same context string.
        const auto translated = [](const char* label) {
            return QCoreApplication::translate("BackgroundTint", label);
        };
        return QList<BackgroundTint>{
            //: Background tint name
            {u"none"_qs, translated(QT_TRANSLATE_NOOP("BackgroundTint", "Aucun")),
             QColor(Qt::transparent)},
            //: Background tint name
            {u"sky"_qs, translated(QT_TRANSLATE_NOOP("BackgroundTint", "Bleu ciel")),
             defaultAccent()},
            //: Background tint name
            {u"blue"_qs, translated(QT_TRANSLATE_NOOP("BackgroundTint", "Bleu")),
             namedColor(NamedColor::blue)},
            //: Background tint name
            {u"purple"_qs, translated(QT_TRANSLATE_NOOP("BackgroundTint", "Violet")),
             namedColor(NamedColor::purple)},
            //: Background tint name
            {u"pink"_qs, translated(QT_TRANSLATE_NOOP("BackgroundTint", "Rose")),
             namedColor(NamedColor::pink)},
            //: Background tint name
            {u"green"_qs, translated(QT_TRANSLATE_NOOP("BackgroundTint", "Vert")),
             namedColor(NamedColor::green)},
            //: Background tint name
            {u"orange"_qs, translated(QT_TRANSLATE_NOOP("BackgroundTint", "Orange")),
             namedColor(NamedColor::orange)},
            //: Background tint name
            {u"teal"_qs, translated(QT_TRANSLATE_NOOP("BackgroundTint", "Sarcelle")),
             namedColor(NamedColor::teal)},
            //: Background tint name
            {u"indigo"_qs, translated(QT_TRANSLATE_NOOP("BackgroundTint", "Indigo")),
             namedColor(NamedColor::indigo)},
        };
    }();
    return tints;
}

QColor defaultAccent()
{
    return skyBlue();
}

QColor backgroundTintColor(const QString& tintName)
{
    for (const BackgroundTint& tint : backgroundTints()) {
        if (tint.name == tintName)
            return tint.color;
    }
    return QColor(Qt::transparent);
}

QColor accentTint(bool stateExists, const QString& tintName)
{
    // "none" has to be caught before the lookup, because its table entry is transparent and would
    // give an invisible accent. With a state, "none" gives sky blue and "pink" gives pink; without
    // one, "pink" also gives sky blue.
    if (!stateExists || tintName == u"none")
        return defaultAccent();
    return backgroundTintColor(tintName);
}

QColor tintedColor(AppCategory category, const QColor& accent)
{
    switch (category.value()) {
    case AppCategory::web:
        return accent;
    case AppCategory::macOS:
        return namedColor(NamedColor::purple);
    case AppCategory::iOS:
        return namedColor(NamedColor::green);
    case AppCategory::games:
        return namedColor(NamedColor::orange);
    case AppCategory::videos:
        return namedColor(NamedColor::pink);
    }
    // Reached when the value matches no case above; such a category is coloured like web.
    return accent;
}
