#include "navigationcenter.h"

#include "state/portfolioviewmodel.h"
#include "ui/windowmanager.h"

namespace NavigationRules {

void showHome(PortfolioViewModel& state)
{
    state.setSelectedCategory(std::nullopt);
    state.setIsShowingFavorites(false);
}

void showCategory(PortfolioViewModel& state, const AppCategory& category)
{
    state.setSelectedCategory(category);
    state.setIsShowingFavorites(false);
}

void showFavorites(PortfolioViewModel& state)
{
    state.setIsShowingFavorites(true);
    state.setSelectedCategory(std::nullopt);
}

void focusSearch(PortfolioViewModel& state)
{
    state.setSearchText(QString());
}

} // namespace NavigationRules

NavigationCenter* NavigationCenter::create(QQmlEngine* engine, QJSEngine*)
{
    NavigationCenter* center = WindowManager::of(engine).navigation();
    QJSEngine::setObjectOwnership(center, QJSEngine::CppOwnership);
    return center;
}

void NavigationCenter::showHome(PortfolioViewModel* state)
{
    if (state)
        NavigationRules::showHome(*state);
}

void NavigationCenter::showCategory(PortfolioViewModel* state, const AppCategory& category)
{
    if (state)
        NavigationRules::showCategory(*state, category);
}

void NavigationCenter::showFavorites(PortfolioViewModel* state)
{
    if (state)
        NavigationRules::showFavorites(*state);
}

void NavigationCenter::focusSearchIn(PortfolioViewModel* state)
{
    if (state)
        NavigationRules::focusSearch(*state);
}

bool NavigationCenter::startsSearch(const QString& text, int modifiers)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QList<uint> typed = text.toUcs4();
    return typed.size() == 1 && QChar::isPrint(typed.front()) && !QChar::isSpace(typed.front());
}
