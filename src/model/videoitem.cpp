/*
 * Implements VideoItem as a handle on a reference-counted Data block holding the id and the
 * fields. Copies and moves only share the block, and the accessors read it through data(); nothing
 * here changes a block once its constructor has filled it.
 */
#include "videoitem.h"

#include <QHash>

struct VideoItem::Data : QSharedData {
    QUuid id;
    VideoItemFields fields;
};

// Leaves the id null, so default-made videos all compare equal.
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
// A moved-from value stays a valid (empty) value: moving shares the data like a copy.
VideoItem::VideoItem(VideoItem&& other) noexcept
    : d(other.d)
{
}
VideoItem& VideoItem::operator=(const VideoItem&) = default;
VideoItem& VideoItem::operator=(VideoItem&& other) noexcept
{
    d = other.d;
    return *this;
}
VideoItem::~VideoItem() = default;

const VideoItem::Data& VideoItem::data() const
{
    // Static because a reference to it is returned.
    static const Data empty;
    return d ? *d : empty;
}

QUuid VideoItem::id() const
{
    return data().id;
}
QString VideoItem::idText() const
{
    return canonicalUuidText(data().id);
}
const QString& VideoItem::title() const
{
    return data().fields.title;
}
const QString& VideoItem::description() const
{
    return data().fields.description;
}
const QString& VideoItem::url() const
{
    return data().fields.url;
}
const QString& VideoItem::platform() const
{
    return data().fields.platform;
}
const QString& VideoItem::duration() const
{
    return data().fields.duration;
}
const QString& VideoItem::thumbnailSymbol() const
{
    return data().fields.thumbnailSymbol;
}
const QDateTime& VideoItem::dateAdded() const
{
    return data().fields.dateAdded;
}
bool VideoItem::featured() const
{
    return data().fields.featured;
}

const VideoItemFields& VideoItem::fields() const
{
    return data().fields;
}

size_t qHash(const VideoItem& item, size_t seed) noexcept
{
    return qHash(item.id(), seed);
}

QString canonicalUuidText(const QUuid& id)
{
    // QUuid prints lower-case digits, so they are raised here; 32 digits and 4 hyphens make 36
    // characters. Keys compared as text need one form, since "ab" and "AB" would differ.
    return id.toString(QUuid::WithoutBraces).toUpper();
}

bool sameFields(const VideoItem& a, const VideoItem& b)
{
    // Copies share a block, so equal addresses settle the matter without comparing the fields.
    return &a.fields() == &b.fields() || a.fields() == b.fields();
}
