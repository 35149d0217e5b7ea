#pragma once

#include "cardrules.h"
#include "model/appitem.h"
#include "services/cloudsyncservice.h"
#include "services/smartcollection.h"
#include "services/smartcollectionservice.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QQmlEngine>

// The card rules, for QML: letters, colours, targets, menu entries, tags. What the cards do on
// the desktop is Desktop's; their quick look is QuickLook's.
class Cards : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString letter(const QString& text) const { return CardRules::initialLetter(text); }
    // What a card lays out of a name or a description.
    Q_INVOKABLE QString cardText(const QString& text) const { return CardRules::cardText(text); }
    Q_INVOKABLE QColor derivedColor(const QString& text) const;
    Q_INVOKABLE QColor itemColor(const AppItem& app) const { return CardRules::itemColor(app); }
    // The open button's target, or "" for no button.
    Q_INVOKABLE QString openTarget(const AppItem& app) const;
    Q_INVOKABLE QString dragText(const AppItem& app) const { return CardRules::dragText(app); }
    // The address when the text parses as one, else "".
    Q_INVOKABLE QString parsedAddress(const QString& text) const;
    Q_INVOKABLE QStringList menuEntries(const AppItem& app) const;
    Q_INVOKABLE bool isVideoCategory(const AppCategory& category) const
    {
        return category == AppCategory::videos;
    }
    // The collections holding the app, in the service's order; empty without a service.
    Q_INVOKABLE QList<SmartCollection> collections(SmartCollectionService* service,
                                                   const AppItem& app) const;
    Q_INVOKABLE QString moreTags(int count, int shown) const
    {
        return CardRules::moreTagsText(count, shown);
    }
    // 0 without a service.
    Q_INVOKABLE qint64 launchCount(CloudSyncService* service, const QString& slug) const;
    // A collection name through the translation table, as itself without an entry.
    Q_INVOKABLE QString collectionName(const QString& name) const;
    // The host of an address, "" when it has none.
    Q_INVOKABLE QString host(const QString& address) const;
};
