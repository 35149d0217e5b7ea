#pragma once

#include "model/portfolioitem.h"
#include "ui/models/keyedlistmodel.h"

#include <QList>
#include <QQmlEngine>

// Apps and videos side by side (the recent items), keyed by id like the app and video models: a
// new list moves, inserts and removes rows, so the delegates of the items that stay are kept.
class PortfolioListModel : public KeyedListModelBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<PortfolioItem> items READ items WRITE setItems NOTIFY itemsChanged)
    // Only the first `limit` items are rows; no limit when negative.
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)

public:
    enum Role { ItemRole = Qt::UserRole + 1, IdRole, IsAppRole, AppRole, VideoRole };

    using KeyedListModelBase::KeyedListModelBase;

    const QList<PortfolioItem>& items() const { return m_items; }
    void setItems(const QList<PortfolioItem>& items);
    int limit() const { return m_limit; }
    void setLimit(int limit);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void itemsChanged();
    void limitChanged();

private:
    void showRows();

    QList<PortfolioItem> m_items;
    QList<PortfolioItem> m_rows;
    int m_limit = -1;
};
