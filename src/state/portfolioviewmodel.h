#pragma once

#include "feeds/networkservice.h"
#include "model/appitem.h"
#include "model/portfolioitem.h"
#include "model/videoitem.h"

#include <QObject>
#include <QPointer>
#include <optional>

class QNetworkAccessManager;

// The observable state behind one main window: the loaded catalogue, the loading status and what
// is selected. Setters notify only on change, except selectedItem which always notifies.
class PortfolioViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant selectedCategory READ selectedCategoryValue WRITE setSelectedCategoryValue
                   NOTIFY selectedCategoryChanged)
    Q_PROPERTY(QVariant selectedItem READ selectedItemValue WRITE setSelectedItemValue NOTIFY
                   selectedItemChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool isShowingFavorites READ isShowingFavorites WRITE setIsShowingFavorites NOTIFY
                   isShowingFavoritesChanged)
    Q_PROPERTY(QList<AppItem> remoteWebApps READ remoteWebApps NOTIFY remoteWebAppsChanged)
    Q_PROPERTY(QList<AppItem> installableApps READ installableApps NOTIFY installableAppsChanged)
    Q_PROPERTY(QList<AppItem> remoteGames READ remoteGames NOTIFY remoteGamesChanged)
    Q_PROPERTY(QList<VideoItem> remoteVideos READ remoteVideos NOTIFY remoteVideosChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QVariant errorMessage READ errorMessageValue NOTIFY errorMessageChanged)
    Q_PROPERTY(QList<AppItem> allApps READ allApps NOTIFY allAppsChanged)
    Q_PROPERTY(QList<AppItem> webApps READ webApps NOTIFY webAppsChanged)
    Q_PROPERTY(QString portfolioBaseURL READ portfolioBaseURL WRITE setPortfolioBaseURL NOTIFY
                   portfolioBaseURLChanged)

public:
    // Feeds download through the given manager, or through one of our own when none is given.
    explicit PortfolioViewModel(QNetworkAccessManager* network = nullptr,
                                QObject* parent = nullptr);
    ~PortfolioViewModel() override;

    // The most recently created state; null once that instance is gone.
    static PortfolioViewModel* shared();

    const std::optional<AppCategory>& selectedCategory() const { return m_selectedCategory; }
    void setSelectedCategory(std::optional<AppCategory> category);
    const std::optional<PortfolioItem>& selectedItem() const { return m_selectedItem; }
    void setSelectedItem(std::optional<PortfolioItem> item);
    const QString& searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    bool isShowingFavorites() const { return m_isShowingFavorites; }
    void setIsShowingFavorites(bool showing);

    const QList<AppItem>& remoteWebApps() const { return m_remoteWebApps; }
    const QList<AppItem>& installableApps() const { return m_installableApps; }
    const QList<AppItem>& remoteGames() const { return m_remoteGames; }
    const QList<VideoItem>& remoteVideos() const { return m_remoteVideos; }
    bool isLoading() const { return m_isLoading; }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }

    // Web apps, then installables, then games, each in its own order.
    QList<AppItem> allApps() const;
    // All remote web apps, then the installables listed under the web category.
    QList<AppItem> webApps() const;
    // The apps of one category, in catalogue order; always empty for videos.
    QList<AppItem> apps(AppCategory category) const;
    Q_INVOKABLE QList<AppItem> apps(const QString& categoryRawValue) const;

    const QString& portfolioBaseURL() const { return m_baseURL; }
    void setPortfolioBaseURL(const QString& baseURL);
    void setFetchOptions(const FetchOptions& options) { m_fetchOptions = options; }

    // Fetches the four feeds concurrently and publishes them, or keeps the first error in feed
    // order. A newer call supersedes one still running. loadFinished() tells when it is over.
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
    void errorMessageChanged();
    void allAppsChanged();
    void webAppsChanged();
    void portfolioBaseURLChanged();
    void loadFinished();

private:
    struct Load;

    QVariant selectedCategoryValue() const;
    void setSelectedCategoryValue(const QVariant& value);
    QVariant selectedItemValue() const;
    void setSelectedItemValue(const QVariant& value);
    QVariant errorMessageValue() const;

    void setRemoteWebApps(const QList<AppItem>& apps);
    void setInstallableApps(const QList<AppItem>& apps);
    void setRemoteGames(const QList<AppItem>& apps);
    void setRemoteVideos(const QList<VideoItem>& videos);
    void setIsLoading(bool loading);
    void setErrorMessage(std::optional<QString> message);

    void advanceLoad();
    void endLoad();
    void applyLoadFailure(const FetchError& error);
    void applyLoadSuccess(const Load& load);

    std::optional<AppCategory> m_selectedCategory;
    std::optional<PortfolioItem> m_selectedItem;
    QString m_searchText;
    bool m_isShowingFavorites = false;
    QList<AppItem> m_remoteWebApps;
    QList<AppItem> m_installableApps;
    QList<AppItem> m_remoteGames;
    QList<VideoItem> m_remoteVideos;
    bool m_isLoading = true;
    std::optional<QString> m_errorMessage;

    QNetworkAccessManager* m_network = nullptr;
    QString m_baseURL;
    FetchOptions m_fetchOptions;
    std::unique_ptr<Load> m_load;

    static QPointer<PortfolioViewModel> s_shared;
};
