#pragma once

#include "model/appcategory.h"
#include "state/portfolioviewmodel.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>
#include <optional>

// What a "Navigate" message asks for: a category when its "category" entry holds a category value
// (a text there does not count), else the favourites flag.
struct NavigateTarget {
    std::optional<AppCategory> category;
    bool favorites = false;
};
NavigateTarget navigateTarget(const QVariantMap& info);

// The sidebar's handling of a navigation message: the writes it makes to the window's state.
// Unknown names change nothing.
void applyNavigationMessage(PortfolioViewModel& state, const QString& name,
                            const QVariantMap& info);

// The process-wide broadcast of named navigation messages ("Navigate", "GoBack", "FocusSearch"):
// a menu command posts one and the sidebar of every open window handles it.
class NavigationCenter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static NavigationCenter& instance();
    static NavigationCenter* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE void post(const QString& name, const QVariantMap& info = {});
    // A "Navigate" message for the menu commands: the category (undefined for none) is carried
    // as a category value.
    Q_INVOKABLE void postNavigate(const QVariant& category, bool favorites);
    // Whether a key typed outside a text field starts a search: one printable character other
    // than a space (Space presses buttons and opens previews), without Ctrl, Alt or Meta.
    Q_INVOKABLE static bool startsSearch(const QString& text, int modifiers);
    Q_INVOKABLE void apply(PortfolioViewModel* state, const QString& name,
                           const QVariantMap& info) const;

Q_SIGNALS:
    void posted(const QString& name, const QVariantMap& info);

private:
    using QObject::QObject;
};
