#pragma once

#include "feeds/feedcache.h"
#include "feeds/networkservice.h"
#include "model/appitem.h"
#include "model/portfolioitem.h"
#include "model/videoitem.h"
#include "services/interesttracker.h"
#include "services/smartcollection.h"
#include "tints.h"

#include <QColor>
#include <QDateTime>
#include <QFutureWatcher>
#include <QObject>
#include <QSet>
#include <array>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class AppServices;
class CloudSyncService;
class ColorExtractionService;
class GreetingService;
class NoveltyTracker;
class SmartCollectionService;

// The observable state behind one main window: the loaded catalogue, the loading status and what
// is selected. Setters notify only on change, except selectedItem which always notifies.
class PortfolioViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant selectedCategory READ selectedCategoryValue WRITE setSelectedCategoryValue
                   NOTIFY selectedCategoryChanged)
    Q_PROPERTY(QVariant selectedItem READ selectedItemValue WRITE setSelectedItemValue NOTIFY
                   selectedItemChanged)
    Q_PROPERTY(QVariant selectedCollection READ selectedCollectionValue WRITE
                   setSelectedCollectionValue NOTIFY selectedCollectionChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool isShowingFavorites READ isShowingFavorites WRITE setIsShowingFavorites NOTIFY
                   isShowingFavoritesChanged)
    Q_PROPERTY(QList<AppItem> remoteWebApps READ remoteWebApps NOTIFY remoteWebAppsChanged)
    Q_PROPERTY(QList<AppItem> installableApps READ installableApps NOTIFY installableAppsChanged)
    Q_PROPERTY(QList<AppItem> remoteGames READ remoteGames NOTIFY remoteGamesChanged)
    Q_PROPERTY(QList<VideoItem> remoteVideos READ remoteVideos NOTIFY remoteVideosChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool isRestoring READ isRestoring NOTIFY isRestoringChanged)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY isRefreshingChanged)
    Q_PROPERTY(bool isCatalogueStale READ isCatalogueStale NOTIFY isCatalogueStaleChanged)
    Q_PROPERTY(bool isOffline READ isOffline NOTIFY isCatalogueStaleChanged)
    Q_PROPERTY(QDateTime catalogueDate READ catalogueDate NOTIFY catalogueDateChanged)
    Q_PROPERTY(QString catalogueDateText READ catalogueDateText NOTIFY catalogueDateChanged)
    Q_PROPERTY(QVariant errorMessage READ errorMessageValue NOTIFY errorMessageChanged)
    Q_PROPERTY(QList<AppItem> allApps READ allApps NOTIFY allAppsChanged)
    Q_PROPERTY(QList<AppItem> webApps READ webApps NOTIFY webAppsChanged)
    // How many there are, for views that show the number without the list.
    Q_PROPERTY(int allAppCount READ allAppCount NOTIFY allAppsChanged)
    Q_PROPERTY(int installableAppCount READ installableAppCount NOTIFY installableAppsChanged)
    Q_PROPERTY(int videoCount READ videoCount NOTIFY remoteVideosChanged)
    Q_PROPERTY(QString portfolioBaseURL READ portfolioBaseURL WRITE setPortfolioBaseURL NOTIFY
                   portfolioBaseURLChanged)
    Q_PROPERTY(QList<AppItem> filteredApps READ filteredApps NOTIFY filteredAppsChanged)
    Q_PROPERTY(QList<VideoItem> filteredVideos READ filteredVideos NOTIFY filteredVideosChanged)
    Q_PROPERTY(QList<AppItem> forgivingMatches READ forgivingMatches NOTIFY forgivingMatchesChanged)
    Q_PROPERTY(QList<VideoItem> forgivingVideos READ forgivingVideos NOTIFY forgivingMatchesChanged)
    Q_PROPERTY(QStringList favoriteIDs READ favoriteIDList NOTIFY favoriteIDsChanged)
    Q_PROPERTY(QList<AppItem> favoriteApps READ favoriteApps NOTIFY favoriteAppsChanged)
    Q_PROPERTY(QList<VideoItem> favoriteVideos READ favoriteVideos NOTIFY favoriteVideosChanged)
    Q_PROPERTY(QList<AppItem> suggestedFromFavorites READ suggestedFromFavorites NOTIFY
                   suggestedFromFavoritesChanged)
    Q_PROPERTY(QList<PortfolioItem> recentItems READ recentItems NOTIFY recentItemsChanged)
    Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY userNameChanged)
    Q_PROPERTY(QString windowTitle READ windowTitle NOTIFY windowTitleChanged)
    Q_PROPERTY(QString backgroundTintName READ backgroundTintName WRITE setBackgroundTintName NOTIFY
                   backgroundTintNameChanged)
    Q_PROPERTY(QColor backgroundTintColor READ backgroundTintColor NOTIFY backgroundTintNameChanged)
    Q_PROPERTY(QColor accentTint READ accentTint NOTIFY backgroundTintNameChanged)
    Q_PROPERTY(QList<BackgroundTint> backgroundTints READ backgroundTints CONSTANT)
    Q_PROPERTY(GreetingService* greetingService READ greetingService CONSTANT)
    Q_PROPERTY(InterestTracker* interestTracker READ interestTracker CONSTANT)
    Q_PROPERTY(ColorExtractionService* colorService READ colorService CONSTANT)
    Q_PROPERTY(SmartCollectionService* smartCollections READ smartCollections CONSTANT)
    Q_PROPERTY(CloudSyncService* cloudSync READ cloudSync CONSTANT)

