/*
 * Works out what a card shows and offers from an item or a text, keeping no state between calls.
 * Two paths pick an address: openTarget tries url and then demoURL until one parses, while
 * copiedText takes the first one present, parsed or not. Dragging, copying and quick look follow
 * the second path, and the context menu asks the same functions which entries apply, so an entry
 * and its action agree.
 */
#include "cardrules.h"

#include "platform/keyvaluestore.h"
#include "platform/workspace.h"
#include "services/cloudsyncservice.h"
#include "services/colors.h"

#include <QTextBoundaryFinder>

namespace CardRules {

namespace {

// Grapheme boundaries are looked for in a text's head: a finder goes through the whole text it
// is given, and whether a place is a boundary depends only on what comes before it and at it.
QString headForBoundaries(const QString& text, qsizetype length)
{
    // One character past the cut is kept, since whether the cut is a boundary depends on the
    // character at it.
    return text.left(length + 1);
}

} // namespace

QString initialLetter(const QString& text)
{
    if (text.isEmpty())
        return {};
    const QString head = headForBoundaries(text, 64);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, head);
    const qsizetype end = graphemes.toNextBoundary();
    // toNextBoundary() gives -1 when it finds none; one character is then taken.
    return head.left(end > 0 ? end : 1).toUpper();
}

QString cardText(const QString& text)
{
    if (text.size() <= cardTextLength)
        return text;
    const QString head = headForBoundaries(text, cardTextLength);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, head);
    graphemes.setPosition(cardTextLength);
    // Position 400 may fall inside a grapheme, for instance between a letter and its accent; the
    // cut then moves back to where that grapheme starts.
    qsizetype end = graphemes.isAtBoundary() ? cardTextLength : graphemes.toPreviousBoundary();
    if (end <= 0) {
        // One grapheme longer than the whole head (a letter under hundreds of accents): cut it,
        // but never between the halves of a surrogate pair.
        end = cardTextLength;
        if (head.at(end - 1).isHighSurrogate())
            --end;
    }
    // With spaces at 390 and 395 the cut lands on 395, so the last word is dropped whole. Without
    // a space from 200 on, the cut stays and may split a word.
    for (qsizetype i = end - 1; i >= cardTextLength / 2; --i) {
        if (head.at(i).isSpace()) {
            end = i;
            break;
        }
    }
    // Removes a run of spaces before the "…". The end > 0 test matters for a text of 401 spaces,
    // which comes out as "…" alone.
    while (end > 0 && head.at(end - 1).isSpace())
        --end;
    return head.left(end) + u'…';
}

QColor itemColor(const AppItem& app)
{
    if (const std::optional<QString>& hex = app.dominantColorHex()) {
        if (const std::optional<QColor> color = colorFromHex(*hex))
            return *color;
    }
    return derivedColor(app.name());
}

std::optional<QUrl> parsedURL(const std::optional<QString>& text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    const QUrl url(*text, QUrl::StrictMode);
    if (!url.isValid() || url.isEmpty())
        return std::nullopt;
    return url;
}

std::optional<QUrl> openTarget(const AppItem& app)
{
    if (std::optional<QUrl> url = parsedURL(app.url()))
        return url;
    return parsedURL(app.demoURL());
}

QString dragText(const AppItem& app)
{
    return copiedText(app).value_or(QString());
}

std::optional<QString> copiedText(const AppItem& app)
{
    // Presence decides: a url that does not parse still hides demoURL, unlike in openTarget.
    return app.url() ? app.url() : app.demoURL();
}

std::optional<QUrl> quickLookTarget(const AppItem& app)
{
    // With neither address the empty text goes in, which parsedURL turns into no target.
    return parsedURL(copiedText(app).value_or(QString()));
}

QList<QUrl> quickLookItems(const AppItem& app)
{
    QList<QUrl> screenshots;
    // Images that do not parse or cannot be opened are dropped silently; if none is left, the page
    // takes over.
    for (const QString& image : app.images())
        if (const std::optional<QUrl> url = parsedURL(image); url && Workspace::isOpenable(*url))
            screenshots.append(*url);
    if (!screenshots.isEmpty())
        return screenshots;
    if (const std::optional<QUrl> page = quickLookTarget(app))
        return {*page};
    return {};
}

QList<MenuEntry> appMenuEntries(const AppItem& app)
{
    QList<MenuEntry> entries{MenuEntry::open};
    if (copiedText(app))
        entries.append(MenuEntry::copyURL);
    if (app.githubURL())
        entries.append(MenuEntry::github);
    if (!quickLookItems(app).isEmpty())
        entries.append(MenuEntry::quickLook);
    // An app with only a GitHub address gets open, github, separator, details.
    entries.append({MenuEntry::separator, MenuEntry::details});
    return entries;
}

QString menuEntryName(MenuEntry entry)
{
    switch (entry) {
    case MenuEntry::open:
        return u"open"_qs;
    case MenuEntry::copyURL:
        return u"copyURL"_qs;
    case MenuEntry::github:
        return u"github"_qs;
    case MenuEntry::quickLook:
        return u"quickLook"_qs;
    case MenuEntry::separator:
        return u"separator"_qs;
    case MenuEntry::details:
        return u"details"_qs;
    }
    return {};
}

QString moreTagsText(qsizetype count, qsizetype shown)
{
    // 5 tags with 3 shown give "+2"; 3 with 3 shown give nothing.
    return count > shown ? u"+"_qs + QString::number(count - shown) : QString();
}

qint64 storedLaunchCount(const KeyValueStore& store, const QString& slug)
{
    // A dictionary with one malformed entry counts as no dictionary at all.
    const std::optional<IntegerDictionary> counts = store.dictionary(CloudKey::launchCounts);
    // Counts are filed under itemKey(slug), not the bare slug.
    return counts ? counts->value(CloudKey::itemKey(slug), 0) : 0;
}

} // namespace CardRules
