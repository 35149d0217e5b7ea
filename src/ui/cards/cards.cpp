/*
 * Hands the card rules to QML, turning a missing optional or a null service into an empty text, an
 * empty list or 0, so that views need no null checks.
 */
#include "cards.h"

#include "platform/workspace.h"
#include "services/colors.h"

#include <QCoreApplication>

QColor Cards::derivedColor(const QString& text) const
{
    // Without the :: the call would find this method itself and recurse.
    return ::derivedColor(text);
}

QString Cards::openTarget(const AppItem& app) const
{
    // No button for an address the opener would always refuse.
    const std::optional<QUrl> target = CardRules::openTarget(app);
    // A url that parses but is not openable gives "", without trying demoURL.
    return target && Workspace::isOpenable(*target) ? target->toString() : QString();
}

QString Cards::parsedAddress(const QString& text) const
{
    const std::optional<QUrl> url = CardRules::parsedURL(text);
    return url ? url->toString() : QString();
}

QStringList Cards::menuEntries(const AppItem& app) const
{
    QStringList names;
    for (CardRules::MenuEntry entry : CardRules::appMenuEntries(app))
        names.append(CardRules::menuEntryName(entry));
    return names;
}

QList<SmartCollection> Cards::collections(SmartCollectionService* service, const AppItem& app) const
{
    return service ? service->collections(app) : QList<SmartCollection>();
}

qint64 Cards::launchCount(CloudSyncService* service, const QString& slug) const
{
    return service ? CardRules::storedLaunchCount(service->store(), slug) : 0;
}

QString Cards::collectionName(const QString& name) const
{
    // The text is known only at run time, so its translations must be filed under the
    // "SmartCollection" context with the same spelling.
    return QCoreApplication::translate("SmartCollection", name.toUtf8().constData());
}

QString Cards::host(const QString& address) const
{
    const std::optional<QUrl> url = CardRules::parsedURL(address);
    // A bare name without a scheme parses as a path, so its host is "".
    return url ? url->host() : QString();
}
