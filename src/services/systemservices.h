#pragma once

#include <QObject>
#include <QString>

class LoginItem;

// The application's two version strings, as its build recorded them; empty when missing.
struct BundleInfo {
    QString shortVersion;
    QString version;

    // The strings compiled into this build.
    static BundleInfo current();
};

// Version strings and launch at login. Main thread only.
class SystemServices : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
    Q_PROPERTY(QString buildNumber READ buildNumber CONSTANT)
    Q_PROPERTY(
        bool launchAtLogin READ launchAtLogin WRITE setLaunchAtLogin NOTIFY launchAtLoginChanged)
    Q_PROPERTY(
        QString launchAtLoginProblem READ launchAtLoginProblem NOTIFY launchAtLoginProblemChanged)

public:
    explicit SystemServices(LoginItem& loginItem, BundleInfo bundle = BundleInfo::current(),
                            QObject* parent = nullptr);

    // The short version, "1.0" when missing.
    QString appVersion() const;
    // The build number, "1" when missing.
    QString buildNumber() const;

    // Whether the login item is enabled, asked of the login item each time.
    bool launchAtLogin() const;
    // Registers or unregisters the login item. A failure writes one line to standard output and
    // is kept in launchAtLoginProblem for the settings window; the next success clears it.
    // launchAtLoginChanged() follows either way, so a switch shows the real state.
    Q_INVOKABLE void setLaunchAtLogin(bool enabled);
    // Why the last change failed, in French; empty when it succeeded.
    const QString& launchAtLoginProblem() const { return m_launchAtLoginProblem; }

Q_SIGNALS:
    void launchAtLoginChanged();
    void launchAtLoginProblemChanged();

private:
    LoginItem& m_loginItem;
    BundleInfo m_bundle;
    QString m_launchAtLoginProblem;
};
