#include "keyedlistmodel.h"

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
