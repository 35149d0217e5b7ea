#include "portfolioviewmodel.h"

#include "appservices.h"
#include "feeds/feedconversions.h"
#include "feeds/feeddecoder.h"
#include "platform/workspace.h"
#include "portfoliosite.h"
#include "preferencestore.h"
#include "services/cloudsyncservice.h"
#include "services/colorextractionservice.h"
#include "services/greetingservice.h"
#include "services/noveltytracker.h"
#include "services/smartcollectionservice.h"
#include "text/localeformat.h"
#include "text/textsearch.h"
#include "tints.h"

#include <QFutureWatcher>
#include <QNetworkAccessManager>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent>
#include <array>

// A loaded catalogue converted and prepared off the main thread, ready to be swapped in.
struct PortfolioViewModel::PreparedCatalogue {
    QList<AppItem> webApps;
    QList<AppItem> installableApps;
    QList<AppItem> games;
    QList<VideoItem> videos;
    std::optional<SearchIndex> index; // of webApps, installableApps and games, in that order
    QList<SmartCollection> collections;
};

// The items a window shows: a new load keeps those it brings back unchanged as they are.
struct PortfolioViewModel::ShownItems {
    QList<AppItem> webApps;
    QList<AppItem> installableApps;
    QList<AppItem> games;
    QList<VideoItem> videos;
};

// A kept catalogue read back and prepared, with its documents for the conditional requests.
struct PortfolioViewModel::Restored {
    std::shared_ptr<PreparedCatalogue> catalogue;
    CachedCatalogue feeds;
};

// The four fetches of one load, awaited in this fixed order.
struct PortfolioViewModel::Load {
    FeedFetch<RemoteApp>* webApps = nullptr;
    FeedFetch<RemoteInstallableApp>* installableApps = nullptr;
    FeedFetch<RemoteVideo>* videos = nullptr;
    FeedFetch<RemoteGame>* games = nullptr;
    size_t awaited = 0;
    // Set once every feed has arrived; dropped with the load, so a superseded result is ignored.
    std::unique_ptr<QFutureWatcher<std::shared_ptr<PreparedCatalogue>>> preparation;

    std::array<FetchJob*, 4> order() const { return {webApps, installableApps, videos, games}; }

    // Jobs outlive us by one event-loop turn: one of them may be emitting right now.
    ~Load()
    {
        for (FetchJob* job : order()) {
            job->disconnect();
            job->cancel();
            job->deleteLater();
        }
    }
};

namespace {

// Preparing a catalogue waits for work it hands to the global pool (the collections): it must not
// hold one of that pool's threads while it waits, or two windows preparing at once leave no thread
// to do that work, and Qt's own drawing, which uses the same pool, waits for ever.
QThreadPool& preparationPool()
{
    static QThreadPool pool;
    return pool;
}

// An app a new load brings again unchanged (same slug and values, in the same list) keeps the
// identity it has on screen, so views keyed by it keep its delegate, with its focus and scroll
// place. A changed app gets a new identity: it is a new row. Each identity goes to one app only,
// should a feed list a slug twice.
void keepIdentities(QList<AppItem>& apps, const QList<AppItem>& shown)
{
    if (shown.isEmpty())
        return;
    QHash<QString, AppItem> bySlug;
    bySlug.reserve(shown.size());
    for (const AppItem& app : shown)
        bySlug.insert(app.slug(), app);
    for (AppItem& app : apps) {
        const auto found = bySlug.constFind(app.slug());
        if (found != bySlug.cend() && sameFields(*found, app)) {
            app = *found;
            bySlug.erase(found);
        }
    }
}

// A video keeps its id from load to load (it is made from its address), but its date is the
// time of each conversion: one that comes back with the same values is kept as shown, date
// included, so an unchanged video is no change.
void keepUnchanged(QList<VideoItem>& videos, const QList<VideoItem>& shown)
{
    if (shown.isEmpty())
        return;
    QHash<QUuid, VideoItem> byId;
    byId.reserve(shown.size());
    for (const VideoItem& video : shown)
        byId.insert(video.id(), video);
    for (VideoItem& video : videos) {
        const auto found = byId.constFind(video.id());
        if (found == byId.cend())
            continue;
        VideoItemFields fields = video.fields();
        fields.dateAdded = found->dateAdded();
        if (fields == found->fields())
            video = *found;
    }
}

// The same items with the same values: a video keeps its id (made from its address) when its
// title changes, so equal ids alone would keep a changed feed off the screen.
template <typename Item>
bool sameItems(const QList<Item>& a, const QList<Item>& b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [](const Item& x, const Item& y) { return x == y && sameFields(x, y); });
}

QList<AppItem> sampleAppsIn(std::initializer_list<AppCategory> categories)
{
    QList<AppItem> apps;
    for (const AppItem& app : AppItem::sampleApps()) {
        if (std::find(categories.begin(), categories.end(), app.category()) != categories.end())
            apps.append(app);
    }
    return apps;
}

} // namespace

