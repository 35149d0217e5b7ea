/*
 * Keeps the full list apart from the rows on show: a new list or limit cuts the rows afresh and
 * hands them to the base model's update, which signals the row changes. The property signal comes
 * last, so its handlers find the rows already in place.
 */
#include "portfoliolistmodel.h"

void PortfolioListModel::setItems(const QList<PortfolioItem>& items)
{
    m_items = items;
    showRows();
    Q_EMIT itemsChanged();
}

void PortfolioListModel::setLimit(int limit)
{
    if (limit == m_limit)
        return;
    m_limit = limit;
    showRows();
    Q_EMIT limitChanged();
}

void PortfolioListModel::showRows()
{
    // first() must not be asked for more than the list holds, hence the cap: limit 5 over 3 items
    // shows 3, limit 0 shows none.
    update(m_rows,
           m_limit >= 0 ? m_items.first(std::min<qsizetype>(m_limit, m_items.size())) : m_items);
}

int PortfolioListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PortfolioListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PortfolioItem& item = m_rows.at(index.row());
    switch (role) {
    case ItemRole:
        return QVariant::fromValue(item);
    case IdRole:
        return item.id().toString(QUuid::WithoutBraces);
    case IsAppRole:
        return item.isApp();
    case AppRole:
        return QVariant::fromValue(item.app());
    case VideoRole:
        return QVariant::fromValue(item.video());
    default:
        return {};
    }
}

QHash<int, QByteArray> PortfolioListModel::roleNames() const
{
    return {{ItemRole, "item"},
            {IdRole, "itemId"},
            {IsAppRole, "isApp"},
            {AppRole, "app"},
            {VideoRole, "video"}};
}
