/*
 * Judges whether notifications can be shown by asking the notification server on the bus for its
 * identity and checking the shape of the reply. A request either queues a refusal, when the bus is
 * not connected, or starts an asynchronous call whose watcher delivers the verdict. Both ways the
 * answer runs from the event loop.
 */
#include "notificationpermission.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

bool isServerInformation(const QDBusMessage& reply)
{
    // name, vendor, version, specification version
    const QList<QVariant> arguments = reply.arguments();
    // An error reply can carry arguments too, so the type is tested as well as the count.
    if (reply.type() != QDBusMessage::ReplyMessage || arguments.size() != 4)
        return false;
    return std::all_of(arguments.begin(), arguments.end(), [](const QVariant& argument) {
        return argument.typeId() == QMetaType::QString;
    });
}

} // namespace

NotificationPermission::~NotificationPermission() = default;

DBusNotificationPermission::DBusNotificationPermission(std::optional<QDBusConnection> connection,
                                                       std::chrono::milliseconds timeout)
    : m_connection(std::move(connection))
    , m_timeout(timeout)
{
}

void DBusNotificationPermission::request(QObject* context, Answer answer)
{
    // value_or() evaluates its argument even when a connection was given, so sessionBus() is
    // called either way.
    const QDBusConnection bus = m_connection.value_or(QDBusConnection::sessionBus());
    if (!bus.isConnected()) {
        // Queued so that even this immediate refusal arrives after request() has returned.
        QMetaObject::invokeMethod(
            context, [answer = std::move(answer)] { answer(false); }, Qt::QueuedConnection);
        return;
    }
    const QDBusMessage call = QDBusMessage::createMethodCall(
        u"org.freedesktop.Notifications"_qs, u"/org/freedesktop/Notifications"_qs,
        u"org.freedesktop.Notifications"_qs, u"GetServerInformation"_qs);
    // The watcher belongs to the context, so the answer dies with it; an already finished call
    // is still reported from the event loop.
    auto* watcher =
        new QDBusPendingCallWatcher(bus.asyncCall(call, int(m_timeout.count())), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [answer = std::move(answer)](QDBusPendingCallWatcher* finished) {
                         const bool granted =
                             !finished->isError() && isServerInformation(finished->reply());
                         // Deferred because the watcher is still emitting; without it, finished
                         // watchers would pile up on a long-lived context.
                         finished->deleteLater();
                         answer(granted);
                     });
}
