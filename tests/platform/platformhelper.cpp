// Child process for the multi-process tests: one behaviour per mode, chosen by the first argument.
#include "platform/clipboard.h"
#include "platform/keyvaluestore.h"
#include "platform/quitsignals.h"
#include "platform/singleinstance.h"
#include "platform/workspace.h"
#include "services/cloudsyncservice.h"
#include "services/systemservices.h"
#include "state/appservices.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSettings>
#include <QThread>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

namespace {

// These children have no window: they wait for each other's locks rather than retry later.
constexpr std::chrono::milliseconds kLockWait{10000};

void say(const char* line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Blocks until the test says "go", so that concurrent children start together.
void waitForGo()
{
    say("ready");
    std::string line;
    std::getline(std::cin, line);
}

// Sets key i, synchronises, reports i; forever, until killed. A large value makes each write
// long enough for kills to land inside it.
int syncLoop(const QString& folder, const QString& prefix)
{
    KeyValueStore store(folder);
    store.setLockTimeout(kLockWait);
    store.setString(u"padding"_qs, QString(256 * 1024, u'x'));
    for (int i = 0;; ++i) {
        store.setString(prefix + QString::number(i), QString::number(i));
        if (!store.synchronize()) {
            // Tell the test what stood in the way.
            std::fputs(
                qPrintable(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden).join(u' ')),
                stderr);
            QFile lock(folder + u"/."_qs + KeyValueStore::fileName() + u".lock"_qs);
            if (lock.open(QIODevice::ReadOnly))
                std::fputs(lock.readAll().constData(), stderr);
            return 3;
        }
        say(QByteArray("synced " + QByteArray::number(i)).constData());
    }
}

// Toggles count distinct favourites on, each as one locked read-modify-write.
int toggle(const QString& folder, const QString& prefix, int count)
{
    KeyValueStore store(folder);
    store.setLockTimeout(kLockWait);
    waitForGo();
    for (int i = 0; i < count; ++i) {
        const QString id = prefix + QString::number(i);
        const bool written = store.update(CloudKey::favoriteIDs, [id](const QJsonValue& stored) {
            QJsonArray ids = stored.toArray();
            const auto found = std::find(ids.begin(), ids.end(), QJsonValue(id));
            if (found == ids.end())
                ids.append(id);
            else
                ids.erase(found);
            return QJsonValue(ids);
        });
        if (!written)
            return 3;
    }
    return 0;
}

int launch(const QString& folder, const QString& slug, int count)
{
    CloudSyncService service(std::make_unique<KeyValueStore>(folder));
    service.store().setLockTimeout(kLockWait);
    waitForGo();
    for (int i = 0; i < count; ++i)
        service.recordLaunch(slug);
    return 0;
}

// Starts like the application over this folder and stars one app; prints the favourites the
// window would show.
int openStore(const QString& folder, const QString& favourite)
{
    CloudSyncService service(std::make_unique<KeyValueStore>(folder));
    service.toggleFavorite(favourite);
    QStringList shown(service.favoriteIDs().cbegin(), service.favoriteIDs().cend());
    shown.sort();
    say(qPrintable(u"favourites: "_qs + shown.join(u' ')));
    return 0;
}

// Makes a change that is not written yet (never synchronised, or refused by a held lock), then
// runs until asked to quit, as the application does; the store belongs to the application
// object, as the shared one does.
int quitOnSignal(QCoreApplication& app, const QString& folder, const QString& change)
{
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &app, &QCoreApplication::quit);
    auto* service = new CloudSyncService(std::make_unique<KeyValueStore>(folder), &app);
    if (change == u"unsynchronised")
        service->store().setString(CloudKey::userName, u"Zoé"_qs);
    else
        service->toggleFavorite(u"atlas"_qs);
    say(service->store().hasPendingChanges() ? "pending" : "written");
    return app.exec();
}

// Blocks until the moment the test gives (milliseconds since the epoch): children woken by the
// clock start closer together than by lines read one after another.
void waitForStartTime()
{
    say("ready");
    std::string line;
    std::getline(std::cin, line);
    std::this_thread::sleep_until(
        std::chrono::system_clock::time_point(std::chrono::milliseconds(std::stoll(line))));
}

