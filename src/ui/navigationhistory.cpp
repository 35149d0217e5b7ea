/*
 * Records the pages a window comes to and steps back and forth among them. A change of the state
 * calls pageChanging, which queues settle; once the writes made together are done, settle reads
 * the page with pageOf and has PageHistory record it. Back and forward settle first, then step
 * writes the stored selections into the state while m_restoring keeps those writes from being
 * recorded. The static card functions lead from an item to its key and from a key to its item, so
 * that the focus can return to a card.
 */
#include "navigationhistory.h"

#include "state/portfolioviewmodel.h"
#include "ui/navigationcenter.h"

#include <QMetaMethod>
#include <QQuickItem>

bool PageHistory::visit(HistoryPage page)
{
    // The same key keeps the entry with its scroll, its focus and the pages ahead: typing "a" and
    // then "ab" stays one page of results.
    if (HistoryPage* shown = current(); shown && shown->key == page.key) {
        shown->searchText = page.searchText;
        return false;
    }
    // With five pages and the third shown (index 2), the last two go. Before the first visit the
    // index is -1 and the empty list has nothing to erase.
    m_pages.erase(m_pages.begin() + (m_index + 1), m_pages.end());
    m_pages.push_back(std::move(page));
    // Trimmed before the index is set, so that the index fits the final list: with a capacity of
    // 100, the 101st page drops one at the front.
    if (int(m_pages.size()) > m_capacity)
        m_pages.erase(m_pages.begin(), m_pages.end() - m_capacity);
    m_index = int(m_pages.size()) - 1;
    return true;
}

// The pointer leads into m_pages and must not be kept across a visit, which can move or erase the
// entries.
const HistoryPage* PageHistory::back()
{
    if (!canGoBack())
        return nullptr;
    --m_index;
    return current();
}

const HistoryPage* PageHistory::forward()
{
    if (!canGoForward())
        return nullptr;
    ++m_index;
    return current();
}

namespace {

// Must match the form cardKey gives: settle stores this key as a focusKey, which is later compared
// with the keys of cards.
QString itemKey(const PortfolioItem& item)
{
    if (const AppItem* app = item.appIf())
        return u"app:"_qs + app->slug();
    return u"video:"_qs + item.video().idText();
}

} // namespace

HistoryPage NavigationHistory::pageOf(const PortfolioViewModel& state)
{
    HistoryPage page;
    page.item = state.selectedItem();
    page.collection = state.selectedCollection();
    page.category = state.selectedCategory();
    page.favorites = state.isShowingFavorites();
    page.searchText = state.searchText();
    // The order of these tests is the precedence: an item opened from a collection is an item page
    // even while the collection stays selected.
    if (page.item)
        page.key = itemKey(*page.item);
    else if (page.collection)
        page.key = u"collection:"_qs + page.collection->id();
    else if (page.category)
        page.key = u"category:"_qs + page.category->rawValue();
    else if (page.favorites)
        page.key = u"favorites"_qs;
    else
        page.key = page.searchText.isEmpty() ? u"home"_qs : u"search"_qs;
    return page;
}

void NavigationHistory::setViewModel(PortfolioViewModel* viewModel)
{
    if (m_viewModel == viewModel)
        return;
    if (m_viewModel)
        disconnect(m_viewModel, nullptr, this, nullptr);
    m_viewModel = viewModel;
    // Entries belong to one state, so another state starts an empty list. With m_pending cleared,
    // a settle still queued for the former one has nothing to record.
    m_pages = PageHistory();
    m_pending = false;
    if (viewModel) {
        for (auto signal : {&PortfolioViewModel::selectedItemChanged,
                            &PortfolioViewModel::selectedCollectionChanged,
                            &PortfolioViewModel::selectedCategoryChanged,
                            &PortfolioViewModel::isShowingFavoritesChanged,
                            &PortfolioViewModel::searchTextChanged})
            connect(viewModel, signal, this, &NavigationHistory::pageChanging);
        // The page already shown is the first entry, so the first move has somewhere to go back
        // to.
        m_pages.visit(pageOf(*viewModel));
    }
    Q_EMIT viewModelChanged();
    Q_EMIT historyChanged();
}

QString NavigationHistory::currentPage() const
{
    const HistoryPage* page = m_pages.current();
    return page ? page->key : QString();
}

void NavigationHistory::noteScroll(qreal y)
{
    // During a step the index already stands on the target, so a scroll reported by the page being
    // left would land in the wrong entry.
    if (m_pending || m_restoring)
        return;
    if (HistoryPage* page = m_pages.current())
        page->scrollY = y;
}

void NavigationHistory::noteFocus(const QString& cardKey)
{
    // An empty key leaves the last card noted, so focus moving to something that is no card does
    // not lose it.
    if (m_pending || m_restoring || cardKey.isEmpty())
        return;
    if (HistoryPage* page = m_pages.current())
        page->focusKey = cardKey;
}

