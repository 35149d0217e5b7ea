/*
 * Serves version strings fixed at compile time and passes launch at login through to the
 * platform's login item. No switch state is stored here: a change goes to the item, any error text
 * it returns becomes a translated message, and listeners then read the state back.
 */
#include "systemservices.h"

#include "platform/loginitem.h"

#include <cstdio>

#ifndef OLVANE_VERSION
#define OLVANE_VERSION ""
#endif
#ifndef OLVANE_BUILD_NUMBER
#define OLVANE_BUILD_NUMBER ""
#endif

BundleInfo BundleInfo::current()
{
    return {QStringLiteral(OLVANE_VERSION), QStringLiteral(OLVANE_BUILD_NUMBER)};
}

SystemServices::SystemServices(LoginItem& loginItem, BundleInfo bundle, QObject* parent)
    : QObject(parent)
    , m_loginItem(loginItem)
    , m_bundle(std::move(bundle))
{
}

QString SystemServices::appVersion() const
{
    return m_bundle.shortVersion.isEmpty() ? u"1.0"_qs : m_bundle.shortVersion;
}

QString SystemServices::buildNumber() const
{
    return m_bundle.version.isEmpty() ? u"1"_qs : m_bundle.version;
}

bool SystemServices::launchAtLogin() const
{
    return m_loginItem.status() == LoginItem::Status::enabled;
}

void SystemServices::setLaunchAtLogin(bool enabled)
{
    const std::optional<QString> failure =
        enabled ? m_loginItem.registerItem() : m_loginItem.unregisterItem();
    if (failure) {
        const QString line = u"Failed to "_qs + (enabled ? u"enable"_qs : u"disable"_qs) +
                             u" launch at login: "_qs + *failure + u'\n';
        // The temporary byte array lives until the end of this statement, so the pointer stays
        // valid during the write.
        std::fputs(line.toLocal8Bit().constData(), stdout);
        // Redirected output is usually block-buffered; flushing makes the line appear at once.
        std::fflush(stdout);
    }
    const QString problem =
        !failure  ? QString()
        : enabled ? tr("Le lancement au démarrage n'a pas pu être activé : %1.").arg(*failure)
                  : tr("Le lancement au démarrage n'a pas pu être désactivé : %1.").arg(*failure);
    // Repeating the same failure emits nothing here; the member is assigned first, so slots read
    // the new text.
    if (problem != m_launchAtLoginProblem) {
        m_launchAtLoginProblem = problem;
        Q_EMIT launchAtLoginProblemChanged();
    }
    Q_EMIT launchAtLoginChanged();
}