PortfolioViewModel::PortfolioViewModel(AppServices& services, QNetworkAccessManager* network,
                                       QObject* parent)
    : PortfolioViewModel(network, parent)
{
    setServices(services);
}

PortfolioViewModel::PortfolioViewModel(QNetworkAccessManager* network, QObject* parent)
    : QObject(parent)
    , m_network(network ? network : new QNetworkAccessManager(this))
    , m_baseURL(::portfolioBaseURL())
{
    m_greetingService = new GreetingService(this);
    m_interestTracker = new InterestTracker(this);
    m_colorService = new ColorExtractionService(*m_network, this);
    m_smartCollections = new SmartCollectionService(this);
    connect(m_smartCollections, &SmartCollectionService::collectionsChanged, this,
            &PortfolioViewModel::suggestedFromFavoritesChanged);
    for (const auto shown :
         {&PortfolioViewModel::selectedItemChanged, &PortfolioViewModel::selectedCollectionChanged,
          &PortfolioViewModel::selectedCategoryChanged,
          &PortfolioViewModel::isShowingFavoritesChanged})
        connect(this, shown, this, &PortfolioViewModel::windowTitleChanged);
}

void PortfolioViewModel::setServices(AppServices& services)
{
    m_services = &services;
    m_feedCache = services.feedCache();
    m_cloudSync = &services.cloudSync();
    m_favoriteIDs = m_cloudSync->favoriteIDs();
    connect(m_cloudSync, &CloudSyncService::favoriteIDsChanged, this,
            &PortfolioViewModel::reloadFavorites);
    PreferenceStore& preferences = services.preferences();
    connect(&preferences, &PreferenceStore::userNameChanged, this,
            &PortfolioViewModel::userNameChanged);
    connect(&preferences, &PreferenceStore::backgroundTintNameChanged, this,
            &PortfolioViewModel::backgroundTintNameChanged);
    services.windowStateCreated(this);
    followNovelty();
}

PortfolioViewModel::~PortfolioViewModel()
{
    if (m_services)
        m_services->windowStateDestroyed(this);
}

void PortfolioViewModel::setSelectedCategory(std::optional<AppCategory> category)
{
    if (m_selectedCategory == category)
        return;
    m_selectedCategory = category;
    Q_EMIT selectedCategoryChanged();
}

void PortfolioViewModel::setSelectedItem(std::optional<PortfolioItem> item)
{
    // Portfolio items have no equality: every write is a change.
    m_selectedItem = std::move(item);
    Q_EMIT selectedItemChanged();
}

void PortfolioViewModel::setSearchText(const QString& text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    m_filteredApps.reset();
    m_categoryCounts.reset();
    m_filteredVideos.reset();
    m_forgivingMatches.reset();
    Q_EMIT searchTextChanged();
    Q_EMIT filteredAppsChanged();
    Q_EMIT filteredVideosChanged();
    Q_EMIT forgivingMatchesChanged();
    prepareForgivingIndexIfNeeded();
}

void PortfolioViewModel::setSelectedCollection(std::optional<SmartCollection> collection)
{
    if (m_selectedCollection == collection)
        return;
    m_selectedCollection = std::move(collection);
    Q_EMIT selectedCollectionChanged();
}

void PortfolioViewModel::setIsShowingFavorites(bool showing)
{
    if (m_isShowingFavorites == showing)
        return;
    m_isShowingFavorites = showing;
    Q_EMIT isShowingFavoritesChanged();
}

QList<AppItem> PortfolioViewModel::allApps() const
{
    // Kept: every view and every category count reads it, and a large catalogue is long to join.
    if (!m_allApps) {
        QList<AppItem> apps;
        apps.reserve(m_remoteWebApps.size() + m_installableApps.size() + m_remoteGames.size());
        apps << m_remoteWebApps << m_installableApps << m_remoteGames;
        m_allApps = std::move(apps);
    }
    return *m_allApps;
}

QList<AppItem> PortfolioViewModel::webApps() const
{
    QList<AppItem> apps = m_remoteWebApps;
    for (const AppItem& app : m_installableApps) {
        if (app.category() == AppCategory::web)
            apps.append(app);
    }
    return apps;
}

QList<AppItem> PortfolioViewModel::apps(AppCategory category) const
{
    QList<AppItem> apps;
    if (category == AppCategory::videos)
        return apps;
    const QList<AppItem> source = filteredApps();
    for (const AppItem& app : source) {
        if (app.category() == category)
            apps.append(app);
    }
    return apps;
}

int PortfolioViewModel::itemCount(const QString& categoryRawValue) const
{
    const std::optional<AppCategory> category = AppCategory::fromRawValue(categoryRawValue);
    if (category && *category == AppCategory::videos)
        return int(m_remoteVideos.size());
    return appCount(categoryRawValue);
}

int PortfolioViewModel::appCount(const QString& categoryRawValue) const
{
    const std::optional<AppCategory> category = AppCategory::fromRawValue(categoryRawValue);
    if (!category || *category == AppCategory::videos)
        return 0;
    // Every category's tile asks: one pass counts them all.
    if (!m_categoryCounts) {
        std::array<int, 5> counts{};
        const QList<AppItem> apps = filteredApps();
        for (const AppItem& app : apps)
            ++counts[size_t(app.category().value())];
        m_categoryCounts = counts;
    }
    return (*m_categoryCounts)[size_t(category->value())];
}

