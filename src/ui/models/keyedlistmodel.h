#pragma once

#include "model/appitem.h"
#include "model/videoitem.h"

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>

// A list model whose rows are keyed by the items' ids: replacing the list removes, inserts and
// moves rows instead of resetting, so the delegates of the items that stay are kept (their hover
// and their entrance animation, played once).
class KeyedListModelBase : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    int count() const { return rowCount(); }

Q_SIGNALS:
    void countChanged();

protected:
    // Brings `rows` to `target` with the fewest model changes: rows whose id left are removed,
    // the others moved into place, new ones inserted; rows that stay with a new value report a
    // data change.
    template <typename T>
    void update(QList<T>& rows, const QList<T>& target);

    static bool sameValue(const AppItem& a, const AppItem& b) { return &a.fields() == &b.fields(); }
    // Values share their data until one changes: the same address is the same value.
    static bool sameValue(const VideoItem& a, const VideoItem& b)
    {
        return &a.title() == &b.title();
    }
};

// The apps of a grid or row; `apps` is assigned from the state's lists.
class AppListModel : public KeyedListModelBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<AppItem> apps READ apps WRITE setApps NOTIFY appsChanged)

public:
    enum Role { AppRole = Qt::UserRole + 1, IdRole, NameRole };

    using KeyedListModelBase::KeyedListModelBase;

    const QList<AppItem>& apps() const { return m_apps; }
    void setApps(const QList<AppItem>& apps);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void appsChanged();

private:
    QList<AppItem> m_apps;
};

// The videos of a grid or row.
class VideoListModel : public KeyedListModelBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<VideoItem> videos READ videos WRITE setVideos NOTIFY videosChanged)

public:
    enum Role { VideoRole = Qt::UserRole + 1, IdRole, TitleRole };

    using KeyedListModelBase::KeyedListModelBase;

    const QList<VideoItem>& videos() const { return m_videos; }
    void setVideos(const QList<VideoItem>& videos);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void videosChanged();

private:
    QList<VideoItem> m_videos;
};
