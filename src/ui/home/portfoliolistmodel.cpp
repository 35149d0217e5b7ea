#include "portfoliolistmodel.h"

#include <QSet>

namespace {

// Values share their data until one changes: the same address is the same value.
bool sameValue(const PortfolioItem& a, const PortfolioItem& b)
{
    if (a.appIf() && b.appIf())
        return &a.appIf()->fields() == &b.appIf()->fields();
    if (a.videoIf() && b.videoIf())
        return &a.videoIf()->title() == &b.videoIf()->title();
    return false;
}

} // namespace

void PortfolioListModel::setItems(const QList<PortfolioItem>& items)
{
    m_items = items;
    update();
    Q_EMIT itemsChanged();
}

void PortfolioListModel::setLimit(int limit)
{
    if (limit == m_limit)
        return;
    m_limit = limit;
    update();
    Q_EMIT limitChanged();
}

void PortfolioListModel::update()
{
    const QList<PortfolioItem> target =
        m_limit >= 0 ? m_items.first(std::min<qsizetype>(m_limit, m_items.size())) : m_items;
    const int before = int(m_rows.size());
    QSet<QUuid> wanted;
    for (const PortfolioItem& item : target)
        wanted.insert(item.id());

    for (qsizetype i = m_rows.size() - 1; i >= 0; --i) {
        if (wanted.contains(m_rows.at(i).id()))
            continue;
        beginRemoveRows({}, int(i), int(i));
        m_rows.removeAt(i);
        endRemoveRows();
    }
    for (qsizetype i = 0; i < target.size(); ++i) {
        const PortfolioItem& item = target.at(i);
        qsizetype found = -1;
        for (qsizetype j = i; j < m_rows.size(); ++j) {
            if (m_rows.at(j).id() == item.id()) {
                found = j;
                break;
            }
        }
        if (found < 0) {
            beginInsertRows({}, int(i), int(i));
            m_rows.insert(i, item);
            endInsertRows();
            continue;
        }
        if (found != i) {
            beginMoveRows({}, int(found), int(found), {}, int(i));
            m_rows.move(found, i);
            endMoveRows();
        }
        if (!sameValue(m_rows.at(i), item)) {
            m_rows[i] = item;
            Q_EMIT dataChanged(index(int(i)), index(int(i)));
        }
    }
    if (int(m_rows.size()) != before)
        Q_EMIT countChanged();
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
