#pragma once

#include "model/appitem.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>
#include <memory>

// A named group of apps found in the catalogue; equal by id.
class SmartCollection
{
    Q_GADGET
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString icon READ icon CONSTANT)
    Q_PROPERTY(QList<AppItem> apps READ apps CONSTANT)

public:
    SmartCollection() = default;
    SmartCollection(QString id, QString name, QString icon, QList<AppItem> apps)
        : m_id(std::move(id))
        , m_name(std::move(name))
        , m_icon(std::move(icon))
        , m_apps(std::move(apps))
        , m_ids(idsOf(m_apps))
    {
    }

    const QString& id() const { return m_id; }
    const QString& name() const { return m_name; }
    const QString& icon() const { return m_icon; }
    const QList<AppItem>& apps() const { return m_apps; }
    bool contains(const QUuid& appId) const;

    friend bool operator==(const SmartCollection& a, const SmartCollection& b)
    {
        return a.m_id == b.m_id;
    }

private:
    // A set only for large collections: a card asks every collection whether it holds its app.
    static std::shared_ptr<const QSet<QUuid>> idsOf(const QList<AppItem>& apps);

    QString m_id;
    QString m_name;
    QString m_icon;
    QList<AppItem> m_apps;
    std::shared_ptr<const QSet<QUuid>> m_ids;
};

size_t qHash(const SmartCollection& collection, size_t seed = 0) noexcept;
