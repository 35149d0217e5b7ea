#include "cardrules.h"

#include "platform/clipboard.h"
#include "platform/keyvaluestore.h"
#include "platform/workspace.h"
#include "services/cloudsyncservice.h"
#include "services/colors.h"
#include "services/quicklookservice.h"
#include "services/smartcollectionservice.h"
#include "state/appservices.h"
#include "ui/preview/previewwindowpanel.h"
#include "ui/windowmanager.h"

#include <QCoreApplication>
#include <QTextBoundaryFinder>

namespace CardRules {

QString initialLetter(const QString& text)
{
    if (text.isEmpty())
        return {};
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = graphemes.toNextBoundary();
    return text.left(end > 0 ? end : 1).toUpper();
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
    return app.url() ? app.url() : app.demoURL();
}

std::optional<QUrl> quickLookTarget(const AppItem& app)
{
    return parsedURL(copiedText(app).value_or(QString()));
}

QList<MenuEntry> appMenuEntries(const AppItem& app)
{
    QList<MenuEntry> entries{MenuEntry::open};
    if (copiedText(app))
        entries.append(MenuEntry::copyURL);
    if (app.githubURL())
        entries.append(MenuEntry::github);
    if (quickLookTarget(app))
        entries.append(MenuEntry::quickLook);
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
    return count > shown ? u"+"_qs + QString::number(count - shown) : QString();
}

qint64 storedLaunchCount(const KeyValueStore& store, const QString& slug)
{
    // A dictionary with one malformed entry counts as no dictionary at all.
    const std::optional<IntegerDictionary> counts = store.dictionary(CloudKey::launchCounts);
    return counts ? counts->value(slug, 0) : 0;
}

} // namespace CardRules

CardSupport::CardSupport(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
}

CardSupport* CardSupport::create(QQmlEngine* engine, QJSEngine*)
{
    return new CardSupport(WindowManager::of(engine).services());
}

QColor CardSupport::derivedColor(const QString& text) const
{
    return ::derivedColor(text);
}

QString CardSupport::openTarget(const AppItem& app) const
{
    // No button for an address the opener would always refuse.
    const std::optional<QUrl> target = CardRules::openTarget(app);
    return target && Workspace::isOpenable(*target) ? target->toString() : QString();
}

QString CardSupport::parsedAddress(const QString& text) const
{
    const std::optional<QUrl> url = CardRules::parsedURL(text);
    return url ? url->toString() : QString();
}

QStringList CardSupport::menuEntries(const AppItem& app) const
{
    QStringList names;
    for (CardRules::MenuEntry entry : CardRules::appMenuEntries(app))
        names.append(CardRules::menuEntryName(entry));
    return names;
}

QList<SmartCollection> CardSupport::collections(SmartCollectionService* service,
                                                const AppItem& app) const
{
    return service ? service->collections(app) : QList<SmartCollection>();
}

qint64 CardSupport::launchCount(CloudSyncService* service, const QString& slug) const
{
    return service ? CardRules::storedLaunchCount(service->store(), slug) : 0;
}

QString CardSupport::collectionName(const QString& name) const
{
    return QCoreApplication::translate("SmartCollection", name.toUtf8().constData());
}

bool CardSupport::open(const QString& address) const
{
    const std::optional<QUrl> url = CardRules::parsedURL(address);
    return url && m_services.workspace().open(*url);
}

void CardSupport::copyText(const QString& text) const
{
    m_services.clipboard().setText(text);
}

void CardSupport::copyURL(const AppItem& app) const
{
    if (const std::optional<QString> text = CardRules::copiedText(app))
        copyText(*text);
}

void CardSupport::openGitHub(const AppItem& app) const
{
    if (const std::optional<QUrl> url = CardRules::parsedURL(app.githubURL()))
        m_services.workspace().open(*url);
}

void CardSupport::quickLook(const AppItem& app) const
{
    const std::optional<QUrl> url = CardRules::quickLookTarget(app);
    if (!url)
        return;
    PreviewWindowPanel::ensureInstalled();
    QuickLookService::shared().show({*url});
}

QString CardSupport::host(const QString& address) const
{
    const std::optional<QUrl> url = CardRules::parsedURL(address);
    return url ? url->host() : QString();
}
