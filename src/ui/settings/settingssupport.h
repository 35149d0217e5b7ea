#pragma once

#include "state/tints.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>

class AppServices;

// Rules of the settings window and the first-run sheet, kept free of objects so they test alone.
namespace SettingsRules {

// The version row: "1.0 (1)".
QString versionLine(const QString& version, const QString& build);
// What "Copier la version" leaves on the clipboard: "OlvaneApps v1.0".
QString versionClipboardText(const QString& version);
// The tint the first-run sheet shows as chosen: "sky" while none is chosen, else the stored name.
QString onboardingTint(const QString& storedTint);
// The tints a colour grid offers: every entry but "none", in table order.
QList<BackgroundTint> colorChoices();
// The row of the table holding that name, or -1.
int tintIndex(const QString& tintName);

} // namespace SettingsRules

// What the settings window and the first-run sheet need beyond the preferences.
class SettingsSupport : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)
    Q_PROPERTY(QString versionClipboardText READ versionClipboardText CONSTANT)
    // The tint table and the grid's choices as models: maps of name, label and color.
    Q_PROPERTY(QVariantList tints READ tints CONSTANT)
    Q_PROPERTY(QVariantList colorChoices READ colorChoices CONSTANT)

public:
    explicit SettingsSupport(AppServices& services, QObject* parent = nullptr);
    static SettingsSupport* create(QQmlEngine* engine, QJSEngine*);

    QString versionLine() const;
    QString versionClipboardText() const;
    QVariantList tints() const;
    QVariantList colorChoices() const;

    // The portfolio site, as the windows load it.
    Q_INVOKABLE QString portfolioSite() const;
    Q_INVOKABLE int tintIndex(const QString& tintName) const;
    Q_INVOKABLE QString onboardingTint(const QString& storedTint) const;

    // Asks for permission to notify with alerts and sounds; a refusal turns the preference
    // "enableNotifications" off again, even when the window that asked has closed since, and
    // is told by notificationsRefused().
    Q_INVOKABLE void requestNotificationPermission();

Q_SIGNALS:
    // The system refused the notifications: the switch went back off.
    void notificationsRefused();

private:
    AppServices& m_services;
};