public:
    // Feeds download through the given manager, or through one of our own when none is given.
    explicit PortfolioViewModel(AppServices& services, QNetworkAccessManager* network = nullptr,
                                QObject* parent = nullptr);
    ~PortfolioViewModel() override;

    const std::optional<AppCategory>& selectedCategory() const { return m_selectedCategory; }
    void setSelectedCategory(std::optional<AppCategory> category);
    const std::optional<PortfolioItem>& selectedItem() const { return m_selectedItem; }
    void setSelectedItem(std::optional<PortfolioItem> item);
    const QString& searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    bool isShowingFavorites() const { return m_isShowingFavorites; }
    void setIsShowingFavorites(bool showing);
    const std::optional<SmartCollection>& selectedCollection() const
    {
        return m_selectedCollection;
    }
    void setSelectedCollection(std::optional<SmartCollection> collection);

    const QList<AppItem>& remoteWebApps() const { return m_remoteWebApps; }
    const QList<AppItem>& installableApps() const { return m_installableApps; }
    const QList<AppItem>& remoteGames() const { return m_remoteGames; }
    const QList<VideoItem>& remoteVideos() const { return m_remoteVideos; }
    // Nothing from the site is shown yet and a load runs: the page says it is loading.
    bool isLoading() const { return m_isLoading; }
    // The catalogue kept from the last visit is being read: the page waits, saying nothing.
    bool isRestoring() const { return m_isRestoring; }
    // A load runs over a catalogue already shown (kept from the site, or the built-in apps after
    // a failure), which stays until the new one is in.
    bool isRefreshing() const { return m_isRefreshing; }
    // The last load failed and the site's catalogue of catalogueDate is still shown.
    bool isCatalogueStale() const { return m_isCatalogueStale; }
    // The same, because the site could not be reached at all.
    bool isOffline() const { return m_isCatalogueStale && m_isOffline; }
    // When the catalogue shown was loaded from the site; invalid while none was.
    const QDateTime& catalogueDate() const { return m_catalogueDate; }
    // That moment in words: "14 décembre à 18:02".
    QString catalogueDateText() const;
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }

    // Web apps, then installables, then games, each in its own order.
    QList<AppItem> allApps() const;
    int allAppCount() const
    {
        return int(m_remoteWebApps.size() + m_installableApps.size() + m_remoteGames.size());
    }
    int installableAppCount() const { return int(m_installableApps.size()); }
    int videoCount() const { return int(m_remoteVideos.size()); }
    // All remote web apps, then the installables listed under the web category.
    QList<AppItem> webApps() const;
    // The apps of one category, in catalogue order; always empty for videos.
    QList<AppItem> apps(AppCategory category) const;
    Q_INVOKABLE QList<AppItem> apps(const QString& categoryRawValue) const;
    // apps(category).size(), without making the list.
    Q_INVOKABLE int appCount(const QString& categoryRawValue) const;
    // What the category's page lists: its apps, or every video for the videos category.
    Q_INVOKABLE int itemCount(const QString& categoryRawValue) const;

    // allApps, or the interest tracker's search of it while a search text is present.
    QList<AppItem> filteredApps() const;
    // remoteVideos, or those whose title or else description contains the search text.
    QList<VideoItem> filteredVideos() const;
    // When the search finds no app and no video: what the same search finds with accents ignored
    // as well ("meteo" finds "Météo"), to offer instead. Empty otherwise, and until its index,
    // prepared off the main thread on the first search, is ready.
    QList<AppItem> forgivingMatches() const;
    // The same for videos: those whose title or else description holds the search text with
    // accents ignored, when the search finds no app and no video.
    QList<VideoItem> forgivingVideos() const;
    // For a category's page that the search leaves empty: the category's apps that the search
    // finds with accents ignored. Empty otherwise, and until the index is ready.
    Q_INVOKABLE QList<AppItem> forgivingMatchesIn(const QString& categoryRawValue) const;

    GreetingService* greetingService() const { return m_greetingService; }
    InterestTracker* interestTracker() const { return m_interestTracker; }
    ColorExtractionService* colorService() const { return m_colorService; }
    SmartCollectionService* smartCollections() const { return m_smartCollections; }
    CloudSyncService* cloudSync() const { return m_cloudSync; }

    // Favourite keys: an app's slug, a video's id text, as the store tells them
    // (CloudKey::itemKey). Follows the store, so a toggle in another window or on another machine
    // shows here too.
    const QSet<QString>& favoriteIDs() const { return m_favoriteIDs; }
    Q_INVOKABLE bool isFavorite(const QString& key) const;
    Q_INVOKABLE void toggleFavorite(const QString& key);
    QList<AppItem> favoriteApps() const;
    QList<VideoItem> favoriteVideos() const;
    // Apps sharing a collection with a favourite, favourites excluded, at most 12.
    QList<AppItem> suggestedFromFavorites() const;

    // Newest first, no item twice, at most 20.
    const QList<PortfolioItem>& recentItems() const { return m_recentItems; }
    void recordRecent(const PortfolioItem& item);

    QString userName() const;
    void setUserName(const QString& name);
    // The window's title: the shown page's name before the application's ("Ciel Clair —
    // OlvaneApps"), with the pages' precedence (item, collection, category, favourites); the
    // application's alone on the home page.
    QString windowTitle() const;
    static QString windowTitle(const QString& pageName);
    QString backgroundTintName() const;
    void setBackgroundTintName(const QString& name);
    QColor backgroundTintColor() const;
    // The accent of every window: the default unless a state exists and a tint is chosen.
    static QColor accentTint(const AppServices& services);
    QColor accentTint() const { return accentTint(*m_services); }
    Q_INVOKABLE QColor tintedColor(AppCategory category) const;
    static const QList<BackgroundTint>& backgroundTints();

    // Shows the app's page and records the visit (interest, launch count, recents).
    Q_INVOKABLE void selectAndOpen(const AppItem& app);
    // Shows the video's page and records the visit (interest, recents).
    Q_INVOKABLE void selectVideo(const VideoItem& video);
    // Counts one more view of the item (a detail page coming on screen).
    Q_INVOKABLE void recordView(const PortfolioItem& item);
    // Opens the app's address (or demo) in the browser and counts a launch.
    Q_INVOKABLE void openApp(const AppItem& app);
    Q_INVOKABLE void openVideo(const VideoItem& video);
    // Opens a DuckDuckGo search for the query (its home page for an empty one).
    Q_INVOKABLE void performWebSearch(const QString& query);
    static QUrl webSearchURL(const QString& query);

    const QString& portfolioBaseURL() const { return m_baseURL; }
    void setPortfolioBaseURL(const QString& baseURL);
    void setFetchOptions(const FetchOptions& options) { m_fetchOptions = options; }

    // Keeps the last good catalogue of each site there, shows it at once on the first load and
    // makes the next requests conditional. None: every load goes to the network alone.
    void setFeedCache(std::optional<FeedCache> cache) { m_feedCache = std::move(cache); }

    // Fetches the four feeds concurrently and publishes them, or keeps the first error in feed
    // order. A newer call supersedes one still running. loadFinished() tells when it is over.
    // With a feed cache, the first call shows the site's kept catalogue before going to the
    // network, and a failure keeps the catalogue shown rather than the built-in apps.
    Q_INVOKABLE void loadApps();

