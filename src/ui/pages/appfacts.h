#pragma once

#include "model/appitem.h"
#include "services/smartcollection.h"
#include "state/portfolioviewmodel.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

// What the detail page shows about one app beyond its own fields: its collections, suggestions,
// launch count, favourite flag and addresses. Each follows the state it comes from, so a toggled
// star, a new launch or regenerated collections show at once.
class AppFacts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        PortfolioViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(AppItem app READ app WRITE setApp NOTIFY appChanged)
    // At most this many suggestions; a negative limit keeps them all.
    Q_PROPERTY(
        int suggestionLimit READ suggestionLimit WRITE setSuggestionLimit NOTIFY suggestionsChanged)
    Q_PROPERTY(QList<SmartCollection> collections READ collections NOTIFY collectionsChanged)
    Q_PROPERTY(QList<AppItem> suggestions READ suggestions NOTIFY suggestionsChanged)
    Q_PROPERTY(qint64 launchCount READ launchCount NOTIFY launchCountChanged)
    Q_PROPERTY(bool favorite READ isFavorite NOTIFY favoriteChanged)
    Q_PROPERTY(QString openAddress READ openAddress NOTIFY appChanged)
    Q_PROPERTY(QString shownAddress READ shownAddress NOTIFY appChanged)
    Q_PROPERTY(QString githubAddress READ githubAddress NOTIFY appChanged)

public:
    using QObject::QObject;

    PortfolioViewModel* viewModel() const { return m_viewModel; }
    void setViewModel(PortfolioViewModel* viewModel);
    const AppItem& app() const { return m_app; }
    void setApp(const AppItem& app);
    int suggestionLimit() const { return m_suggestionLimit; }
    void setSuggestionLimit(int limit);

    QList<SmartCollection> collections() const;
    QList<AppItem> suggestions() const;
    qint64 launchCount() const;
    bool isFavorite() const;
    // Addresses as text, empty when the app has none that parses.
    QString openAddress() const;
    QString shownAddress() const;
    QString githubAddress() const;

Q_SIGNALS:
    void viewModelChanged();
    void appChanged();
    void collectionsChanged();
    void suggestionsChanged();
    void launchCountChanged();
    void favoriteChanged();

private:
    void emitAll();

    QPointer<PortfolioViewModel> m_viewModel;
    AppItem m_app;
    int m_suggestionLimit = -1;
};
