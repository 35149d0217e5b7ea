#include "keyedlistmodel.h"

#include <QHash>
#include <QSet>
#include <utility>

namespace {

// A row's key: its id and how many rows before it carry the same id. Two entries may share an
// id (an app listed under two categories with the same address): each keeps a row of its own.
using RowKey = std::pair<QUuid, int>;

template <typename T>
QList<RowKey> rowKeys(const QList<T>& items)
{
    QList<RowKey> keys;
    keys.reserve(items.size());
    QHash<QUuid, int> seen;
    for (const T& item : items)
        keys.append({item.id(), seen[item.id()]++});
    return keys;
}

} // namespace

template <typename T>
void KeyedListModelBase::update(QList<T>& rows, const QList<T>& target)
{
    const int before = int(rows.size());
    QList<RowKey> keys = rowKeys(rows);
    const QList<RowKey> targetKeys = rowKeys(target);
    const QSet<RowKey> wanted(targetKeys.cbegin(), targetKeys.cend());

    // Removals, in contiguous runs from the end.
    for (qsizetype i = rows.size() - 1; i >= 0;) {
        if (wanted.contains(keys.at(i))) {
            --i;
            continue;
        }
        qsizetype first = i;
        while (first > 0 && !wanted.contains(keys.at(first - 1)))
            --first;
        beginRemoveRows({}, int(first), int(i));
        rows.remove(first, i - first + 1);
        keys.remove(first, i - first + 1);
        endRemoveRows();
        i = first - 1;
    }

    // Moves and insertions, position by position: every key left is in the target, so the rows
    // end up exactly the target.
    for (qsizetype i = 0; i < target.size(); ++i) {
        const T& item = target.at(i);
        const RowKey& key = targetKeys.at(i);
        if (i < rows.size() && keys.at(i) == key) {
            if (!sameValue(rows.at(i), item)) {
                rows[i] = item;
                Q_EMIT dataChanged(index(int(i)), index(int(i)));
            }
            continue;
        }
        const qsizetype found = keys.indexOf(key, i + 1);
        if (found >= 0) {
            beginMoveRows({}, int(found), int(found), {}, int(i));
            rows.move(found, i);
            keys.move(found, i);
            endMoveRows();
            if (!sameValue(rows.at(i), item)) {
                rows[i] = item;
                Q_EMIT dataChanged(index(int(i)), index(int(i)));
            }
        } else {
            beginInsertRows({}, int(i), int(i));
            rows.insert(i, item);
            keys.insert(i, key);
            endInsertRows();
        }
    }
    Q_ASSERT(rows.size() == target.size());
    if (int(rows.size()) != before)
        Q_EMIT countChanged();
}

void AppListModel::setApps(const QList<AppItem>& apps)
{
    update(m_apps, apps);
    Q_EMIT appsChanged();
}

int AppListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_apps.size());
}

QVariant AppListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const AppItem& app = m_apps.at(index.row());
    switch (role) {
    case AppRole:
        return QVariant::fromValue(app);
    case IdRole:
        return app.id().toString(QUuid::WithoutBraces);
    case NameRole:
    case Qt::DisplayRole:
        return app.name();
    default:
        return {};
    }
}

QHash<int, QByteArray> AppListModel::roleNames() const
{
    return {{AppRole, "app"}, {IdRole, "itemId"}, {NameRole, "name"}};
}

void VideoListModel::setVideos(const QList<VideoItem>& videos)
{
    update(m_videos, videos);
    Q_EMIT videosChanged();
}

int VideoListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_videos.size());
}

QVariant VideoListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const VideoItem& video = m_videos.at(index.row());
    switch (role) {
    case VideoRole:
        return QVariant::fromValue(video);
    case IdRole:
        return video.idText();
    case TitleRole:
    case Qt::DisplayRole:
        return video.title();
    default:
        return {};
    }
}

QHash<int, QByteArray> VideoListModel::roleNames() const
{
    return {{VideoRole, "video"}, {IdRole, "itemId"}, {TitleRole, "title"}};
}