Q_SIGNALS:
    void selectedCategoryChanged();
    void selectedItemChanged();
    void searchTextChanged();
    void isShowingFavoritesChanged();
    void remoteWebAppsChanged();
    void installableAppsChanged();
    void remoteGamesChanged();
    void remoteVideosChanged();
    void isLoadingChanged();
    void isRestoringChanged();
    void isRefreshingChanged();
    void isCatalogueStaleChanged();
    void catalogueDateChanged();
    // A load's catalogue went to the feed cache, or could not.
    void catalogueKept(bool written);
    void errorMessageChanged();
    void allAppsChanged();
    void webAppsChanged();
    void portfolioBaseURLChanged();
    void loadFinished();
    void selectedCollectionChanged();
    void filteredAppsChanged();
    void filteredVideosChanged();
    void forgivingMatchesChanged();
    void favoriteIDsChanged();
    void favoriteAppsChanged();
    void favoriteVideosChanged();
    void suggestedFromFavoritesChanged();
    void recentItemsChanged();
    void userNameChanged();
    void windowTitleChanged();
    void backgroundTintNameChanged();

protected:
    // For a state made by QML: setServices() before anything else is asked of it.
    explicit PortfolioViewModel(QNetworkAccessManager* network = nullptr,
                                QObject* parent = nullptr);
    void setServices(AppServices& services);

