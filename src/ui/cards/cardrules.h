#pragma once

#include "model/appitem.h"

#include <QColor>
#include <QList>
#include <QUrl>
#include <optional>

class KeyValueStore;

// What the cards show and offer, as pure rules on an item.
namespace CardRules {

// The letter of a letter square: the first grapheme of the text, upper-cased; empty for "".
QString initialLetter(const QString& text);

// How many characters of a text a card lays out at most: far more than its lines hold, so that
// the card's own eliding still ends what shows, and few enough that a description of millions
// of characters costs what a short one does.
inline constexpr qsizetype cardTextLength = 400;
// The text as a card lays it out: whole up to cardTextLength characters; past that, its head
// followed by "…", cut at the last space of the head's second half when there is one, and never
// inside a character or a grapheme (a surrogate pair, a letter and its accents).
QString cardText(const QString& text);
// The colour of an app's tile: its dominant colour when that parses, else the derived colour of
// its name.
QColor itemColor(const AppItem& app);

// A text that parses as an address (strictly; the empty text does not).
std::optional<QUrl> parsedURL(const std::optional<QString>& text);
// The open button's target: url, else demoURL, each only when it parses; none without either.
std::optional<QUrl> openTarget(const AppItem& app);
// What a dragged card carries: url, else demoURL, else the empty text.
QString dragText(const AppItem& app);
// What "Copier l'URL" copies, as stored even when it does not parse: url, else demoURL.
std::optional<QString> copiedText(const AppItem& app);
// What "Aperçu rapide" previews: url, else demoURL, else "", when that text parses. A broken url
// does not fall back to demoURL.
std::optional<QUrl> quickLookTarget(const AppItem& app);
// What quick look shows of an app: its screenshots (web addresses only), what it already has at
// hand; the page of its address only when it has none.
QList<QUrl> quickLookItems(const AppItem& app);

enum class MenuEntry { open, copyURL, github, quickLook, separator, details };
// The entries of an app tile's context menu, in order, those that do not apply left out.
QList<MenuEntry> appMenuEntries(const AppItem& app);
// "open", "copyURL", "github", "quickLook", "separator", "details".
QString menuEntryName(MenuEntry entry);

// The "+N" after the first `shown` tags of `count`; empty when all are shown.
QString moreTagsText(qsizetype count, qsizetype shown);

// The launch count stored for the slug under "launchCounts"; 0 when the entry, or the whole
// dictionary, is missing or malformed.
qint64 storedLaunchCount(const KeyValueStore& store, const QString& slug);

} // namespace CardRules
