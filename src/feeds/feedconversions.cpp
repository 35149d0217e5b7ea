/*
 * Maps each kind of feed record onto the fields of a catalogue item, field by field and without
 * input or output. Installable apps need more than copying: their slug, category and address are
 * derived by the small helpers at the end. Values are not validated here, so a record is expected
 * to have been decoded already.
 */
#include "feedconversions.h"

namespace {

// The name-based UUID namespace for URLs.
const QUuid kUrlNamespace(u"6ba7b811-9dad-11d1-80b4-00c04fd430c8"_qs);

} // namespace

AppItem toAppItem(const RemoteApp& r)
{
    AppItemFields f;
    f.slug = r.slug;
    f.name = r.title;
    f.description = r.description;
    f.category = AppCategory::web;
    f.url = r.demo;
    f.demoURL = r.demo;
    f.githubURL = r.github;
    f.slogans = r.slogans;
    f.highlights = r.highlights;
    f.motivation = r.motivation;
    f.images = r.images;
    return AppItem(std::move(f));
}

AppItem toAppItem(const RemoteInstallableApp& r)
{
    AppItemFields f;
    f.slug = installableSlug(r.title);
    f.name = r.title;
    f.description = r.description;
    f.category = installableCategory(r.platform);
    f.url = installableAddress(r.href);
    // Both addresses are empty together when the href does not begin with "http", as with
    // "/apps/notes".
    f.demoURL = f.url;
    f.highlights = r.chips.value_or(QStringList());
    return AppItem(std::move(f));
}

AppItem toAppItem(const RemoteGame& r)
{
    AppItemFields f;
    f.slug = r.slug;
    f.name = r.title;
    f.description = r.description;
    f.category = AppCategory::games;
    f.url = r.demo;
    f.demoURL = r.demo;
    f.slogans = {r.slogan};
    f.images = {r.screenshot};
    return AppItem(std::move(f));
}

VideoItem toVideoItem(const RemoteVideo& r, const QDateTime& now)
{
    VideoItemFields f;
    f.title = r.title;
    f.description = r.description;
    f.url = youTubeWatchURL(r.videoId);
    f.platform = u"YouTube"_qs;
    f.duration = r.duration;
    f.thumbnailSymbol = u"play.rectangle.fill"_qs;
    f.dateAdded = now;
    f.featured = false;
    // Named after its watch address, the id is the same at every load: a video favourite lasts.
    const QUuid id = QUuid::createUuidV5(kUrlNamespace, f.url);
    return VideoItem(std::move(f), id);
}

QList<AppItem> toAppItems(const QList<RemoteInstallableApp>& records)
{
    QList<AppItem> items;
    items.reserve(records.size());
    for (const RemoteInstallableApp& r : records) {
        // A record without the isMore key counts as an ordinary app and is kept.
        if (r.isMore.value_or(false))
            continue;
        items.append(toAppItem(r));
    }
    return items;
}

QString installableSlug(const QString& title)
{
    // Runs of spaces are not merged: "Mon App  2", with two spaces, gives "mon-app--2".
    return title.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
}

AppCategory installableCategory(const QString& platform)
{
    const QString p = platform.toLower();
    // These needles come before the Windows test, so a platform naming both gets iOS: "iPad,
    // Windows" matches "ipad" and returns at once, while "macOS, Windows" matches none of them and
    // becomes web.
    for (const char16_t* needle : {u"iphone", u"ipad", u"ios", u"vision"}) {
        if (p.contains(QStringView(needle)))
            return AppCategory::iOS;
    }
    if (p.contains(u"windows"))
        return AppCategory::web;
    return AppCategory::macOS;
}

std::optional<QString> installableAddress(const QString& href)
{
    if (href.startsWith(u"http"))
        return href;
    return std::nullopt;
}

QString youTubeWatchURL(const QString& videoId)
{
    return u"https://www.youtube.com/watch?v="_qs + videoId;
}
