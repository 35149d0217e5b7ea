#pragma once

#include "model/appitem.h"
#include "model/portfolioitem.h"
#include "text/textsearch.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QUuid>

// Counts how often each item is opened during the run and ranks the most viewed; also holds the
// catalogue search rule.
class InterestTracker : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<QUuid> topApps READ topApps NOTIFY viewCountsChanged)
    Q_PROPERTY(QList<QUuid> suggestedAppIds READ suggestedAppIds NOTIFY suggestedAppIdsChanged)

public:
    using QObject::QObject;

    void recordView(const PortfolioItem& item);
    qint64 viewCount(const QUuid& id) const;
    // At most 6 ids, most viewed first; ties in order of first view.
    QList<QUuid> topApps() const;
    // At most 10 ids, most viewed first; refreshed by every recorded view.
    const QList<QUuid>& suggestedAppIds() const { return m_suggestedAppIds; }

    // The apps matching a search text. Direct pass: apps whose name, description, a slogan or a
    // highlight contains the whole query (case ignored, diacritics significant), in catalogue
    // order. When none does, token pass: apps ranked by the number of (query token, field) pairs
    // that match, white space and punctuation tokens included; ties keep catalogue order.
    static QList<AppItem> smartFilter(const QList<AppItem>& apps, const QString& query);

Q_SIGNALS:
    void viewCountsChanged();
    void suggestedAppIdsChanged();

private:
    QList<QUuid> mostViewed(qsizetype limit) const;

    struct Count {
        QUuid id;
        qint64 views = 0;
    };
    QList<Count> m_counts; // in order of first view, so equal counts rank deterministically
    QHash<QUuid, qsizetype> m_index;
    QList<QUuid> m_suggestedAppIds;
};

// A catalogue prepared once for searches that follow every keystroke: filter() answers exactly
// what smartFilter() would, much faster.
class SearchIndex
{
public:
    SearchIndex() = default;
    explicit SearchIndex(const QList<AppItem>& apps, const QLocale& locale = QLocale::system());

    const QList<AppItem>& apps() const { return m_apps; }
    QList<AppItem> filter(const QString& query) const;

private:
    QList<AppItem> m_apps;
    QLocale m_locale;
    QList<Text::PreparedText> m_fields;
    QList<qsizetype> m_fieldStart; // m_fields index of each app's first field, plus the end
};
