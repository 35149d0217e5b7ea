#include "appitem.h"

struct AppItem::Data : QSharedData {
    QUuid id;
    AppItemFields fields;
};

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
AppItem::AppItem(AppItem&&) noexcept = default;
AppItem& AppItem::operator=(const AppItem&) = default;
AppItem& AppItem::operator=(AppItem&&) noexcept = default;
AppItem::~AppItem() = default;

QUuid AppItem::id() const
{
    return d->id;
}
const QString& AppItem::slug() const
{
    return d->fields.slug;
}
const QString& AppItem::name() const
{
    return d->fields.name;
}
const QString& AppItem::description() const
{
    return d->fields.description;
}
AppCategory AppItem::category() const
{
    return d->fields.category;
}
const std::optional<QString>& AppItem::url() const
{
    return d->fields.url;
}
const std::optional<QString>& AppItem::demoURL() const
{
    return d->fields.demoURL;
}
const std::optional<QString>& AppItem::githubURL() const
{
    return d->fields.githubURL;
}
const QStringList& AppItem::slogans() const
{
    return d->fields.slogans;
}
const QStringList& AppItem::highlights() const
{
    return d->fields.highlights;
}
const QStringList& AppItem::motivation() const
{
    return d->fields.motivation;
}
const QStringList& AppItem::images() const
{
    return d->fields.images;
}
const std::optional<QString>& AppItem::dominantColorHex() const
{
    return d->fields.dominantColorHex;
}
const AppItemFields& AppItem::fields() const
{
    return d->fields;
}

void AppItem::setDominantColorHex(std::optional<QString> hex)
{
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
    return qHash(item.id(), seed);
}

QVariant optionalToVariant(const std::optional<QString>& value)
{
    return value ? QVariant(*value) : QVariant::fromValue(nullptr);
}