// The page left keeps what the view last reported of it: the notes stop until the new page is
// recorded, whatever the view does with the old page meanwhile.
void NavigationHistory::pageChanging()
{
    // The first change queues settle and those that follow find m_pending set: the five writes of
    // showCategory make one entry.
    if (m_restoring || m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(this, &NavigationHistory::settle, Qt::QueuedConnection);
}

void NavigationHistory::settle()
{
    // back, forward and endSearch call this directly; the queued call then finds nothing pending.
    if (!m_pending)
        return;
    m_pending = false;
    if (!m_viewModel)
        return;
    HistoryPage page = pageOf(*m_viewModel);
    // Used before the visit below, which may move or erase the entry it points to.
    HistoryPage* left = m_pages.current();
    // Back on that page, the card that was opened takes the focus again.
    const QString opened = page.item ? page.key : QString();
    if (left && left->key != page.key && !opened.isEmpty())
        left->focusKey = opened;
    // A new page starts where it is built: nothing to put back.
    if (m_pages.visit(std::move(page)))
        Q_EMIT historyChanged();
}

bool NavigationHistory::back()
{
    // A change still pending is recorded first, or the step would start from the page before it.
    settle();
    return step(m_pages.back());
}

bool NavigationHistory::forward()
{
    // When the pending change is a new page, recording it drops the pages ahead, and this returns
    // false.
    settle();
    return step(m_pages.forward());
}

void NavigationHistory::search(const QString& text)
{
    if (!m_viewModel)
        return;
    if (text.isEmpty())
        endSearch();
    else
        NavigationRules::search(*m_viewModel, text);
}

void NavigationHistory::endSearch()
{
    if (!m_viewModel)
        return;
    settle();
    const HistoryPage* shown = m_pages.current();
    // back() fails when the results are the first entry; clearing the text then leaves home.
    if (shown && shown->key == u"search" && back())
        return;
    m_viewModel->setSearchText(QString());
}

bool NavigationHistory::step(const HistoryPage* page)
{
    if (!page || !m_viewModel)
        return false;
    // Copies: the writes below must not see the entry change under them.
    const HistoryPage target = *page;
    // pageChanging returns at once while this is set, so it has to stay set until the last write
    // is done.
    m_restoring = true;
    // What the page has first, then what it lacks from the least to the most precedent: the
    // detail area changes once, never through a page in between.
    PortfolioViewModel& state = *m_viewModel;
    // The page comes back with the search it showed, and no other: set while the page shown
    // is the one it belongs to, so that no other page is made for it on the way.
    const bool showsHome =
        !target.item && !target.collection && !target.category && !target.favorites;
    // From an app page back to the results of "abc", the text is set while the item still covers
    // it; set last, home would show without its search first.
    if (showsHome)
        state.setSearchText(target.searchText);
    if (target.item)
        state.setSelectedItem(target.item);
    if (target.collection)
        state.setSelectedCollection(target.collection);
    if (target.category)
        state.setSelectedCategory(target.category);
    state.setIsShowingFavorites(target.favorites);
    if (!target.category)
        state.setSelectedCategory(std::nullopt);
    if (!target.collection)
        state.setSelectedCollection(std::nullopt);
    if (!target.item)
        state.setSelectedItem(std::nullopt);
    if (!showsHome)
        state.setSearchText(target.searchText);
    // Cleared before the signals, so that what the view notes in answer to entered is kept in the
    // entry.
    m_restoring = false;
    Q_EMIT historyChanged();
    Q_EMIT entered(target.scrollY, target.focusKey);
    return true;
}

QString NavigationHistory::cardKey(QObject* item)
{
    if (!item || item->metaObject()->indexOfSignal("clicked()") < 0)
        return {};
    if (const QVariant app = item->property("app");
        app.metaType() == QMetaType::fromType<AppItem>())
        return u"app:"_qs + app.value<AppItem>().slug();
    if (const QVariant video = item->property("video");
        video.metaType() == QMetaType::fromType<VideoItem>())
        return u"video:"_qs + video.value<VideoItem>().idText();
    return {};
}

QString NavigationHistory::cardKeyAround(QQuickItem* item, QQuickItem* page)
{
    QString key;
    // The innermost card gives the key, but the climb goes on until it meets the page; an item
    // outside it runs out of parents and gets an empty key.
    for (; item; item = item->parentItem()) {
        if (item == page)
            return key;
        if (key.isEmpty())
            key = cardKey(item);
    }
    return {};
}

namespace {

QQuickItem* findIn(QQuickItem* item, QQuickItem* area, const QString& key)
{
    // An item that is not visible ends its whole branch, since its children do not show either.
    if (!item->isVisible())
        return nullptr;
    // A matching card outside the area gives nothing for its branch, and the search goes on with
    // the siblings: the same app may have another card that shows.
    if (NavigationHistory::cardKey(item) == key) {
        const QRectF shown = item->mapRectToItem(area, item->boundingRect());
        return shown.intersects(area->boundingRect()) ? item : nullptr;
    }
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children) {
        if (QQuickItem* found = findIn(child, area, key))
            return found;
    }
    return nullptr;
}

} // namespace

QQuickItem* NavigationHistory::findCard(QQuickItem* area, const QString& key)
{
    if (!area || key.isEmpty())
        return nullptr;
    return findIn(area, area, key);
}

void NavigationHistory::focusCard(QQuickItem* card)
{
    if (!card)
        return;
    card->forceActiveFocus(Qt::OtherFocusReason);
    // A list view holds its delegates in its contentItem, hence the grandparent. The climb finds
    // the view even when the card sits deep inside a delegate, and stops at the nearest list, so
    // an outer one keeps its current index.
    for (QQuickItem* item = card; item && item->parentItem(); item = item->parentItem()) {
        QQuickItem* view = item->parentItem()->parentItem();
        if (view && view->inherits("QQuickListView") &&
            item->parentItem() == view->property("contentItem").value<QQuickItem*>()) {
            view->setProperty("currentIndex", item->property("index"));
            return;
        }
    }
}
