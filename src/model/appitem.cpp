/*
 * Implements AppItem as a handle on a reference-counted Data block that holds the id and the
 * fields. Copying or moving an item only shares the block; accessors read it through data(), and
 * setDominantColorHex() is the one method that alters it after construction, on a private copy if
 * others share it. References from the accessors point into the block, so they last only as long
 * as some item keeps it.
 */
#include "appitem.h"

struct AppItem::Data : QSharedData {
    QUuid id;
    AppItemFields fields;
};

// The id stays null, so default-made apps all compare equal.
AppItem::AppItem()
    : d(new Data)
{
}

AppItem::AppItem(AppItemFields fields, QUuid id)
    : d(new Data)
{
    d->id = id;
    d->fields = std::move(fields);
}

AppItem::AppItem(const AppItem&) = default;
// A moved-from value stays a valid (empty) value: moving shares the data like a copy.
AppItem::AppItem(AppItem&& other) noexcept
    : d(other.d)
{
}
AppItem& AppItem::operator=(const AppItem&) = default;
AppItem& AppItem::operator=(AppItem&& other) noexcept
{
    d = other.d;
    return *this;
}
AppItem::~AppItem() = default;

const AppItem::Data& AppItem::data() const
{
    static const Data empty;
    return d ? *d : empty;
}

QUuid AppItem::id() const
{
    return data().id;
}
const QString& AppItem::slug() const
{
    return data().fields.slug;
}
const QString& AppItem::name() const
{
    return data().fields.name;
}
const QString& AppItem::description() const
{
    return data().fields.description;
}
AppCategory AppItem::category() const
{
    return data().fields.category;
}
const std::optional<QString>& AppItem::url() const
{
    return data().fields.url;
}
const std::optional<QString>& AppItem::demoURL() const
{
    return data().fields.demoURL;
}
const std::optional<QString>& AppItem::githubURL() const
{
    return data().fields.githubURL;
}
const QStringList& AppItem::slogans() const
{
    return data().fields.slogans;
}
const QStringList& AppItem::highlights() const
{
    return data().fields.highlights;
}
const QStringList& AppItem::motivation() const
{
    return data().fields.motivation;
}
const QStringList& AppItem::images() const
{
    return data().fields.images;
}
const std::optional<QString>& AppItem::dominantColorHex() const
{
    return data().fields.dominantColorHex;
}
const AppItemFields& AppItem::fields() const
{
    return data().fields;
}

void AppItem::setDominantColorHex(std::optional<QString> hex)
{
    if (!d)
        d = new Data;
    // Non-const access through d detaches: a block shared with other items is copied first, so
    // they keep their old colour. The id is copied along, so the changed item still equals them.
    d->fields.dominantColorHex = std::move(hex);
}

QVariant AppItem::urlValue() const
{
    return optionalToVariant(url());
}
QVariant AppItem::demoURLValue() const
{
    return optionalToVariant(demoURL());
}
QVariant AppItem::githubURLValue() const
{
    return optionalToVariant(githubURL());
}
QVariant AppItem::dominantColorHexValue() const
{
    return optionalToVariant(dominantColorHex());
}

size_t qHash(const AppItem& item, size_t seed) noexcept
{
    // Follows operator==, so setting the colour does not change an item's hash.
    return qHash(item.id(), seed);
}

QVariant optionalToVariant(const std::optional<QString>& value)
{
    // A QVariant holding nullptr reaches QML as null; a default QVariant would arrive as
    // undefined.
    return value ? QVariant(*value) : QVariant::fromValue(nullptr);
}

bool sameFields(const AppItem& a, const AppItem& b)
{
    // Copies share their data until one changes: the same address is the same value.
    return &a.fields() == &b.fields() || a.fields() == b.fields();
}
