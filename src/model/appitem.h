#pragma once

#include "appcategory.h"

#include <QSharedDataPointer>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <optional>

// Every field of an app except its identity.
struct AppItemFields {
    QString slug;
    QString name;
    QString description;
    AppCategory category;
    std::optional<QString> url;
    std::optional<QString> demoURL;
    std::optional<QString> githubURL;
    QStringList slogans;
    QStringList highlights;
    QStringList motivation;
    QStringList images;
    std::optional<QString> dominantColorHex;

    friend bool operator==(const AppItemFields&, const AppItemFields&) = default;
};

// One app or game. An immutable, implicitly shared value, equal and hashed by its random id alone;
// the slug is the key that survives reloads (favourites, launch counts).
class AppItem
{
    Q_GADGET
    Q_PROPERTY(QUuid id READ id CONSTANT)
    Q_PROPERTY(QString slug READ slug CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(AppCategory category READ category CONSTANT)
    Q_PROPERTY(QVariant url READ urlValue CONSTANT)
    Q_PROPERTY(QVariant demoURL READ demoURLValue CONSTANT)
    Q_PROPERTY(QVariant githubURL READ githubURLValue CONSTANT)
    Q_PROPERTY(QStringList slogans READ slogans CONSTANT)
    Q_PROPERTY(QStringList highlights READ highlights CONSTANT)
    Q_PROPERTY(QStringList motivation READ motivation CONSTANT)
    Q_PROPERTY(QStringList images READ images CONSTANT)
    Q_PROPERTY(QVariant dominantColorHex READ dominantColorHexValue CONSTANT)

public:
    AppItem();
    // Draws a fresh random id unless one is given.
    explicit AppItem(AppItemFields fields, QUuid id = QUuid::createUuid());
    AppItem(const AppItem&);
    AppItem(AppItem&&) noexcept;
    AppItem& operator=(const AppItem&);
    AppItem& operator=(AppItem&&) noexcept;
    ~AppItem();

    // The nine apps shown when the catalogue cannot be loaded. Built once; same ids for the run.
    static const QList<AppItem>& sampleApps();

    QUuid id() const;
    const QString& slug() const;
    const QString& name() const;
    const QString& description() const;
    AppCategory category() const;
    const std::optional<QString>& url() const;
    const std::optional<QString>& demoURL() const;
    const std::optional<QString>& githubURL() const;
    const QStringList& slogans() const;
    const QStringList& highlights() const;
    const QStringList& motivation() const;
    const QStringList& images() const;
    const std::optional<QString>& dominantColorHex() const;
    const AppItemFields& fields() const;

    // The one field that may change after construction (colour extraction fills it in).
    void setDominantColorHex(std::optional<QString> hex);

    friend bool operator==(const AppItem& a, const AppItem& b) { return a.id() == b.id(); }

private:
    QVariant urlValue() const;
    QVariant demoURLValue() const;
    QVariant githubURLValue() const;
    QVariant dominantColorHexValue() const;

    struct Data;
    const Data& data() const;
    QSharedDataPointer<Data> d;
};

size_t qHash(const AppItem& item, size_t seed = 0) noexcept;

// Whether two apps hold the same values, whatever their ids.
bool sameFields(const AppItem& a, const AppItem& b);

// Absent optionals read as null in QML.
QVariant optionalToVariant(const std::optional<QString>& value);