// Starts as the application does: becomes the running instance or hands the requests over, and
// says which. The running one then tells each request it receives, until asked to quit; a busy
// one first keeps its main thread busy for busyMs.
int instance(QCoreApplication& app, const QString& socket, const QStringList& requests, bool onGo,
             int busyMs = 0)
{
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &app, &QCoreApplication::quit);
    SingleInstance instance(socket);
    QObject::connect(&instance, &SingleInstance::requestReceived, &app,
                     [](const QString& request) { say(qPrintable(u"request "_qs + request)); });
    QObject::connect(&instance, &SingleInstance::activationRequested, &app,
                     [] { say("activate"); });
    if (onGo)
        waitForStartTime();
    switch (instance.start(requests)) {
    case SingleInstance::Start::listening:
        say("listening");
        break;
    case SingleInstance::Start::handedOver:
        say("handed over");
        return 0;
    case SingleInstance::Start::unanswered:
        say("unanswered");
        return 0;
    case SingleInstance::Start::failed:
        say("failed");
        return 0;
    }
    QThread::msleep(busyMs);
    return app.exec();
}

class FakeNotificationServer : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    explicit FakeNotificationServer(bool silent)
        : m_silent(silent)
    {
    }

public Q_SLOTS:
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion)
    {
        if (m_silent) {
            setDelayedReply(true); // and never answer
            return {};
        }
        vendor = u"Tests"_qs;
        version = u"1"_qs;
        specVersion = u"1.2"_qs;
        return u"fake"_qs;
    }

private:
    bool m_silent;
};

int notificationServer(QCoreApplication& app, bool silent)
{
    FakeNotificationServer server(silent);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(u"/org/freedesktop/Notifications"_qs, &server,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(u"org.freedesktop.Notifications"_qs))
        return 3;
    say("ready");
    return app.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);
    if (mode == u"sync-loop" && args.size() == 3)
        return syncLoop(args[1], args[2]);
    if (mode == u"sync-once" && args.size() == 4) {
        KeyValueStore store(args[1]);
        store.setLockTimeout(kLockWait);
        store.setString(args[2], args[3]);
        return store.synchronize() ? 0 : 3;
    }
    if (mode == u"open-store" && args.size() == 3)
        return openStore(args[1], args[2]);
    if (mode == u"quit-on-signal" && args.size() == 3)
        return quitOnSignal(app, args[1], args[2]);
    if (mode == u"toggle" && args.size() == 4)
        return toggle(args[1], args[2], args[3].toInt());
    if (mode == u"launch" && args.size() == 4)
        return launch(args[1], args[2], args[3].toInt());
    if (mode == u"write-setting" && args.size() == 4) {
        QSettings settings(args[1], QSettings::IniFormat);
        settings.setValue(args[2], args[3]);
        settings.sync();
        return settings.status() == QSettings::NoError ? 0 : 3;
    }
    if (mode == u"launch-at-login" && args.size() == 2) {
        AppServices services;
        services.system().setLaunchAtLogin(args[1] == u"on");
        return 0;
    }
    if (mode == u"headless-desktop") {
        // Without a QGuiApplication these must do nothing, and not crash.
        AppServices services;
        services.clipboard().clear();
        if (!services.clipboard().setText(u"text"_qs))
            say("nothing copied");
        services.workspace().open(QUrl(u"https://example.org"_qs));
        services.workspace().showFileViewer();
        say("survived");
        return 0;
    }
    if (mode == u"instance" && args.size() >= 2)
        return instance(app, args[1], args.mid(2), false);
    if (mode == u"instance-at-time" && args.size() >= 2)
        return instance(app, args[1], args.mid(2), true);
    if (mode == u"busy-instance" && args.size() == 3)
        return instance(app, args[1], {}, false, args[2].toInt());
    if (mode == u"notification-server")
        return notificationServer(app, false);
    if (mode == u"silent-notification-server")
        return notificationServer(app, true);
    std::fputs("platformhelper: unknown mode\n", stderr);
    return 2;
}

#include "platformhelper.moc"
