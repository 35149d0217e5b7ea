#include "videoitem.h"

#include <QHash>

struct VideoItem::Data : QSharedData {
    QUuid id;
    VideoItemFields fields;
};

VideoItem::VideoItem()
    : d(new Data)
{
}

VideoItem::VideoItem(VideoItemFields fields, QUuid id)
    : d(new Data)
{
    d->id = id;
    d->fields = std::move(fields);
}

VideoItem::VideoItem(const VideoItem&) = default;
VideoItem::VideoItem(VideoItem&&) noexcept = default;
VideoItem& VideoItem::operator=(const VideoItem&) = default;
VideoItem& VideoItem::operator=(VideoItem&&) noexcept = default;
VideoItem::~VideoItem() = default;

QUuid VideoItem::id() const
{
    return d->id;
}
QString VideoItem::idText() const
{
    return canonicalUuidText(d->id);
}
const QString& VideoItem::title() const
{
    return d->fields.title;
}
const QString& VideoItem::description() const
{
    return d->fields.description;
}
const QString& VideoItem::url() const
{
    return d->fields.url;
}
const QString& VideoItem::platform() const
{
    return d->fields.platform;
}
const QString& VideoItem::duration() const
{
    return d->fields.duration;
}
const QString& VideoItem::thumbnailSymbol() const
{
    return d->fields.thumbnailSymbol;
}
const QDateTime& VideoItem::dateAdded() const
{
    return d->fields.dateAdded;
}
bool VideoItem::featured() const
{
    return d->fields.featured;
}

size_t qHash(const VideoItem& item, size_t seed) noexcept
{
    return qHash(item.id(), seed);
}

QString canonicalUuidText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}
