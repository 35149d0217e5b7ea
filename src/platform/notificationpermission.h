#pragma once

#include <QDBusConnection>
#include <QObject>
#include <chrono>
#include <functional>
#include <optional>

// Permission to show notifications (alerts with sound).
class NotificationPermission
{
public:
    using Answer = std::function<void(bool granted)>;

    virtual ~NotificationPermission();

    // Asks for permission. The answer comes later on the thread of `context`, never from inside
    // this call, and never once `context` is gone.
    virtual void request(QObject* context, Answer answer) = 0;
};

// Granted when a freedesktop notification server answers GetServerInformation; refused when
// there is no bus, no server, or no answer in time.
class DBusNotificationPermission : public NotificationPermission
{
public:
    // Without a connection: the session bus, taken at each request.
    explicit DBusNotificationPermission(
        std::optional<QDBusConnection> connection = std::nullopt,
        std::chrono::milliseconds timeout = std::chrono::seconds(5));

    void request(QObject* context, Answer answer) override;

private:
    std::optional<QDBusConnection> m_connection;
    std::chrono::milliseconds m_timeout;
};
