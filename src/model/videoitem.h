/*
 * Defines a video as a value in two parts: VideoItemFields with the content, and VideoItem, which
 * joins it to an id behind a shared pointer. Callers fill in the fields, construct the item and
 * from then on only read it. Two comparisons exist side by side: operator== and qHash look at the
 * id, sameFields at the content.
 */
#pragma once

#include <QDateTime>
#include <QSharedDataPointer>
#include <QString>
#include <QUuid>

struct VideoItemFields {
    QString title;
    QString description;
    QString url;
    QString platform;
    QString duration;
    QString thumbnailSymbol;
    QDateTime dateAdded;
    bool featured = false;

    // Compares all eight fields; dates are equal when they mean the same instant, even in
    // different time zones.
    friend bool operator==(const VideoItemFields&, const VideoItemFields&) = default;
};

// One recommended video: an immutable, implicitly shared value, equal and hashed by its id.
class VideoItem
{
    Q_GADGET
    Q_PROPERTY(QUuid id READ id CONSTANT)
    Q_PROPERTY(QString idText READ idText CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString url READ url CONSTANT)
    Q_PROPERTY(QString platform READ platform CONSTANT)
    Q_PROPERTY(QString duration READ duration CONSTANT)
    Q_PROPERTY(QString thumbnailSymbol READ thumbnailSymbol CONSTANT)
    Q_PROPERTY(QDateTime dateAdded READ dateAdded CONSTANT)
    Q_PROPERTY(bool featured READ featured CONSTANT)

public:
    VideoItem();
    // The default argument is evaluated on each call, so two videos built from the same fields are
    // unequal unless they are given the same id.
    explicit VideoItem(VideoItemFields fields, QUuid id = QUuid::createUuid());
    VideoItem(const VideoItem&);
    VideoItem(VideoItem&&) noexcept;
    VideoItem& operator=(const VideoItem&);
    VideoItem& operator=(VideoItem&&) noexcept;
    ~VideoItem();

    QUuid id() const;
    // The id as 36 upper-case characters, the key of a video favourite.
    QString idText() const;
    const QString& title() const;
    const QString& description() const;
    const QString& url() const;
    const QString& platform() const;
    const QString& duration() const;
    const QString& thumbnailSymbol() const;
    const QDateTime& dateAdded() const;
    bool featured() const;
    const VideoItemFields& fields() const;

    friend bool operator==(const VideoItem& a, const VideoItem& b) { return a.id() == b.id(); }

private:
    struct Data;
    const Data& data() const;
    // Data is incomplete here, so the constructors, assignments and destructor are defined in the
    // source file, where it is complete.
    QSharedDataPointer<Data> d;
};

size_t qHash(const VideoItem& item, size_t seed = 0) noexcept;

// Whether two videos hold the same values, whatever their ids.
bool sameFields(const VideoItem& a, const VideoItem& b);

// 8-4-4-4-12 upper-case hexadecimal digits, no braces.
QString canonicalUuidText(const QUuid& id);
