#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

// The records of the four portfolio feeds, exactly as published. Each is equal to another of its
// type when their identifiers (the first field) are equal.

struct RemoteApp {
    QString slug;
    QString title;
    QString description;
    QStringList slogans;
    QStringList highlights;
    QStringList motivation;
    std::optional<QString> demo;
    std::optional<QString> github;
    QStringList images;

    const QString& identifier() const { return slug; }
    friend bool operator==(const RemoteApp& a, const RemoteApp& b) { return a.slug == b.slug; }
};

struct RemoteInstallableApp {
    QString title;
    QString description;
    QString href;
    QString icon;
    QString palette;
    QString platform;
    std::optional<QString> visualEmoji;
    std::optional<QStringList> chips;
    std::optional<bool> isMore;

    const QString& identifier() const { return title; }
    friend bool operator==(const RemoteInstallableApp& a, const RemoteInstallableApp& b)
    {
        return a.title == b.title;
    }
};

struct RemoteVideo {
    QString id;
    QString title;
    QString description;
    QString videoId;
    QString type;
    QString duration;

    const QString& identifier() const { return id; }
    friend bool operator==(const RemoteVideo& a, const RemoteVideo& b) { return a.id == b.id; }
};

struct RemoteGame {
    QString slug;
    QString title;
    QString slogan;
    QString description;
    QString demo;
    QString screenshot;

    const QString& identifier() const { return slug; }
    friend bool operator==(const RemoteGame& a, const RemoteGame& b) { return a.slug == b.slug; }
};

template <typename Record>
size_t qHash(const Record& record, size_t seed = 0) noexcept requires requires
{
    record.identifier();
}
{
    return qHash(record.identifier(), seed);
}

// Encoding back to the feed's own keys; optional fields are written only when present.
QJsonObject toJson(const RemoteApp& record);
QJsonObject toJson(const RemoteInstallableApp& record);
QJsonObject toJson(const RemoteVideo& record);
QJsonObject toJson(const RemoteGame& record);