QList<AppItem> PortfolioViewModel::filteredApps() const
{
    if (m_searchText.isEmpty())
        return allApps();
    if (!m_filteredApps) {
        if (!m_searchIndex)
            m_searchIndex.emplace(allApps());
        m_filteredApps = m_searchIndex->filter(m_searchText);
    }
    return *m_filteredApps;
}

QList<VideoItem> PortfolioViewModel::filteredVideos() const
{
    if (m_searchText.isEmpty())
        return m_remoteVideos;
    if (!m_filteredVideos) {
        QList<VideoItem> videos;
        for (const VideoItem& video : m_remoteVideos) {
            if (Text::localizedCaseInsensitiveContains(video.title(), m_searchText) ||
                Text::localizedCaseInsensitiveContains(video.description(), m_searchText))
                videos.append(video);
        }
        m_filteredVideos = std::move(videos);
    }
    return *m_filteredVideos;
}

const QList<AppItem>& PortfolioViewModel::forgivingFound() const
{
    static const QList<AppItem> none;
    if (!m_forgivingIndex || m_searchText.isEmpty())
        return none;
    if (!m_forgivingMatches)
        m_forgivingMatches = m_forgivingIndex->filter(m_searchText);
    return *m_forgivingMatches;
}

QList<AppItem> PortfolioViewModel::forgivingMatches() const
{
    if (m_searchText.isEmpty() || !filteredApps().isEmpty() || !filteredVideos().isEmpty())
        return {};
    return forgivingFound();
}

QList<VideoItem> PortfolioViewModel::forgivingVideos() const
{
    if (m_searchText.isEmpty() || !filteredApps().isEmpty() || !filteredVideos().isEmpty())
        return {};
    QList<VideoItem> videos;
    for (const VideoItem& video : m_remoteVideos) {
        if (Text::localizedStandardContains(video.title(), m_searchText) ||
            Text::localizedStandardContains(video.description(), m_searchText))
            videos.append(video);
    }
    return videos;
}

QList<AppItem> PortfolioViewModel::forgivingMatchesIn(const QString& categoryRawValue) const
{
    const std::optional<AppCategory> category = AppCategory::fromRawValue(categoryRawValue);
    if (!category || m_searchText.isEmpty() || appCount(categoryRawValue) > 0)
        return {};
    QList<AppItem> apps;
    for (const AppItem& app : forgivingFound()) {
        if (app.category() == *category)
            apps.append(app);
    }
    return apps;
}

void PortfolioViewModel::prepareForgivingIndexIfNeeded()
{
    if (m_forgivingIndex || m_forgivingPreparation || m_searchText.isEmpty())
        return;
    using Prepared = std::shared_ptr<const SearchIndex>;
    m_forgivingPreparation = std::make_unique<QFutureWatcher<Prepared>>();
    connect(m_forgivingPreparation.get(), &QFutureWatcherBase::finished, this, [this] {
        m_forgivingIndex = m_forgivingPreparation->result();
        // Its own signal is running: the watcher goes once it has returned.
        m_forgivingPreparation.release()->deleteLater();
        m_forgivingMatches.reset();
        Q_EMIT forgivingMatchesChanged();
    });
    m_forgivingPreparation->setFuture(QtConcurrent::run(
        &preparationPool(), [apps = allApps(), locale = QLocale::system()]() -> Prepared {
            return std::make_shared<const SearchIndex>(apps, locale, Text::Comparison::Standard);
        }));
}

void PortfolioViewModel::dropForgivingIndex()
{
    // A preparation still running for the old apps is forgotten with its watcher.
    m_forgivingPreparation.reset();
    m_forgivingIndex.reset();
    m_forgivingMatches.reset();
    Q_EMIT forgivingMatchesChanged();
    prepareForgivingIndexIfNeeded();
}

bool PortfolioViewModel::isFavorite(const QString& key) const
{
    return m_favoriteIDs.contains(CloudKey::itemKey(key));
}

void PortfolioViewModel::toggleFavorite(const QString& key)
{
    // Against what this window shows: a click on an empty star adds, whatever the store holds.
    // The service announces the new set, which reloadFavorites() reads.
    m_cloudSync->setFavorite(key, !isFavorite(key));
}

void PortfolioViewModel::reloadFavorites()
{
    const QSet<QString> ids = m_cloudSync->favoriteIDs();
    if (ids == m_favoriteIDs)
        return;
    m_favoriteIDs = ids;
    Q_EMIT favoriteIDsChanged();
    Q_EMIT favoriteAppsChanged();
    Q_EMIT favoriteVideosChanged();
    Q_EMIT suggestedFromFavoritesChanged();
}

QStringList PortfolioViewModel::favoriteIDList() const
{
    QStringList ids(m_favoriteIDs.cbegin(), m_favoriteIDs.cend());
    ids.sort();
    return ids;
}

