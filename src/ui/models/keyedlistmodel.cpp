#include "keyedlistmodel.h"

#include <QHash>
#include <QSet>

template <typename T>
void KeyedListModelBase::update(QList<T>& rows, const QList<T>& target)
{
    const int before = int(rows.size());
    QSet<QUuid> wanted;
    wanted.reserve(target.size());
    for (const T& item : target)
        wanted.insert(item.id());

    // Removals, in contiguous runs from the end.
    for (qsizetype i = rows.size() - 1; i >= 0;) {
        if (wanted.contains(rows.at(i).id())) {
            --i;
            continue;
        }
        qsizetype first = i;
        while (first > 0 && !wanted.contains(rows.at(first - 1).id()))
            --first;
        beginRemoveRows({}, int(first), int(i));
        rows.remove(first, i - first + 1);
        endRemoveRows();
        i = first - 1;
    }

    // Moves and insertions, position by position.
    for (qsizetype i = 0; i < target.size(); ++i) {
        const T& item = target.at(i);
        if (i < rows.size() && rows.at(i).id() == item.id()) {
            if (!sameValue(rows.at(i), item)) {
                rows[i] = item;
                Q_EMIT dataChanged(index(int(i)), index(int(i)));
            }
            continue;
        }
        qsizetype found = -1;
        for (qsizetype j = i + 1; j < rows.size(); ++j) {
            if (rows.at(j).id() == item.id()) {
                found = j;
                break;
            }
        }
        if (found >= 0) {
            beginMoveRows({}, int(found), int(found), {}, int(i));
            rows.move(found, i);
            endMoveRows();
            if (!sameValue(rows.at(i), item)) {
                rows[i] = item;
                Q_EMIT dataChanged(index(int(i)), index(int(i)));
            }
        } else {
            beginInsertRows({}, int(i), int(i));
            rows.insert(i, item);
            endInsertRows();
        }
    }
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