private:
    struct Load;
    struct PreparedCatalogue;
    struct ShownItems;
    struct Restored;

    QVariant selectedCategoryValue() const;
    void setSelectedCategoryValue(const QVariant& value);
    QVariant selectedItemValue() const;
    void setSelectedItemValue(const QVariant& value);
    QVariant errorMessageValue() const;
    QVariant selectedCollectionValue() const;
    void setSelectedCollectionValue(const QVariant& value);
    QStringList favoriteIDList() const;
    void reloadFavorites();
    void appsChanged();

    void setRemoteWebApps(const QList<AppItem>& apps);
    void setInstallableApps(const QList<AppItem>& apps);
    void setRemoteGames(const QList<AppItem>& apps);
    void setRemoteVideos(const QList<VideoItem>& videos);
    void setIsLoading(bool loading);
    void setIsRestoring(bool restoring);
    void setIsRefreshing(bool refreshing);
    void setCatalogueStale(bool stale, bool offline);
    void setCatalogueDate(const QDateTime& date);
    void setErrorMessage(std::optional<QString> message);

    void restoreCatalogue();
    void applyRestored(std::shared_ptr<Restored> restored);
    void startFetches();
    void keepCatalogue(const Load& load, const QDateTime& loadedAt);
    void advanceLoad();
    // Ends a good load: its catalogue, or none when every feed was the one shown.
    void finishLoad(std::shared_ptr<PreparedCatalogue> catalogue);
    void endLoad();
    void applyLoadFailure(const FetchError& error);
    void prepareCatalogue(Load& load);
    void applyLoadSuccess(PreparedCatalogue catalogue);
    // Converts, indexes and groups a catalogue; the items `shown` stand for those that come
    // back unchanged, so views keep their rows.
    static std::shared_ptr<PreparedCatalogue>
    prepare(QList<RemoteApp> webApps, QList<RemoteInstallableApp> installableApps,
            QList<RemoteVideo> videos, QList<RemoteGame> games, const QDateTime& now,
            const QLocale& locale, const ShownItems& shown);
    void announceApps();
    void prepareForgivingIndexIfNeeded();
    void dropForgivingIndex();

    std::optional<AppCategory> m_selectedCategory;
    std::optional<PortfolioItem> m_selectedItem;
    QString m_searchText;
    bool m_isShowingFavorites = false;
    QList<AppItem> m_remoteWebApps;
    QList<AppItem> m_installableApps;
    QList<AppItem> m_remoteGames;
    QList<VideoItem> m_remoteVideos;
    bool m_isLoading = true;
    bool m_isRestoring = false;
    bool m_isRefreshing = false;
    bool m_isCatalogueStale = false;
    bool m_isOffline = false;
    // A catalogue from the site (kept or loaded) is shown, not the built-in apps.
    bool m_hasSiteCatalogue = false;
    QDateTime m_catalogueDate;
    std::optional<QString> m_errorMessage;
    std::optional<SmartCollection> m_selectedCollection;
    QSet<QString> m_favoriteIDs;
    QList<PortfolioItem> m_recentItems;
    mutable std::optional<QList<AppItem>> m_allApps;  // the three lists joined, once per change
    mutable std::optional<SearchIndex> m_searchIndex; // prepared on the first search of a catalogue
    // The result for the current text: every view of a keystroke (list, category rows) reads it.
    mutable std::optional<QList<AppItem>> m_filteredApps;
    // How many of those each category holds, by AppCategory::Case.
    mutable std::optional<std::array<int, 5>> m_categoryCounts;
    // The same for videos: the forgiving search asks it too.
    mutable std::optional<QList<VideoItem>> m_filteredVideos;
    // Accents ignored: prepared on the first search, for the pages it leaves empty.
    std::shared_ptr<const SearchIndex> m_forgivingIndex;
    std::unique_ptr<QFutureWatcher<std::shared_ptr<const SearchIndex>>> m_forgivingPreparation;
    mutable std::optional<QList<AppItem>> m_forgivingMatches; // every app, whatever the pages
    const QList<AppItem>& forgivingFound() const;

    AppServices* m_services = nullptr;
    QNetworkAccessManager* m_network = nullptr;
    GreetingService* m_greetingService = nullptr;
    InterestTracker* m_interestTracker = nullptr;
    ColorExtractionService* m_colorService = nullptr;
    SmartCollectionService* m_smartCollections = nullptr;
    CloudSyncService* m_cloudSync = nullptr;
    QString m_baseURL;
    FetchOptions m_fetchOptions;
    std::unique_ptr<Load> m_load;
    std::optional<FeedCache> m_feedCache;
    // The documents of the catalogue shown, for conditional requests, and the site they are of.
    std::optional<CachedCatalogue> m_keptFeeds;
    bool m_restoreTried = false;
    std::unique_ptr<QFutureWatcher<std::shared_ptr<Restored>>> m_restoring;
    std::unique_ptr<QFutureWatcher<bool>> m_keeping;

    // What the author published since the last visit (NoveltyTracker): the marked items of the
    // catalogue, in catalogue order.
    Q_PROPERTY(QStringList newIDs READ newIDs NOTIFY newItemsChanged)
    Q_PROPERTY(QList<AppItem> newApps READ newApps NOTIFY newItemsChanged)
    Q_PROPERTY(QList<VideoItem> newVideos READ newVideos NOTIFY newItemsChanged)
    // The new apps, then the new videos: the home page's row.
    Q_PROPERTY(QList<PortfolioItem> newItems READ newItems NOTIFY newItemsChanged)
    // How many keys are marked: a card asks isNew() and reads this to follow the marks, rather
    // than search newIDs, which is made anew at each read.
    Q_PROPERTY(int markedCount READ markedCount NOTIFY newItemsChanged)

public:
    // Keys as favourites have them: an app's slug, a video's id text.
    Q_INVOKABLE bool isNew(const QString& key) const;
    // New, or new when opened during this run: the item's page keeps saying so.
    Q_INVOKABLE bool isNewOnPage(const QString& key) const;
    QStringList newIDs() const;
    int markedCount() const;
    QList<AppItem> newApps() const;
    QList<VideoItem> newVideos() const;
    QList<PortfolioItem> newItems() const;

Q_SIGNALS:
    void newItemsChanged();

private:
    void followNovelty();
    // Hands the catalogue just applied to the tracker.
    void observeCatalogue();

    NoveltyTracker* m_novelty = nullptr;
};