QList<AppItem> PortfolioViewModel::favoriteApps() const
{
    QList<AppItem> apps;
    for (const AppItem& app : allApps()) {
        if (isFavorite(app.slug()))
            apps.append(app);
    }
    return apps;
}

QList<VideoItem> PortfolioViewModel::favoriteVideos() const
{
    QList<VideoItem> videos;
    for (const VideoItem& video : m_remoteVideos) {
        if (isFavorite(video.idText()))
            videos.append(video);
    }
    return videos;
}

QList<AppItem> PortfolioViewModel::suggestedFromFavorites() const
{
    const QList<AppItem> favorites = favoriteApps();
    const QList<AppItem> catalogue = allApps();
    QSet<QUuid> seen;
    for (const AppItem& favorite : favorites)
        seen.insert(favorite.id());
    QList<AppItem> kept;
    for (const AppItem& favorite : favorites) {
        for (const AppItem& candidate : m_smartCollections->suggestions(favorite, catalogue)) {
            if (seen.contains(candidate.id()))
                continue;
            seen.insert(candidate.id());
            kept.append(candidate);
            if (kept.size() == 12)
                return kept;
        }
    }
    return kept;
}

void PortfolioViewModel::recordRecent(const PortfolioItem& item)
{
    const QUuid id = item.id();
    m_recentItems.removeIf([&id](const PortfolioItem& entry) { return entry.id() == id; });
    m_recentItems.prepend(item);
    if (m_recentItems.size() > 20)
        m_recentItems.removeLast();
    Q_EMIT recentItemsChanged();
}

QString PortfolioViewModel::userName() const
{
    return m_services->preferences().userName();
}

void PortfolioViewModel::setUserName(const QString& name)
{
    m_services->preferences().setUserName(name);
    m_cloudSync->store().setString(CloudKey::userName, name);
    m_cloudSync->store().synchronize();
}

QString PortfolioViewModel::windowTitle() const
{
    if (m_selectedItem) {
        const AppItem* app = m_selectedItem->appIf();
        return windowTitle(app ? app->name() : m_selectedItem->video().title());
    }
    if (m_selectedCollection)
        return windowTitle(m_selectedCollection->name());
    if (m_selectedCategory)
        return windowTitle(m_selectedCategory->title());
    if (m_isShowingFavorites)
        return windowTitle(tr("Favoris"));
    return windowTitle(QString());
}

QString PortfolioViewModel::windowTitle(const QString& pageName)
{
    const QString name = pageName.simplified();
    return name.isEmpty() ? tr("OlvaneApps") : tr("%1 — OlvaneApps").arg(name);
}

QString PortfolioViewModel::backgroundTintName() const
{
    return m_services->preferences().backgroundTintName();
}

void PortfolioViewModel::setBackgroundTintName(const QString& name)
{
    m_services->preferences().setBackgroundTintName(name);
    m_cloudSync->store().setString(CloudKey::backgroundTintName, name);
    m_cloudSync->store().synchronize();
}

QColor PortfolioViewModel::backgroundTintColor() const
{
    return ::backgroundTintColor(backgroundTintName());
}

QColor PortfolioViewModel::accentTint(const AppServices& services)
{
    return ::accentTint(services.hasWindowState(), services.preferences().backgroundTintName());
}

const QList<BackgroundTint>& PortfolioViewModel::backgroundTints()
{
    return ::backgroundTints();
}

QColor PortfolioViewModel::tintedColor(AppCategory category) const
{
    return ::tintedColor(category, accentTint());
}

void PortfolioViewModel::selectAndOpen(const AppItem& app)
{
    const PortfolioItem item(app);
    m_interestTracker->recordView(item);
    m_cloudSync->recordLaunch(app.slug());
    m_novelty->open(app.slug());
    recordRecent(item);
    setSelectedItem(item);
}

void PortfolioViewModel::selectVideo(const VideoItem& video)
{
    const PortfolioItem item(video);
    m_interestTracker->recordView(item);
    m_novelty->open(video.idText());
    recordRecent(item);
    setSelectedItem(item);
}

void PortfolioViewModel::recordView(const PortfolioItem& item)
{
    m_interestTracker->recordView(item);
}

void PortfolioViewModel::openApp(const AppItem& app)
{
    const std::optional<QString> address = app.url() ? app.url() : app.demoURL();
    const QUrl url = address ? QUrl(*address, QUrl::StrictMode) : QUrl();
    // Web addresses only: never a local file. A launch is what reached the browser or the file
    // viewer, not a failed attempt (which the workspace tells the window).
    const bool handedOver = url.isValid() && !url.isEmpty()
                                ? m_services->workspace().open(url)
                                : m_services->workspace().showFileViewer();
    if (handedOver)
        m_cloudSync->recordLaunch(app.slug());
}

void PortfolioViewModel::openVideo(const VideoItem& video)
{
    if (!video.url().isEmpty())
        m_services->workspace().open(QUrl(video.url(), QUrl::StrictMode));
}

