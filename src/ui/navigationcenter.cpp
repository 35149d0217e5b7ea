#include "navigationcenter.h"

#include "state/portfolioviewmodel.h"

NavigateTarget navigateTarget(const QVariantMap& info)
{
    NavigateTarget target;
    const QVariant category = info.value(u"category"_qs);
    if (category.metaType() == QMetaType::fromType<AppCategory>()) {
        target.category = category.value<AppCategory>();
        return target;
    }
    const QVariant favorites = info.value(u"favorites"_qs);
    target.favorites = favorites.metaType() == QMetaType::fromType<bool>() && favorites.toBool();
    return target;
}

void applyNavigationMessage(PortfolioViewModel& state, const QString& name, const QVariantMap& info)
{
    if (name == u"Navigate") {
        const NavigateTarget target = navigateTarget(info);
        if (target.category) {
            state.setSelectedCategory(target.category);
            state.setIsShowingFavorites(false);
        } else if (target.favorites) {
            state.setIsShowingFavorites(true);
            state.setSelectedCategory(std::nullopt);
        } else {
            state.setSelectedCategory(std::nullopt);
            state.setIsShowingFavorites(false);
        }
    } else if (name == u"GoBack") {
        state.setSelectedItem(std::nullopt);
        state.setSelectedCollection(std::nullopt);
    } else if (name == u"FocusSearch") {
        state.setSearchText(QString());
    }
}

NavigationCenter& NavigationCenter::instance()
{
    static NavigationCenter center;
    return center;
}

NavigationCenter* NavigationCenter::create(QQmlEngine*, QJSEngine*)
{
    NavigationCenter* center = &instance();
    QJSEngine::setObjectOwnership(center, QJSEngine::CppOwnership);
    return center;
}

void NavigationCenter::post(const QString& name, const QVariantMap& info)
{
    Q_EMIT posted(name, info);
}

void NavigationCenter::postNavigate(const QVariant& category, bool favorites)
{
    QVariantMap info{{u"favorites"_qs, favorites}};
    if (category.metaType() == QMetaType::fromType<AppCategory>())
        info.insert(u"category"_qs, category);
    else if (category.typeId() == QMetaType::QString)
        if (const auto found = AppCategory::fromRawValue(category.toString()))
            info.insert(u"category"_qs, QVariant::fromValue(*found));
    post(u"Navigate"_qs, info);
}

void NavigationCenter::apply(PortfolioViewModel* state, const QString& name,
                             const QVariantMap& info) const
{
    if (state)
        applyNavigationMessage(*state, name, info);
}

bool NavigationCenter::startsSearch(const QString& text, int modifiers)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QList<uint> typed = text.toUcs4();
    return typed.size() == 1 && QChar::isPrint(typed.front()) && !QChar::isSpace(typed.front());
}
