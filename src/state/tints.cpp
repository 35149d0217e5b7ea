#include "tints.h"

#include "services/colors.h"

#include <QCoreApplication>

const QList<BackgroundTint>& backgroundTints()
{
    static const QList<BackgroundTint> tints = [] {
        const auto tr = [](const char* label) {
            return QCoreApplication::translate("BackgroundTint", label);
        };
        return QList<BackgroundTint>{
            {u"none"_qs, tr(QT_TRANSLATE_NOOP("BackgroundTint", "Aucun")), QColor(Qt::transparent)},
            {u"sky"_qs, tr(QT_TRANSLATE_NOOP("BackgroundTint", "Bleu ciel")), defaultAccent()},
            {u"blue"_qs, tr(QT_TRANSLATE_NOOP("BackgroundTint", "Bleu")),
             namedColor(NamedColor::blue)},
            {u"purple"_qs, tr(QT_TRANSLATE_NOOP("BackgroundTint", "Violet")),
             namedColor(NamedColor::purple)},
            {u"pink"_qs, tr(QT_TRANSLATE_NOOP("BackgroundTint", "Rose")),
             namedColor(NamedColor::pink)},
            {u"green"_qs, tr(QT_TRANSLATE_NOOP("BackgroundTint", "Vert")),
             namedColor(NamedColor::green)},
            {u"orange"_qs, tr(QT_TRANSLATE_NOOP("BackgroundTint", "Orange")),
             namedColor(NamedColor::orange)},
            {u"teal"_qs, tr(QT_TRANSLATE_NOOP("BackgroundTint", "Sarcelle")),
             namedColor(NamedColor::teal)},
            {u"indigo"_qs, tr(QT_TRANSLATE_NOOP("BackgroundTint", "Indigo")),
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
    return accent;
}