QUrl PortfolioViewModel::webSearchURL(const QString& query)
{
    if (query.isEmpty())
        return QUrl(u"https://duckduckgo.com"_qs);
    // Only letters, digits and -._~ stay literal, so "C++" and "a&b" are searched as typed.
    return QUrl::fromEncoded("https://duckduckgo.com/?q=" + QUrl::toPercentEncoding(query),
                             QUrl::StrictMode);
}

void PortfolioViewModel::performWebSearch(const QString& query)
{
    const QUrl url = webSearchURL(query);
    if (url.isValid())
        m_services->workspace().open(url);
}

void PortfolioViewModel::appsChanged()
{
    m_allApps.reset();
    m_searchIndex.reset();
    m_filteredApps.reset();
    m_categoryCounts.reset();
    announceApps();
    dropForgivingIndex();
}

void PortfolioViewModel::announceApps()
{
    Q_EMIT allAppsChanged();
    Q_EMIT filteredAppsChanged();
    Q_EMIT favoriteAppsChanged();
    Q_EMIT suggestedFromFavoritesChanged();
}

QList<AppItem> PortfolioViewModel::apps(const QString& categoryRawValue) const
{
    const std::optional<AppCategory> category = AppCategory::fromRawValue(categoryRawValue);
    return category ? apps(*category) : QList<AppItem>();
}

void PortfolioViewModel::setPortfolioBaseURL(const QString& baseURL)
{
    const QString normalized = normalizedBaseURL(baseURL);
    if (m_baseURL == normalized)
        return;
    m_baseURL = normalized;
    Q_EMIT portfolioBaseURLChanged();
}

void PortfolioViewModel::loadApps()
{
    m_load
        .reset(); // supersede a load still running: its fetches are cancelled, its results dropped
    if (m_restoring)
        return; // the fetches start once the kept catalogue is read

    if ((m_feedCache && m_hasSiteCatalogue) || m_errorMessage) {
        // The catalogue shown (the site's, or the built-in apps after a failure) stays, and so
        // does what is said of it, until the load ends: a retry moves nothing on the page.
        setIsRefreshing(true);
    } else {
        setIsLoading(true);
        setErrorMessage(std::nullopt);
    }
    if (m_feedCache && !m_restoreTried && !m_hasSiteCatalogue) {
        restoreCatalogue();
        return;
    }
    startFetches();
}

void PortfolioViewModel::startFetches()
{
    // Conditional requests only for documents of this very site.
    const bool conditional = m_keptFeeds && m_keptFeeds->site == m_baseURL;
    auto kept = [&](size_t feed) -> std::optional<CachedFeed> {
        return conditional ? std::optional(m_keptFeeds->feeds[feed]) : std::nullopt;
    };
    auto load = std::make_unique<Load>();
    load->webApps = NetworkService::fetch<RemoteApp>(*m_network, m_baseURL + FeedPath::webApps,
                                                     this, m_fetchOptions, kept(0));
    load->installableApps = NetworkService::fetch<RemoteInstallableApp>(
        *m_network, m_baseURL + FeedPath::installableApps, this, m_fetchOptions, kept(1));
    load->videos = NetworkService::fetch<RemoteVideo>(*m_network, m_baseURL + FeedPath::videos,
                                                      this, m_fetchOptions, kept(2));
    load->games = NetworkService::fetch<RemoteGame>(*m_network, m_baseURL + FeedPath::games, this,
                                                    m_fetchOptions, kept(3));
    for (FetchJob* job : load->order())
        connect(job, &FetchJob::finished, this, &PortfolioViewModel::advanceLoad);
    m_load = std::move(load);
}

void PortfolioViewModel::advanceLoad()
{
    Load& load = *m_load;
    const auto jobs = load.order();
    for (; load.awaited < jobs.size(); ++load.awaited) {
        const FetchJob* job = jobs[load.awaited];
        if (!job->isFinished())
            return;
        if (job->error()) {
            // The first failure in feed order decides, whatever failed earlier in time.
            const FetchError error = *job->error();
            endLoad();
            applyLoadFailure(error);
            return;
        }
    }
    if (load.preparation)
        return;
    const bool unchanged = m_hasSiteCatalogue &&
                           std::all_of(jobs.cbegin(), jobs.cend(),
                                       [](const FetchJob* job) { return job->wasNotModified(); });
    // Every feed confirmed as the one shown: nothing to convert, index or group again.
    if (unchanged)
        finishLoad(nullptr);
    else
        prepareCatalogue(load);
}

void PortfolioViewModel::finishLoad(std::shared_ptr<PreparedCatalogue> catalogue)
{
    const QDateTime loadedAt = QDateTime::currentDateTime();
    keepCatalogue(*m_load, loadedAt);
    endLoad();
    if (catalogue)
        applyLoadSuccess(std::move(*catalogue));
    m_hasSiteCatalogue = true;
    setCatalogueDate(loadedAt);
    setErrorMessage(std::nullopt);
    setCatalogueStale(false, false);
    setIsRefreshing(false);
    setIsLoading(false);
    Q_EMIT loadFinished();
}

