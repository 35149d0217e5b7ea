#pragma once

#include <QString>
#include <optional>

// The application as an item started when the user logs in.
class LoginItem
{
public:
    enum class Status { notRegistered, enabled };

    virtual ~LoginItem();

    // Read from the platform at each call.
    virtual Status status() const = 0;
    // Each answers the failure's description (in French, for the settings window), or nothing
    // on success.
    virtual std::optional<QString> registerItem() = 0;
    virtual std::optional<QString> unregisterItem() = 0;
};

// An XDG autostart entry, $XDG_CONFIG_HOME/autostart/olvaneapps.desktop (~/.config when the
// variable is unset). Enabled when the entry exists and is not marked Hidden=true.
class AutostartLoginItem : public LoginItem
{
public:
    // Starts the given program; by default this executable.
    explicit AutostartLoginItem(QString program = {});

    static QString entryPath();
    // The whole entry that starts the program.
    static QString entryContent(const QString& program);
    // One argument of an Exec line, quoted and escaped so that it reads back as written.
    static QString execArgument(const QString& argument);

    Status status() const override;
    std::optional<QString> registerItem() override;
    std::optional<QString> unregisterItem() override;

private:
    QString m_program;
};
