/*
 * Turns a feed record into a JSON object, with one toJson overload per record type. Plain fields
 * are written even when empty, while optional ones are inserted afterwards and only if they hold a
 * value, so a missing key and an empty value stay distinct.
 */
#include "remoterecords.h"

#include <QJsonArray>

namespace {

QJsonArray toArray(const QStringList& list)
{
    return QJsonArray::fromStringList(list);
}

} // namespace

QJsonObject toJson(const RemoteApp& r)
{
    QJsonObject o{{u"slug"_qs, r.slug},
                  {u"title"_qs, r.title},
                  {u"description"_qs, r.description},
                  {u"slogans"_qs, toArray(r.slogans)},
                  {u"highlights"_qs, toArray(r.highlights)},
                  {u"motivation"_qs, toArray(r.motivation)},
                  {u"images"_qs, toArray(r.images)}};
    if (r.demo)
        o.insert(u"demo"_qs, *r.demo);
    if (r.github)
        o.insert(u"github"_qs, *r.github);
    return o;
}

QJsonObject toJson(const RemoteInstallableApp& r)
{
    QJsonObject o{{u"title"_qs, r.title},     {u"description"_qs, r.description},
                  {u"href"_qs, r.href},       {u"icon"_qs, r.icon},
                  {u"palette"_qs, r.palette}, {u"platform"_qs, r.platform}};
    if (r.visualEmoji)
        o.insert(u"visualEmoji"_qs, *r.visualEmoji);
    if (r.chips)
        o.insert(u"chips"_qs, toArray(*r.chips));
    // Tests presence, not the flag itself: an isMore that holds false is still written as false,
    // and only an absent one leaves the key out.
    if (r.isMore)
        o.insert(u"isMore"_qs, *r.isMore);
    return o;
}

QJsonObject toJson(const RemoteVideo& r)
{
    return QJsonObject{
        {u"id"_qs, r.id},           {u"title"_qs, r.title}, {u"description"_qs, r.description},
        {u"videoId"_qs, r.videoId}, {u"type"_qs, r.type},   {u"duration"_qs, r.duration}};
}

QJsonObject toJson(const RemoteGame& r)
{
    // demo is a plain string here, unlike in RemoteApp, so its key is written even when the string
    // is empty.
    return QJsonObject{{u"slug"_qs, r.slug},     {u"title"_qs, r.title},
                       {u"slogan"_qs, r.slogan}, {u"description"_qs, r.description},
                       {u"demo"_qs, r.demo},     {u"screenshot"_qs, r.screenshot}};
}