std::shared_ptr<PortfolioViewModel::PreparedCatalogue>
PortfolioViewModel::prepare(QList<RemoteApp> webApps, QList<RemoteInstallableApp> installableApps,
                            QList<RemoteVideo> videos, QList<RemoteGame> games,
                            const QDateTime& now, const QLocale& locale, const ShownItems& shown)
{
    auto prepared = std::make_shared<PreparedCatalogue>();
    PreparedCatalogue& catalogue = *prepared;
    catalogue.webApps.reserve(webApps.size());
    for (const RemoteApp& record : webApps)
        catalogue.webApps.append(toAppItem(record));
    catalogue.installableApps = toAppItems(installableApps);
    catalogue.videos.reserve(videos.size());
    for (const RemoteVideo& record : videos)
        catalogue.videos.append(toVideoItem(record, now));
    catalogue.games.reserve(games.size());
    for (const RemoteGame& record : games)
        catalogue.games.append(toAppItem(record));
    keepIdentities(catalogue.webApps, shown.webApps);
    keepIdentities(catalogue.installableApps, shown.installableApps);
    keepIdentities(catalogue.games, shown.games);
    keepUnchanged(catalogue.videos, shown.videos);
    const QList<AppItem> all = catalogue.webApps + catalogue.installableApps + catalogue.games;
    catalogue.index.emplace(all, locale);
    catalogue.collections = SmartCollectionService::collectionsFor(all);
    return prepared;
}

void PortfolioViewModel::prepareCatalogue(Load& load)
{
    // Conversion, search index and collections take seconds for a large catalogue: the main
    // thread only swaps the result in.
    load.preparation = std::make_unique<QFutureWatcher<std::shared_ptr<PreparedCatalogue>>>();
    connect(load.preparation.get(), &QFutureWatcherBase::finished, this, [this] {
        // Shared, not copied: the result store would copy the index's tables.
        finishLoad(m_load->preparation->result());
    });
    load.preparation->setFuture(QtConcurrent::run(
        &preparationPool(), &PortfolioViewModel::prepare, load.webApps->takeRecords(),
        load.installableApps->takeRecords(), load.videos->takeRecords(), load.games->takeRecords(),
        QDateTime::currentDateTime(), QLocale::system(),
        ShownItems{.webApps = m_remoteWebApps,
                   .installableApps = m_installableApps,
                   .games = m_remoteGames,
                   .videos = m_remoteVideos}));
}

void PortfolioViewModel::keepCatalogue(const Load& load, const QDateTime& loadedAt)
{
    if (!m_feedCache)
        return;
    CachedCatalogue kept{.site = m_baseURL, .loadedAt = loadedAt, .feeds = {}};
    const auto jobs = load.order();
    for (size_t i = 0; i < jobs.size(); ++i)
        kept.feeds[i] = jobs[i]->feed();
    m_keptFeeds = kept;
    // Written off the main thread; a file that cannot be written only costs the next start
    // its head start. The write goes on if this state goes first.
    m_keeping = std::make_unique<QFutureWatcher<bool>>();
    connect(m_keeping.get(), &QFutureWatcherBase::finished, this,
            [this] { Q_EMIT catalogueKept(m_keeping->result()); });
    m_keeping->setFuture(
        QtConcurrent::run(&preparationPool(), [cache = *m_feedCache, kept = std::move(kept)] {
            return cache.write(kept);
        }));
}

void PortfolioViewModel::restoreCatalogue()
{
    m_restoreTried = true;
    setIsRestoring(true);
    m_restoring = std::make_unique<QFutureWatcher<std::shared_ptr<Restored>>>();
    connect(m_restoring.get(), &QFutureWatcherBase::finished, this, [this] {
        std::shared_ptr<Restored> restored = m_restoring->result();
        // Its own signal is running: the watcher goes once it has returned.
        m_restoring.release()->deleteLater();
        applyRestored(std::move(restored));
    });
    m_restoring->setFuture(QtConcurrent::run(
        &preparationPool(),
        [cache = *m_feedCache, site = m_baseURL, now = QDateTime::currentDateTime(),
         locale = QLocale::system()]() -> std::shared_ptr<Restored> {
            std::optional<CachedCatalogue> kept = cache.read(site);
            if (!kept)
                return nullptr;
            // Decoded as a fresh download would be: a kept document that no longer decodes
            // (damaged, or from a stricter version) is no catalogue.
            auto webApps = decodeFeed<RemoteApp>(kept->feeds[0].body);
            auto installableApps = decodeFeed<RemoteInstallableApp>(kept->feeds[1].body);
            auto videos = decodeFeed<RemoteVideo>(kept->feeds[2].body);
            auto games = decodeFeed<RemoteGame>(kept->feeds[3].body);
            if (webApps.error || installableApps.error || videos.error || games.error)
                return nullptr;
            auto restored = std::make_shared<Restored>();
            restored->catalogue = prepare(
                std::move(webApps.records), std::move(installableApps.records),
                std::move(videos.records), std::move(games.records), now, locale, ShownItems{});
            restored->feeds = std::move(*kept);
            return restored;
        }));
}

