#pragma once

#include "smartcollection.h"

#include <QObject>

// Groups the catalogue's apps into smart collections: topic rules matched against each app's
// texts, then themes (places, organisations, people) that several apps' texts name.
class SmartCollectionService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<SmartCollection> collections READ collections NOTIFY collectionsChanged)

public:
    struct TopicRule {
        QString name;
        QString icon;
        QStringList keywords;
    };

    using QObject::QObject;

    static const QList<TopicRule>& topicRules();
    static inline const QString themeIcon = u"sparkle.magnifyingglass"_qs;

    const QList<SmartCollection>& collections() const { return m_collections; }
    // Rebuilds the collections from the whole catalogue, in catalogue order.
    void generateCollections(const QList<AppItem>& apps);
    // The collections of a catalogue, from any thread: a large one takes seconds.
    static QList<SmartCollection> collectionsFor(const QList<AppItem>& apps);
    // Takes collections made by collectionsFor.
    void setCollections(QList<SmartCollection> collections);
    // The collections holding the app (by id), in collection order.
    QList<SmartCollection> collections(const AppItem& app) const;
    // The apps of the list, in its order, that share a collection with the app (not the app).
    QList<AppItem> suggestions(const AppItem& app, const QList<AppItem>& from) const;

    // "lyon" -> "Lyon", "météo-france" -> "Météo-France".
    static QString capitalized(const QString& word);

Q_SIGNALS:
    // Only when the sequence of collection ids changes.
    void collectionsChanged();

private:
    QList<SmartCollection> m_collections;
};
