#pragma once

#include "model/appitem.h"
#include "services/cloudsyncservice.h"
#include "services/smartcollection.h"
#include "services/smartcollectionservice.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QUrl>
#include <optional>

class AppServices;
class KeyValueStore;

// What the cards show and offer, as pure rules on an item.
namespace CardRules {

// The letter of a letter square: the first grapheme of the text, upper-cased; empty for "".
QString initialLetter(const QString& text);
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

// The card rules and the desktop actions of the cards, for QML. Actions go through the platform
// seams, so tests see what was asked.
class CardSupport : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Cards)
    QML_SINGLETON

public:
    explicit CardSupport(AppServices& services, QObject* parent = nullptr);
    static CardSupport* create(QQmlEngine* engine, QJSEngine*);

    Q_INVOKABLE QString letter(const QString& text) const { return CardRules::initialLetter(text); }
    Q_INVOKABLE QColor derivedColor(const QString& text) const;
    Q_INVOKABLE QColor itemColor(const AppItem& app) const { return CardRules::itemColor(app); }
    // The open button's target, or "" for no button.
    Q_INVOKABLE QString openTarget(const AppItem& app) const;
    Q_INVOKABLE QString dragText(const AppItem& app) const { return CardRules::dragText(app); }
    // The address when the text parses as one, else "".
    Q_INVOKABLE QString parsedAddress(const QString& text) const;
    Q_INVOKABLE QStringList menuEntries(const AppItem& app) const;
    Q_INVOKABLE bool isVideoCategory(const AppCategory& category) const
    {
        return category == AppCategory::videos;
    }
    // The collections holding the app, in the service's order; empty without a service.
    Q_INVOKABLE QList<SmartCollection> collections(SmartCollectionService* service,
                                                   const AppItem& app) const;
    Q_INVOKABLE QString moreTags(int count, int shown) const
    {
        return CardRules::moreTagsText(count, shown);
    }
    // 0 without a service.
    Q_INVOKABLE qint64 launchCount(CloudSyncService* service, const QString& slug) const;
    // A collection name through the translation table, as itself without an entry.
    Q_INVOKABLE QString collectionName(const QString& name) const;

    // Opens a web address; false when it does not parse or is not http(s).
    Q_INVOKABLE bool open(const QString& address) const;
    // Puts the text on the clipboard as plain text (the clipboard is not cleared first).
    Q_INVOKABLE void copyText(const QString& text) const;
    Q_INVOKABLE void copyURL(const AppItem& app) const;
    Q_INVOKABLE void openGitHub(const AppItem& app) const;
    // Shows the app's address in the preview window.
    Q_INVOKABLE void quickLook(const AppItem& app) const;
    // The host of an address, "" when it has none.
    Q_INVOKABLE QString host(const QString& address) const;

private:
    AppServices& m_services;
};