void PortfolioViewModel::applyRestored(std::shared_ptr<Restored> restored)
{
    if (restored && restored->feeds.site == m_baseURL) {
        m_keptFeeds = std::move(restored->feeds);
        applyLoadSuccess(std::move(*restored->catalogue));
        m_hasSiteCatalogue = true;
        setCatalogueDate(m_keptFeeds->loadedAt);
        setIsRefreshing(true);
        setIsLoading(false);
    }
    setIsRestoring(false);
    startFetches();
}

void PortfolioViewModel::endLoad()
{
    m_load.reset();
}

void PortfolioViewModel::applyLoadFailure(const FetchError& error)
{
    setErrorMessage(error.description());
    setIsRefreshing(false);
    if (m_feedCache && m_hasSiteCatalogue) {
        // The site's last good catalogue stays, said to be of its date.
        setCatalogueStale(true, error.transportError() != nullptr);
        setIsLoading(false);
        Q_EMIT loadFinished();
        return;
    }
    // A failed load keeps what an earlier load brought; a list still empty shows the built-in
    // apps of its categories, so the window is never left blank.
    if (m_remoteWebApps.isEmpty())
        setRemoteWebApps(sampleAppsIn({AppCategory::web}));
    if (m_installableApps.isEmpty())
        setInstallableApps(sampleAppsIn({AppCategory::macOS, AppCategory::iOS}));
    if (m_remoteGames.isEmpty())
        setRemoteGames(sampleAppsIn({AppCategory::games}));
    setIsLoading(false);
    Q_EMIT loadFinished();
}

void PortfolioViewModel::applyLoadSuccess(PreparedCatalogue catalogue)
{
    // Everything is assigned before anything is announced, so a view reading the lists during
    // the announcements sees the whole new catalogue and the index prepared for it, never
    // prepares one itself on the main thread.
    const bool web = !sameItems(m_remoteWebApps, catalogue.webApps);
    const bool installable = !sameItems(m_installableApps, catalogue.installableApps);
    const bool games = !sameItems(m_remoteGames, catalogue.games);
    if (web || installable || games) {
        m_remoteWebApps = std::move(catalogue.webApps);
        m_installableApps = std::move(catalogue.installableApps);
        m_remoteGames = std::move(catalogue.games);
        m_allApps.reset();
        m_searchIndex = std::move(catalogue.index);
        m_filteredApps.reset();
        m_categoryCounts.reset();
    }
    if (web)
        Q_EMIT remoteWebAppsChanged();
    if (installable)
        Q_EMIT installableAppsChanged();
    if (web || installable)
        Q_EMIT webAppsChanged();
    if (games)
        Q_EMIT remoteGamesChanged();
    if (web || installable || games)
        announceApps();
    setRemoteVideos(catalogue.videos);
    if (web || installable || games)
        dropForgivingIndex();

    m_smartCollections->setCollections(std::move(catalogue.collections));
    // Colours come after the catalogue is shown, from the event loop, with the apps of that time.
    QTimer::singleShot(0, this, [this] { m_colorService->preloadColors(allApps()); });
    observeCatalogue();
}

void PortfolioViewModel::setRemoteWebApps(const QList<AppItem>& apps)
{
    if (sameItems(m_remoteWebApps, apps))
        return;
    m_remoteWebApps = apps;
    Q_EMIT remoteWebAppsChanged();
    Q_EMIT webAppsChanged();
    appsChanged();
}

void PortfolioViewModel::setInstallableApps(const QList<AppItem>& apps)
{
    if (sameItems(m_installableApps, apps))
        return;
    m_installableApps = apps;
    Q_EMIT installableAppsChanged();
    Q_EMIT webAppsChanged();
    appsChanged();
}

void PortfolioViewModel::setRemoteGames(const QList<AppItem>& apps)
{
    if (sameItems(m_remoteGames, apps))
        return;
    m_remoteGames = apps;
    Q_EMIT remoteGamesChanged();
    appsChanged();
}

void PortfolioViewModel::setRemoteVideos(const QList<VideoItem>& videos)
{
    if (sameItems(m_remoteVideos, videos))
        return;
    m_remoteVideos = videos;
    m_filteredVideos.reset();
    m_forgivingMatches.reset();
    Q_EMIT remoteVideosChanged();
    Q_EMIT filteredVideosChanged();
    Q_EMIT forgivingMatchesChanged();
    Q_EMIT favoriteVideosChanged();
    prepareForgivingIndexIfNeeded();
}

void PortfolioViewModel::setIsLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    Q_EMIT isLoadingChanged();
}

void PortfolioViewModel::setIsRestoring(bool restoring)
{
    if (m_isRestoring == restoring)
        return;
    m_isRestoring = restoring;
    Q_EMIT isRestoringChanged();
}

void PortfolioViewModel::setIsRefreshing(bool refreshing)
{
    if (m_isRefreshing == refreshing)
        return;
    m_isRefreshing = refreshing;
    Q_EMIT isRefreshingChanged();
}

