/*
 * Supplies the settings and onboarding screens with version texts, tint lists and the notification
 * permission request. The rules in SettingsRules are plain functions that need no object; the
 * SettingsSupport methods feed them from the application services and convert the results to types
 * QML can read. Only the permission request is asynchronous, and its answer may arrive after the
 * SettingsSupport object is gone.
 */
#include "settingssupport.h"

#include "platform/notificationpermission.h"
#include "services/systemservices.h"
#include "state/appservices.h"
#include "state/portfoliosite.h"
#include "state/preferencestore.h"
#include "windowmanager.h"

#include <QCoreApplication>
#include <QPointer>
#include <QtMath>
#include <algorithm>

namespace SettingsRules {

QString versionLine(const QString& version, const QString& build)
{
    // Version 1.2 with build 345 gives "1.2 (345)".
    return version + u" ("_qs + build + u')';
}

QString versionClipboardText(const QString& version)
{
    return QCoreApplication::translate("SettingsRules", "OlvaneApps v%1").arg(version);
}

QString onboardingTint(const QString& storedTint)
{
    // colorChoices leaves "none" out, so a stored "none" would match no entry there; other names
    // pass through unchanged.
    return storedTint == u"none" ? u"sky"_qs : storedTint;
}

QList<BackgroundTint> colorChoices()
{
    QList<BackgroundTint> choices;
    for (const BackgroundTint& tint : backgroundTints())
        if (tint.name != u"none")
            choices.append(tint);
    return choices;
}

int tintIndex(const QString& tintName)
{
    const QList<BackgroundTint>& tints = backgroundTints();
    const auto found = std::find_if(tints.begin(), tints.end(), [&](const BackgroundTint& tint) {
        return tint.name == tintName;
    });
    // The position counts in the full list, "none" included, so it fits the model from tints() and
    // not the one from colorChoices().
    return found == tints.end() ? -1 : int(found - tints.begin());
}

} // namespace SettingsRules

SettingsSupport::SettingsSupport(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
}

SettingsSupport* SettingsSupport::create(QQmlEngine* engine, QJSEngine*)
{
    // Made without a parent: the engine that asked owns this singleton and deletes it.
    return new SettingsSupport(WindowManager::of(engine).services());
}

QString SettingsSupport::versionLine() const
{
    const SystemServices& system = m_services.system();
    return SettingsRules::versionLine(system.appVersion(), system.buildNumber());
}

QString SettingsSupport::versionClipboardText() const
{
    return SettingsRules::versionClipboardText(m_services.system().appVersion());
}

namespace {

QVariantList modelOf(const QList<BackgroundTint>& tints)
{
    QVariantList model;
    // QML looks these keys up by their text, so a renamed key is not caught when the C++ is
    // compiled.
    for (const BackgroundTint& tint : tints)
        model.append(QVariantMap{
            {u"name"_qs, tint.name}, {u"label"_qs, tint.label}, {u"color"_qs, tint.color}});
    return model;
}

} // namespace

QVariantList SettingsSupport::tints() const
{
    return modelOf(backgroundTints());
}

QVariantList SettingsSupport::colorChoices() const
{
    return modelOf(SettingsRules::colorChoices());
}

QString SettingsSupport::portfolioSite() const
{
    return portfolioBaseURL();
}

int SettingsSupport::tintIndex(const QString& tintName) const
{
    return SettingsRules::tintIndex(tintName);
}

QString SettingsSupport::onboardingTint(const QString& storedTint) const
{
    return SettingsRules::onboardingTint(storedTint);
}

void SettingsSupport::requestNotificationPermission()
{
    // The answer is tied to the preference store, which outlives any window.
    PreferenceStore& preferences = m_services.preferences();
    m_services.notificationPermission().request(
        &preferences, [&preferences, support = QPointer(this)](bool granted) {
            if (granted)
                return;
            // A refusal switches the preference off even if the support object is gone; only the
            // signal depends on it. A granted request leaves the preference as it is.
            preferences.setEnableNotifications(false);
            if (support)
                Q_EMIT support->notificationsRefused();
        });
}
