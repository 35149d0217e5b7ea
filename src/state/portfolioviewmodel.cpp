#include "portfolioviewmodel.h"

#include "feeds/feedconversions.h"
#include "portfoliosite.h"

#include <QNetworkAccessManager>
#include <array>

QPointer<PortfolioViewModel> PortfolioViewModel::s_shared;

// The four fetches of one load, awaited in this fixed order.
struct PortfolioViewModel::Load {
    FeedFetch<RemoteApp>* webApps = nullptr;
    FeedFetch<RemoteInstallableApp>* installableApps = nullptr;
    FeedFetch<RemoteVideo>* videos = nullptr;
    FeedFetch<RemoteGame>* games = nullptr;
    size_t awaited = 0;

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

PortfolioViewModel::PortfolioViewModel(QNetworkAccessManager* network, QObject* parent)
    : QObject(parent)
    , m_network(network ? network : new QNetworkAccessManager(this))
    , m_baseURL(::portfolioBaseURL())
{
    s_shared = this;
}

PortfolioViewModel::~PortfolioViewModel() = default;

PortfolioViewModel* PortfolioViewModel::shared()
{
    return s_shared.data();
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
    Q_EMIT searchTextChanged();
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
    QList<AppItem> apps;
    apps.reserve(m_remoteWebApps.size() + m_installableApps.size() + m_remoteGames.size());
    apps << m_remoteWebApps << m_installableApps << m_remoteGames;
    return apps;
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
    for (const QList<AppItem>* list : {&m_remoteWebApps, &m_installableApps, &m_remoteGames}) {
        for (const AppItem& app : *list) {
            if (app.category() == category)
                apps.append(app);
        }
    }
    return apps;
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

    setIsLoading(true);
    setErrorMessage(std::nullopt);

    auto load = std::make_unique<Load>();
    load->webApps = NetworkService::fetch<RemoteApp>(*m_network, m_baseURL + FeedPath::webApps,
                                                     this, m_fetchOptions);
    load->installableApps = NetworkService::fetch<RemoteInstallableApp>(
        *m_network, m_baseURL + FeedPath::installableApps, this, m_fetchOptions);
    load->videos = NetworkService::fetch<RemoteVideo>(*m_network, m_baseURL + FeedPath::videos,
                                                      this, m_fetchOptions);
    load->games = NetworkService::fetch<RemoteGame>(*m_network, m_baseURL + FeedPath::games, this,
                                                    m_fetchOptions);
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
    applyLoadSuccess(load);
    endLoad();
    setIsLoading(false);
    Q_EMIT loadFinished();
}

void PortfolioViewModel::endLoad()
{
    m_load.reset();
}

void PortfolioViewModel::applyLoadFailure(const FetchError& error)
{
    setErrorMessage(error.description());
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

void PortfolioViewModel::applyLoadSuccess(const Load& load)
{
    QList<AppItem> webApps;
    webApps.reserve(load.webApps->records().size());
    for (const RemoteApp& record : load.webApps->records())
        webApps.append(toAppItem(record));
    setRemoteWebApps(webApps);

    setInstallableApps(toAppItems(load.installableApps->records()));

    const QDateTime now = QDateTime::currentDateTime();
    QList<VideoItem> videos;
    videos.reserve(load.videos->records().size());
    for (const RemoteVideo& record : load.videos->records())
        videos.append(toVideoItem(record, now));
    setRemoteVideos(videos);

    QList<AppItem> games;
    games.reserve(load.games->records().size());
    for (const RemoteGame& record : load.games->records())
        games.append(toAppItem(record));
    setRemoteGames(games);
}

void PortfolioViewModel::setRemoteWebApps(const QList<AppItem>& apps)
{
    if (m_remoteWebApps == apps)
        return;
    m_remoteWebApps = apps;
    Q_EMIT remoteWebAppsChanged();
    Q_EMIT allAppsChanged();
    Q_EMIT webAppsChanged();
}

void PortfolioViewModel::setInstallableApps(const QList<AppItem>& apps)
{
    if (m_installableApps == apps)
        return;
    m_installableApps = apps;
    Q_EMIT installableAppsChanged();
    Q_EMIT allAppsChanged();
    Q_EMIT webAppsChanged();
}

void PortfolioViewModel::setRemoteGames(const QList<AppItem>& apps)
{
    if (m_remoteGames == apps)
        return;
    m_remoteGames = apps;
    Q_EMIT remoteGamesChanged();
    Q_EMIT allAppsChanged();
}

void PortfolioViewModel::setRemoteVideos(const QList<VideoItem>& videos)
{
    if (m_remoteVideos == videos)
        return;
    m_remoteVideos = videos;
    Q_EMIT remoteVideosChanged();
}

void PortfolioViewModel::setIsLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    Q_EMIT isLoadingChanged();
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

QVariant PortfolioViewModel::errorMessageValue() const
{
    return m_errorMessage ? QVariant(*m_errorMessage) : QVariant();
}
