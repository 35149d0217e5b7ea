#pragma once

#include "model/appitem.h"
#include "model/videoitem.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QQmlEngine>
#include <QSet>
#include <optional>
#include <utility>

// A list model whose rows are keyed by the items' ids: replacing the list removes, inserts and
// moves rows instead of resetting, so the delegates of the items that stay are kept (their hover,
// their keyboard focus and their entrance animation, played once).
//
// Past keyedRowLimit rows a new list replaces the rows whole (a reset) unless it is the same: the
// views of such lists build only the rows that show, and keying them would cost a signal for each
// row that comes or goes, seconds for a catalogue of a hundred thousand apps.
class KeyedListModelBase : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    static constexpr qsizetype keyedRowLimit = 1000;

    using QAbstractListModel::QAbstractListModel;

    int count() const { return rowCount(); }

Q_SIGNALS:
    void countChanged();

protected:
    // Brings `rows` to `target` with the fewest model changes: rows whose id left are removed,
    // the others moved into place, new ones inserted. A row that stays with new values is
    // removed and inserted again: delegates take their required properties once, so only a new
    // delegate shows the new values.
    template <typename T>
    void update(QList<T>& rows, const QList<T>& target);

private:
    template <typename T>
    void replaceAll(QList<T>& rows, const QList<T>& target);
    // A row's key: its id and how many rows before it carry the same id. Two entries may share
    // an id (an app listed under two categories with the same address): each keeps a row.
    using RowKey = std::pair<QUuid, int>;

    template <typename T>
    static QList<RowKey> rowKeys(const QList<T>& items);
    template <typename T>
    void replaceRow(QList<T>& rows, qsizetype row, const T& item);
};

template <typename T>
QList<KeyedListModelBase::RowKey> KeyedListModelBase::rowKeys(const QList<T>& items)
{
    QList<RowKey> keys;
    keys.reserve(items.size());
    QHash<QUuid, int> seen;
    for (const T& item : items)
        keys.append({item.id(), seen[item.id()]++});
    return keys;
}

template <typename T>
void KeyedListModelBase::update(QList<T>& rows, const QList<T>& target)
{
    if (rows.size() > keyedRowLimit || target.size() > keyedRowLimit) {
        replaceAll(rows, target);
        return;
    }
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
        if (i >= rows.size() || keys.at(i) != key) {
            const qsizetype found = keys.indexOf(key, i + 1);
            if (found < 0) {
                beginInsertRows({}, int(i), int(i));
                rows.insert(i, item);
                keys.insert(i, key);
                endInsertRows();
                continue;
            }
            beginMoveRows({}, int(found), int(found), {}, int(i));
            rows.move(found, i);
            keys.move(found, i);
            endMoveRows();
        }
        if (!sameFields(rows.at(i), item))
            replaceRow(rows, i, item);
    }
    Q_ASSERT(rows.size() == target.size());
    if (int(rows.size()) != before)
        Q_EMIT countChanged();
}

template <typename T>
void KeyedListModelBase::replaceAll(QList<T>& rows, const QList<T>& target)
{
    // Shared copies of one list compare at once, items shared by two lists one by one.
    const bool same =
        std::equal(rows.cbegin(), rows.cend(), target.cbegin(), target.cend(),
                   [](const T& a, const T& b) { return a.id() == b.id() && sameFields(a, b); });
    if (same)
        return;
    const qsizetype before = rows.size();
    beginResetModel();
    rows = target;
    endResetModel();
    if (rows.size() != before)
        Q_EMIT countChanged();
}

template <typename T>
void KeyedListModelBase::replaceRow(QList<T>& rows, qsizetype row, const T& item)
{
    beginRemoveRows({}, int(row), int(row));
    rows.removeAt(row);
    endRemoveRows();
    beginInsertRows({}, int(row), int(row));
    rows.insert(row, item);
    endInsertRows();
}

// The apps of a grid or row: those of `apps` (assigned from the state's lists) in `category`
// when one is set, the first `limit` of them when it is not negative. `total` counts them all,
// limit aside: a view shows a number and a few cards without the whole list going through
// JavaScript.
class AppListModel : public KeyedListModelBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<AppItem> apps READ apps WRITE setApps NOTIFY appsChanged)
    // An appCategory, or undefined for every app.
    Q_PROPERTY(QVariant category READ categoryValue WRITE setCategoryValue NOTIFY categoryChanged)
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)
    Q_PROPERTY(int total READ total NOTIFY totalChanged)

public:
    enum Role { AppRole = Qt::UserRole + 1, IdRole, NameRole };

    using KeyedListModelBase::KeyedListModelBase;

    const QList<AppItem>& apps() const { return m_apps; }
    void setApps(const QList<AppItem>& apps);
    const std::optional<AppCategory>& category() const { return m_category; }
    void setCategory(std::optional<AppCategory> category);
    int limit() const { return m_limit; }
    void setLimit(int limit);
    int total() const { return int(m_shown.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void appsChanged();
    void categoryChanged();
    void limitChanged();
    void totalChanged();

private:
    QVariant categoryValue() const;
    void setCategoryValue(const QVariant& value);
    void showRows();

    QList<AppItem> m_apps;
    std::optional<AppCategory> m_category;
    int m_limit = -1;
    QList<AppItem> m_shown; // m_apps in the category
    QList<AppItem> m_rows;  // the first m_limit of those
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
