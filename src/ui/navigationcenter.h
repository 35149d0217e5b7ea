#pragma once

#include "model/appcategory.h"
#include "state/portfolioviewmodel.h"

#include <QObject>
#include <QQmlEngine>

// Every way of going somewhere (sidebar, menu and shortcuts, tiles, chips, "Voir tout", tags) ends
// in one of these writes to the window's state: the destination replaces whatever page was shown,
// the item or collection included, and leaves the search behind. Written together, they make one
// entry of the window's history.
namespace NavigationRules {

void showHome(PortfolioViewModel& state);
void showCategory(PortfolioViewModel& state, const AppCategory& category);
void showFavorites(PortfolioViewModel& state);
void showCollection(PortfolioViewModel& state, const SmartCollection& collection);
// The results of `text` on the home page, from whatever page was shown; an empty text only
// clears the search.
void search(PortfolioViewModel& state, const QString& text);
// Clears the search text (the focus moves in the window that asked).
void focusSearch(PortfolioViewModel& state);

} // namespace NavigationRules

// The broadcast of navigation requests to the windows of a window manager: a menu command asks,
// and the sidebar of every open window handles it; "Retour" is for the window in use, which steps
// back in its own history.
class NavigationCenter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The navigation of the engine's window manager.
    static NavigationCenter* create(QQmlEngine* engine, QJSEngine*);

    Q_INVOKABLE void navigateHome() { Q_EMIT homeRequested(); }
    Q_INVOKABLE void navigateToCategory(const AppCategory& category)
    {
        Q_EMIT categoryRequested(category);
    }
    Q_INVOKABLE void navigateToFavorites() { Q_EMIT favoritesRequested(); }
    Q_INVOKABLE void goBack() { Q_EMIT backRequested(); }
    Q_INVOKABLE void focusSearch() { Q_EMIT searchRequested(); }

    // The rules, for the views: nothing without a state.
    Q_INVOKABLE static void showHome(PortfolioViewModel* state);
    Q_INVOKABLE static void showCategory(PortfolioViewModel* state, const AppCategory& category);
    Q_INVOKABLE static void showFavorites(PortfolioViewModel* state);
    Q_INVOKABLE static void showCollection(PortfolioViewModel* state,
                                           const SmartCollection& collection);
    Q_INVOKABLE static void search(PortfolioViewModel* state, const QString& text);
    Q_INVOKABLE static void focusSearchIn(PortfolioViewModel* state);

    // Whether a key typed outside a text field starts a search: one printable character other
    // than a space (Space presses buttons and opens previews), without Ctrl, Alt or Meta.
    Q_INVOKABLE static bool startsSearch(const QString& text, int modifiers);

Q_SIGNALS:
    void homeRequested();
    void categoryRequested(const AppCategory& category);
    void favoritesRequested();
    void backRequested();
    void searchRequested();
};
