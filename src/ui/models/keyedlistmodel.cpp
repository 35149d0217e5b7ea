/*
 * Feeds lists of apps and videos to views as rows. For apps, the assigned list is filtered by
 * category, then cut to the limit, and the result goes to the base model's update; a change to the
 * list, the category or the limit reruns that whole path. Videos skip both steps and are updated
 * in place. Property signals follow the row changes, so handlers see the model in its new state.
 */
#include "keyedlistmodel.h"

void AppListModel::setApps(const QList<AppItem>& apps)
{
    m_apps = apps;
    showRows();
    Q_EMIT appsChanged();
}

void AppListModel::setCategory(std::optional<AppCategory> category)
{
    if (category == m_category)
        return;
    m_category = category;
    showRows();
    Q_EMIT categoryChanged();
}

QVariant AppListModel::categoryValue() const
{
    return m_category ? QVariant::fromValue(*m_category) : QVariant();
}

void AppListModel::setCategoryValue(const QVariant& value)
{
    // Only a value holding exactly the enum type sets a category; anything else, undefined
    // included, clears it and shows every app.
    setCategory(value.metaType() == QMetaType::fromType<AppCategory>()
                    ? std::optional(value.value<AppCategory>())
                    : std::nullopt);
}

void AppListModel::setLimit(int limit)
{
    if (limit == m_limit)
        return;
    m_limit = limit;
    showRows();
    Q_EMIT limitChanged();
}

void AppListModel::showRows()
{
    // Taken before m_shown is replaced, to tell at the end whether the total changed.
    const qsizetype total = m_shown.size();
    if (!m_category) {
        m_shown = m_apps;
    } else {
        QList<AppItem> shown;
        for (const AppItem& app : std::as_const(m_apps)) {
            if (app.category() == *m_category)
                shown.append(app);
        }
        m_shown = std::move(shown);
    }
    // With 10 apps, 4 of them in the category and a limit of 3, m_shown holds 4, m_rows 3, and
    // total() says 4.
    update(m_rows, m_limit >= 0 && m_limit < m_shown.size() ? m_shown.first(m_limit) : m_shown);
    if (m_shown.size() != total)
        Q_EMIT totalChanged();
}

int AppListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant AppListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const AppItem& app = m_rows.at(index.row());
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
    // m_videos is both the property's value and the rows, so update() must change it itself,
    // between its begin and end calls; assigning it beforehand would leave no difference to
    // signal.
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
