#pragma once

#include "model/appcategory.h"
#include "model/portfolioitem.h"
#include "services/smartcollection.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <optional>
#include <vector>

class PortfolioViewModel;
class QQuickItem;

// One page of a window as the history keeps it: what selects it, the search it showed, where it
// was scrolled to and the card that had (or was opened from) the keyboard focus when the window
// left it.
struct HistoryPage {
    // Tells pages apart: "home", "search", "favorites", "category:…", "collection:…", "app:…",
    // "video:…". The results of a search are one page, whatever is typed in it.
    QString key;
    QString searchText;
    std::optional<PortfolioItem> item;
    std::optional<SmartCollection> collection;
    std::optional<AppCategory> category;
    bool favorites = false;
    qreal scrollY = 0;
    QString focusKey;
};

// The back and forward rules: a list of pages and the one shown.
class PageHistory
{
public:
    static constexpr int defaultCapacity = 100;

    explicit PageHistory(int capacity = defaultCapacity)
        : m_capacity(capacity)
    {
    }

    // Records a page shown now: the pages ahead go, the oldest goes past the capacity, and the
    // page shown is not recorded again (its search text follows). False when nothing was recorded.
    bool visit(HistoryPage page);
    // The page stepped to, or nothing at either end.
    const HistoryPage* back();
    const HistoryPage* forward();

    bool canGoBack() const { return m_index > 0; }
    bool canGoForward() const { return m_index + 1 < int(m_pages.size()); }
    // Nothing before the first visit.
    HistoryPage* current() { return m_pages.empty() ? nullptr : &m_pages[size_t(m_index)]; }
    const HistoryPage* current() const
    {
        return m_pages.empty() ? nullptr : &m_pages[size_t(m_index)];
    }
    int size() const { return int(m_pages.size()); }
    int index() const { return m_index; }

private:
    std::vector<HistoryPage> m_pages;
    int m_index = -1;
    int m_capacity;
};

// The history of one main window. It follows the selections of the window's state and records each
// page the window comes to; back and forward write the selections of the page they step to (the
// state stays what decides the page shown) and hand the view the scroll position and the card to
// put back. Writes made together (a sidebar entry sets several members) count as one page.
class NavigationHistory : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        PortfolioViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY historyChanged)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY historyChanged)
    Q_PROPERTY(QString currentPage READ currentPage NOTIFY historyChanged)
    Q_PROPERTY(int length READ length NOTIFY historyChanged)

public:
    using QObject::QObject;

    PortfolioViewModel* viewModel() const { return m_viewModel; }
    void setViewModel(PortfolioViewModel* viewModel);

    bool canGoBack() const { return m_pages.canGoBack(); }
    bool canGoForward() const { return m_pages.canGoForward(); }
    QString currentPage() const;
    int length() const { return m_pages.size(); }

    // What the view reports of the page it shows, kept for the page's entry.
    Q_INVOKABLE void noteScroll(qreal y);
    // Before a page moves on by itself (a new item on the same page): the notes stop until the
    // next page is recorded, so that the page left keeps where it was.
    Q_INVOKABLE void pageChanging();
    Q_INVOKABLE void noteFocus(const QString& cardKey);

    // False at either end.
    Q_INVOKABLE bool back();
    Q_INVOKABLE bool forward();

    // The search field's text: the results show, from whatever page, as one page of the history;
    // a field emptied ends the search.
    Q_INVOKABLE void search(const QString& text);
    // The search is left for the page it started from; from a page not started by a search, the
    // text is only cleared.
    Q_INVOKABLE void endSearch();

    // The page that the state selects, by the detail area's precedence.
    static HistoryPage pageOf(const PortfolioViewModel& state);

    // The key of a card (an item with a `clicked` signal and an `app` or a `video`), else empty.
    Q_INVOKABLE static QString cardKey(QObject* item);
    // The key of the card that holds the item, when the item is inside `page`.
    Q_INVOKABLE static QString cardKeyAround(QQuickItem* item, QQuickItem* page);
    // The built card of that key that shows in the scroll area, if any.
    Q_INVOKABLE static QQuickItem* findCard(QQuickItem* area, const QString& key);
    // Gives the card the keyboard focus; in a list of cards (a strip), it becomes the current one.
    Q_INVOKABLE static void focusCard(QQuickItem* card);

Q_SIGNALS:
    void viewModelChanged();
    void historyChanged();
    // Back or forward came to a page: the view scrolls it to `scrollY` and gives the focus back
    // to the card of `focusKey`, if any.
    void entered(qreal scrollY, const QString& focusKey);

private:
    void settle();
    bool step(const HistoryPage* page);

    QPointer<PortfolioViewModel> m_viewModel;
    PageHistory m_pages;
    bool m_pending = false;
    bool m_restoring = false;
};