void PortfolioViewModel::setCatalogueStale(bool stale, bool offline)
{
    if (m_isCatalogueStale == stale && m_isOffline == offline)
        return;
    m_isCatalogueStale = stale;
    m_isOffline = offline;
    Q_EMIT isCatalogueStaleChanged();
}

void PortfolioViewModel::setCatalogueDate(const QDateTime& date)
{
    if (m_catalogueDate == date)
        return;
    m_catalogueDate = date;
    Q_EMIT catalogueDateChanged();
}

QString PortfolioViewModel::catalogueDateText() const
{
    return Text::dayAndTime(m_catalogueDate, QDateTime::currentDateTime());
}

void PortfolioViewModel::setErrorMessage(std::optional<QString> message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = std::move(message);
    Q_EMIT errorMessageChanged();
}

QVariant PortfolioViewModel::selectedCategoryValue() const
{
    return m_selectedCategory ? QVariant::fromValue(*m_selectedCategory) : QVariant();
}

void PortfolioViewModel::setSelectedCategoryValue(const QVariant& value)
{
    if (value.canConvert<AppCategory>() && value.metaType() == QMetaType::fromType<AppCategory>())
        setSelectedCategory(value.value<AppCategory>());
    else if (value.typeId() == QMetaType::QString)
        setSelectedCategory(AppCategory::fromRawValue(value.toString()));
    else
        setSelectedCategory(std::nullopt);
}

QVariant PortfolioViewModel::selectedItemValue() const
{
    return m_selectedItem ? QVariant::fromValue(*m_selectedItem) : QVariant();
}

void PortfolioViewModel::setSelectedItemValue(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<PortfolioItem>())
        setSelectedItem(value.value<PortfolioItem>());
    else if (value.metaType() == QMetaType::fromType<AppItem>())
        setSelectedItem(PortfolioItem(value.value<AppItem>()));
    else if (value.metaType() == QMetaType::fromType<VideoItem>())
        setSelectedItem(PortfolioItem(value.value<VideoItem>()));
    else
        setSelectedItem(std::nullopt);
}

QVariant PortfolioViewModel::selectedCollectionValue() const
{
    return m_selectedCollection ? QVariant::fromValue(*m_selectedCollection) : QVariant();
}

void PortfolioViewModel::setSelectedCollectionValue(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<SmartCollection>())
        setSelectedCollection(value.value<SmartCollection>());
    else
        setSelectedCollection(std::nullopt);
}

QVariant PortfolioViewModel::errorMessageValue() const
{
    return m_errorMessage ? QVariant(*m_errorMessage) : QVariant();
}

// Novelty: what the author published since the last visit.

void PortfolioViewModel::followNovelty()
{
    m_novelty = &m_services->novelty();
    connect(m_novelty, &NoveltyTracker::changed, this, &PortfolioViewModel::newItemsChanged);
    // The marks are filtered by the catalogue: a new catalogue (or the built-in apps) changes them.
    connect(this, &PortfolioViewModel::allAppsChanged, this, &PortfolioViewModel::newItemsChanged);
    connect(this, &PortfolioViewModel::remoteVideosChanged, this,
            &PortfolioViewModel::newItemsChanged);
}

void PortfolioViewModel::observeCatalogue()
{
    // Only a catalogue that loaded comes here, never the built-in apps of a failed load: those
    // recorded as known would make the whole real catalogue new at the next load.
    QStringList keys;
    keys.reserve(allApps().size() + m_remoteVideos.size());
    for (const AppItem& app : allApps())
        keys.append(app.slug());
    for (const VideoItem& video : m_remoteVideos)
        keys.append(video.idText());
    m_novelty->observe(keys);
}

bool PortfolioViewModel::isNew(const QString& key) const
{
    return m_novelty->isNew(key);
}

bool PortfolioViewModel::isNewOnPage(const QString& key) const
{
    return m_novelty->isNew(key) || m_novelty->wasOpenedNew(key);
}

QStringList PortfolioViewModel::newIDs() const
{
    const QSet<QString>& keys = m_novelty->newKeys();
    QStringList ids(keys.cbegin(), keys.cend());
    ids.sort();
    return ids;
}

int PortfolioViewModel::markedCount() const
{
    return int(m_novelty->newKeys().size());
}

QList<AppItem> PortfolioViewModel::newApps() const
{
    QList<AppItem> apps;
    if (m_novelty->newKeys().isEmpty())
        return apps;
    for (const AppItem& app : allApps()) {
        if (m_novelty->isNew(app.slug()))
            apps.append(app);
    }
    return apps;
}

QList<VideoItem> PortfolioViewModel::newVideos() const
{
    QList<VideoItem> videos;
    if (m_novelty->newKeys().isEmpty())
        return videos;
    for (const VideoItem& video : m_remoteVideos) {
        if (m_novelty->isNew(video.idText()))
            videos.append(video);
    }
    return videos;
}

QList<PortfolioItem> PortfolioViewModel::newItems() const
{
    QList<PortfolioItem> items;
    for (const AppItem& app : newApps())
        items.append(PortfolioItem(app));
    for (const VideoItem& video : newVideos())
        items.append(PortfolioItem(video));
    return items;
}
