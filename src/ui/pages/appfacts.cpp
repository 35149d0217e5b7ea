/*
 * Answers what the detail page asks about one app and signals when an answer may have changed.
 * Nothing is cached: the getters ask the view model and its services at each read, and the signals
 * connected in setViewModel make bindings read again. Without a view model the lists are empty,
 * the count is 0 and the favorite flag false, while the addresses need only the app.
 */
#include "appfacts.h"

#include "details.h"
#include "services/cloudsyncservice.h"
#include "services/smartcollectionservice.h"
#include "state/portfolioviewmodel.h"
#include "ui/cards/cardrules.h"

void AppFacts::setViewModel(PortfolioViewModel* viewModel)
{
    if (m_viewModel == viewModel)
        return;
    // All three senders are cut, or the former view model and its services would go on signalling
    // changes here.
    if (m_viewModel) {
        m_viewModel->disconnect(this);
        m_viewModel->smartCollections()->disconnect(this);
        m_viewModel->cloudSync()->disconnect(this);
    }
    m_viewModel = viewModel;
    if (viewModel) {
        // A reload gives every app a new id: collections and suggestions are read again.
        connect(viewModel->smartCollections(), &SmartCollectionService::collectionsChanged, this,
                [this] {
                    Q_EMIT collectionsChanged();
                    Q_EMIT suggestionsChanged();
                });
        connect(viewModel, &PortfolioViewModel::allAppsChanged, this, [this] {
            Q_EMIT collectionsChanged();
            Q_EMIT suggestionsChanged();
        });
        connect(viewModel->cloudSync(), &CloudSyncService::launchCountsChanged, this,
                &AppFacts::launchCountChanged);
        connect(viewModel, &PortfolioViewModel::favoriteIDsChanged, this,
                &AppFacts::favoriteChanged);
    }
    Q_EMIT viewModelChanged();
    emitAll();
}

// The data is compared by address, so an equal app whose fields live in another object still
// counts as a change.
void AppFacts::setApp(const AppItem& app)
{
    // Same id and same data: nothing to tell.
    if (m_app == app && &m_app.fields() == &app.fields())
        return;
    m_app = app;
    Q_EMIT appChanged();
    emitAll();
}

void AppFacts::setSuggestionLimit(int limit)
{
    if (m_suggestionLimit == limit)
        return;
    m_suggestionLimit = limit;
    Q_EMIT suggestionsChanged();
}

// The addresses are left out: they notify through appChanged, which setApp emits itself.
void AppFacts::emitAll()
{
    Q_EMIT collectionsChanged();
    Q_EMIT suggestionsChanged();
    Q_EMIT launchCountChanged();
    Q_EMIT favoriteChanged();
}

QList<SmartCollection> AppFacts::collections() const
{
    if (!m_viewModel)
        return {};
    return m_viewModel->smartCollections()->collections(m_app);
}

QList<AppItem> AppFacts::suggestions() const
{
    if (!m_viewModel)
        return {};
    QList<AppItem> apps =
        m_viewModel->smartCollections()->suggestions(m_app, m_viewModel->allApps());
    // A limit of 3 keeps the first three of five, 0 keeps none, and the initial -1 keeps them all.
    if (m_suggestionLimit >= 0 && apps.size() > m_suggestionLimit)
        apps.resize(m_suggestionLimit);
    return apps;
}

qint64 AppFacts::launchCount() const
{
    // An empty slug counts as no app, and the store is not asked.
    if (!m_viewModel || m_app.slug().isEmpty())
        return 0;
    return CardRules::storedLaunchCount(m_viewModel->cloudSync()->store(), m_app.slug());
}

bool AppFacts::isFavorite() const
{
    return m_viewModel && !m_app.slug().isEmpty() && m_viewModel->isFavorite(m_app.slug());
}

QString AppFacts::openAddress() const
{
    const std::optional<QUrl> url = CardRules::openTarget(m_app);
    return url ? url->toString(QUrl::FullyEncoded) : QString();
}

QString AppFacts::shownAddress() const
{
    // Can differ from openAddress: the demo address comes first here, and the text is cut to the
    // host when there is one.
    const std::optional<QUrl> url = Details::shownAddress(m_app);
    return url ? Details::shownAddressText(*url) : QString();
}

QString AppFacts::githubAddress() const
{
    const std::optional<QUrl> url = CardRules::parsedURL(m_app.githubURL());
    return url ? url->toString(QUrl::FullyEncoded) : QString();
}
