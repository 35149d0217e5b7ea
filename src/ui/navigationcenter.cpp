/*
 * Turns each way of navigating into a series of writes on a PortfolioViewModel. The functions of
 * NavigationRules do the writing; the static methods of NavigationCenter hand them a state that
 * came as a pointer and do nothing when it is null. An item outranks a collection, a collection a
 * category and a category the favorites, so the order of the writes decides which pages show on
 * the way. NavigationHistory records through a queued call, so the writes of one function end up
 * as a single entry.
 */
#include "navigationcenter.h"

#include "state/portfolioviewmodel.h"
#include "ui/windowmanager.h"

namespace {

// The destination first, then what it replaces from the least to the most precedent: the detail
// area goes from the page shown to the one asked, never through a page in between.
void leaveItemAndCollection(PortfolioViewModel& state)
{
    state.setSelectedCollection(std::nullopt);
    state.setSelectedItem(std::nullopt);
}

} // namespace

namespace NavigationRules {

void showHome(PortfolioViewModel& state)
{
    state.setSearchText(QString());
    state.setIsShowingFavorites(false);
    state.setSelectedCategory(std::nullopt);
    leaveItemAndCollection(state);
}

void showCategory(PortfolioViewModel& state, const AppCategory& category)
{
    state.setSelectedCategory(category);
    state.setIsShowingFavorites(false);
    state.setSearchText(QString());
    leaveItemAndCollection(state);
}

void showFavorites(PortfolioViewModel& state)
{
    state.setIsShowingFavorites(true);
    state.setSelectedCategory(std::nullopt);
    state.setSearchText(QString());
    leaveItemAndCollection(state);
}

void showCollection(PortfolioViewModel& state, const SmartCollection& collection)
{
    // leaveItemAndCollection does not fit here, as it would clear the collection just set.
    state.setSelectedCollection(collection);
    state.setSearchText(QString());
    state.setSelectedItem(std::nullopt);
    state.setSelectedCategory(std::nullopt);
    state.setIsShowingFavorites(false);
}

void search(PortfolioViewModel& state, const QString& text)
{
    // The text goes first: once the last selection is cleared, the page is already the results and
    // not a bare home.
    state.setSearchText(text);
    // Emptying the field keeps the selections, so the window stays on its page.
    if (text.isEmpty())
        return;
    state.setIsShowingFavorites(false);
    state.setSelectedCategory(std::nullopt);
    leaveItemAndCollection(state);
}

void focusSearch(PortfolioViewModel& state)
{
    state.setSearchText(QString());
}

} // namespace NavigationRules

NavigationCenter* NavigationCenter::create(QQmlEngine* engine, QJSEngine*)
{
    NavigationCenter* center = WindowManager::of(engine).navigation();
    // The window manager provides this object; without C++ ownership the QML engine could take it
    // for its own and delete it.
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

void NavigationCenter::showCollection(PortfolioViewModel* state, const SmartCollection& collection)
{
    if (state)
        NavigationRules::showCollection(*state, collection);
}

void NavigationCenter::search(PortfolioViewModel* state, const QString& text)
{
    if (state)
        NavigationRules::search(*state, text);
}

void NavigationCenter::focusSearchIn(PortfolioViewModel* state)
{
    if (state)
        NavigationRules::focusSearch(*state);
}

bool NavigationCenter::startsSearch(const QString& text, int modifiers)
{
    // Shift is let through, so capitals start a search too.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // Code points are counted, not QChar units: a character stored as a surrogate pair is still
    // one, while an empty text gives none.
    const QList<uint> typed = text.toUcs4();
    return typed.size() == 1 && QChar::isPrint(typed.front()) && !QChar::isSpace(typed.front());
}
