// Every fault case end to end, with the application's own limits (60 s of silence, 32 MiB per
// feed, 20 MiB per image): a window's state loads from a misbehaving server, extracts colours
// from hostile images, writes to a store that refuses. Prints one row per case: outcome, what
// the user saw, how long it took, the longest stall of the event loop and the peak memory.
//   bench_faults [TEXT]     only the cases whose name holds TEXT
#include "app/translations.h"
#include "claimedpng.h"
#include "compressedbodies.h"
#include "eventloopprobe.h"
#include "faultyhttpserver.h"
#include "services/cloudsyncservice.h"
#include "services/colorextractionservice.h"
#include "services/colors.h"
#include "smallfilesystem.h"
#include "state/appservices.h"
#include "state/portfoliosite.h"
#include "state/portfolioviewmodel.h"
#include "state/preferencestore.h"
#include "testservices.h"
#include "ui/pages/picturecache.h"
#include "ui/pages/remoteimage.h"
#include "ui/windowmanager.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSet>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <QtQml/qqmlextensionplugin.h>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

Q_IMPORT_QML_PLUGIN(OlvaneAppsPlugin)

using namespace std::chrono_literals;
using Answer = FaultyHttpServer::Answer;
using Kind = Answer::Kind;

namespace {

struct Row {
    QString name;
    bool ok = false;
    QString seen;
    qint64 milliseconds = 0;
    qint64 longestGap = 0;
    qint64 peakMiB = 0;
};

qint64 peakMemoryMiB()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

const QStringList kPaths{u"/apps/apps.json"_qs, u"/apps/apps-installables.json"_qs,
                         u"/videos.json"_qs, u"/games/games.json"_qs};

QByteArray demoFeed(const QString& path)
{
    QFile file(QStringLiteral(OLVANE_DEMO_DIR) + path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QByteArray encoded(const char* format, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray pngClaiming(quint32 side)
{
    return withClaimedPngSide(encoded("PNG", 64), side);
}

// Waits on the event loop until the condition holds or the budget is spent. A loop of its own,
// not QTest::qWaitFor: that one sleeps 10 ms between its turns, which the probes would count as
// stalls of the window.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds budget)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer check;
    check.setInterval(5ms);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(budget, &loop, &QEventLoop::quit);
    check.start();
    loop.exec();
    return done();
}

// Lets the event loop run for that long.
void pause(std::chrono::milliseconds time)
{
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
}

// What a window did over a row: its longest stall, and what the user saw.
struct WindowOutcome {
    bool ok = false;
    QString seen;
    qint64 longestGap = 0;
};

class Bench
{
public:
    // Only the cases whose name holds `only`, when given.
    explicit Bench(QString only = {})
        : m_only(std::move(only))
    {
        useStore(m_cloud.path());
    }

    // The application's services over the store in that folder; the windows over the previous
    // ones must be gone.
    void useStore(const QString& folder)
    {
        m_services.reset();
        m_services = std::make_unique<AppServices>(AppServices::Parts{.storeDirectory = folder});
    }
    AppServices& services() const { return *m_services; }

    // A misbehaving videos feed: the load must end with a message, the favourites kept.
    void feed(const QString& name, const Answer& answer, std::chrono::milliseconds budget)
    {
        load(name, u"/videos.json"_qs, answer, budget, false);
    }

    // A well-formed but hostile web-apps feed: the window must keep turning while it loads.
    void catalogue(const QString& name, const QByteArray& webApps, std::chrono::milliseconds budget)
    {
        load(name, u"/apps/apps.json"_qs, {.body = webApps}, budget, true);
    }

    void image(const QString& name, const Answer& answer)
    {
        if (!wanted(name))
            return;
        FaultyHttpServer server;
        server.setAnswer(u"/shot"_qs, answer);
        QNetworkAccessManager network;
        ColorExtractionService colours(network);
        const AppItem app(
            {.slug = u"bench"_qs, .name = u"Bench"_qs, .images = {server.url(u"/shot"_qs)}});

        Row row{.name = name};
        EventLoopProbe probe;
        QElapsedTimer clock;
        clock.start();
        std::optional<QColor> colour;
        colours.colorForApp(app, [&colour](const QColor& c) { colour = c; });
        const bool ended = waitFor([&] { return colour.has_value(); }, 120s);
        row.milliseconds = clock.elapsed();
        row.longestGap = probe.longestGap().count();
        row.ok = ended && *colour == derivedColor(u"Bench"_qs);
        row.seen = !ended                                 ? u"no colour after 120 s"_qs
                   : *colour == derivedColor(u"Bench"_qs) ? u"tile in the colour of its name"_qs
                                                          : u"tile in the image's colour"_qs;
        finish(row);
    }

    // The case makes its own window state and returns "ok: " or "no: " and what the user saw.
    void store(const QString& name, const std::function<QString()>& fault)
    {
        if (!wanted(name))
            return;
        Row row{.name = name};
        EventLoopProbe probe;
        QElapsedTimer clock;
        clock.start();
        row.seen = fault();
        row.milliseconds = clock.elapsed();
        row.longestGap = probe.longestGap().count();
        row.ok = row.seen.startsWith(u"ok: "_qs);
        row.seen.remove(0, 4);
        finish(row);
    }

    // The case measures its own stall, over what matters (not the making of its window).
    void window(const QString& name, const std::function<WindowOutcome()>& run)
    {
        if (!wanted(name))
            return;
        Row row{.name = name};
        QElapsedTimer clock;
        clock.start();
        const WindowOutcome outcome = run();
        row.milliseconds = clock.elapsed();
        row.longestGap = outcome.longestGap;
        row.ok = outcome.ok;
        row.seen = outcome.seen;
        finish(row);
    }

    QString cloudFolder() const { return m_cloud.path(); }

    int print() const
    {
        std::printf("%-34s | %-7s | %-84s | %9s | %8s | %8s\n", "case", "outcome",
                    "what the user saw", "time", "max gap", "peak RSS");
        std::printf("%s\n", QByteArray(34 + 7 + 84 + 9 + 8 + 8 + 15, '-').constData());
        int faults = 0;
        for (const Row& row : m_rows) {
            faults += row.ok ? 0 : 1;
            std::printf("%-34s | %-7s | %-84s | %7lld ms | %5lld ms | %5lld MiB\n",
                        qPrintable(row.name), row.ok ? "ok" : "FAULT", qPrintable(row.seen),
                        row.milliseconds, row.longestGap, row.peakMiB);
        }
        return faults;
    }

private:
    void load(const QString& name, const QString& path, const Answer& answer,
              std::chrono::milliseconds budget, bool mustLoad)
    {
        if (!wanted(name))
            return;
        FaultyHttpServer server;
        for (const QString& feedPath : kPaths)
            server.setAnswer(feedPath, {.body = demoFeed(feedPath)});
        server.setAnswer(path, answer);
        PortfolioViewModel state(services());
        state.setPortfolioBaseURL(server.baseURL());
        state.toggleFavorite(u"bench"_qs);

        Row row{.name = name};
        EventLoopProbe probe;
        QElapsedTimer clock;
        clock.start();
        state.loadApps();
        const bool ended = waitFor([&] { return !state.isLoading(); }, budget);
        row.milliseconds = clock.elapsed();
        row.longestGap = probe.longestGap().count();
        const bool favouriteKept = state.favoriteIDs().contains(u"bench"_qs);
        state.toggleFavorite(u"bench"_qs);
        if (!ended) {
            row.seen = u"still loading after %1 s (no message)"_qs.arg(budget.count() / 1000);
        } else if (state.errorMessage()) {
            row.seen = u"« Catalogue indisponible » — %1"_qs.arg(*state.errorMessage());
        } else {
            row.seen = u"catalogue shown (%1 apps)"_qs.arg(state.allApps().size());
        }
        if (answer.fillerBytes > 0)
            row.seen += u"; server sent %1 MiB"_qs.arg(server.bytesSent(path) >> 20);
        row.ok = ended && favouriteKept;
        if (mustLoad) {
            const bool turned = row.longestGap <= 100;
            row.seen += turned ? u", window kept turning"_qs : u", window FROZEN"_qs;
            row.ok = row.ok && !state.errorMessage() && turned;
        }
        finish(row);
    }

    bool wanted(const QString& name) const { return m_only.isEmpty() || name.contains(m_only); }

    void finish(Row row)
    {
        row.peakMiB = peakMemoryMiB();
        std::fprintf(stderr, "bench_faults: %s done\n", qPrintable(row.name));
        m_rows.append(row);
    }

    QString m_only;
    QTemporaryDir m_cloud;
    std::unique_ptr<AppServices> m_services;
    QList<Row> m_rows;
};

// A web-apps feed of `count` small apps; the first one's description is `firstDescription`.
QByteArray webAppsFeed(int count, const QString& firstDescription)
{
    static const QStringList words{u"pluie"_qs,   u"soleil"_qs, u"carte"_qs,  u"note"_qs,
                                   u"tempo"_qs,   u"ciel"_qs,   u"jardin"_qs, u"musique"_qs,
                                   u"lecture"_qs, u"budget"_qs, u"voyage"_qs, u"recette"_qs};
    QJsonArray apps;
    for (int i = 0; i < count; ++i) {
        const QString a = words[i % words.size()], b = words[(i / 12) % words.size()];
        apps.append(
            QJsonObject{{u"slug"_qs, u"app-%1"_qs.arg(i)},
                        {u"title"_qs, u"%1 %2 %3"_qs.arg(a, b).arg(i)},
                        {u"description"_qs,
                         i == 0 ? firstDescription
                                : u"Une app de %1 et de %2 pour tous les jours."_qs.arg(a, b)},
                        {u"slogans"_qs, QJsonArray{u"%1, %2"_qs.arg(a, b)}},
                        {u"highlights"_qs, QJsonArray()},
                        {u"motivation"_qs, QJsonArray()},
                        {u"images"_qs, QJsonArray()}});
    }
    return QJsonDocument(apps).toJson(QJsonDocument::Compact);
}

QString storeOutcome(const PortfolioViewModel& state, const QStringList& expected,
                     const QString& storeFile, const QString& extra)
{
    QFile file(storeFile);
    file.open(QIODevice::ReadOnly);
    QStringList onDisk;
    for (const QJsonValue& v :
         QJsonDocument::fromJson(file.readAll()).object().value(u"favoriteIDs"_qs).toArray())
        onDisk << v.toString();
    const QSet<QString> want(expected.cbegin(), expected.cend());
    const bool shown = state.favoriteIDs() == want;
    const bool kept = QSet<QString>(onDisk.cbegin(), onDisk.cend()) == want;
    return u"%1favourites %2 in the window, %3 on disk%4"_qs.arg(
        shown && kept ? u"ok: "_qs : u"no: "_qs, shown ? u"all"_qs : u"LOST"_qs,
        kept ? u"all"_qs : u"LOST"_qs, extra);
}

// Rows of the one download path: a feed that inflates past any cap, a picture server that never
// answers, and what huge screenshots cost a page. Each case is a row of its own, run by store().

void gzipBombRows(Bench& bench)
{
    bench.feed(u"feed: gzip inflating to 1 GB"_qs,
               {.body = compressedbodies::gzipOf(qint64(1) << 30),
                .headers = {{"Content-Encoding", "gzip"}}},
               90s);
}

// Resident and peak resident memory of the process now, in MiB.
qint64 statusMiB(QByteArrayView key)
{
    QFile file(u"/proc/self/status"_qs);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong() / 1024;
    return 0;
}

// Starts counting the peak anew, so that a case's peak is its own and not an earlier row's.
void resetPeakMemory()
{
    QFile file(u"/proc/self/clear_refs"_qs);
    if (file.open(QIODevice::WriteOnly))
        file.write("5");
}

// Pictures as the detail page makes them, each of the given size; null entries where QML failed.
std::vector<std::unique_ptr<QObject>> remoteImages(QQmlEngine& engine, int count, QSize size)
{
    QQmlComponent component(&engine);
    component.setData(
        u"import OlvaneApps\nRemoteImage { width: %1; height: %2 }"_qs.arg(size.width())
            .arg(size.height())
            .toUtf8(),
        QUrl());
    std::vector<std::unique_ptr<QObject>> images;
    for (int i = 0; i < count; ++i)
        images.emplace_back(component.create());
    return images;
}

RemoteImage::Status settledStatus(QObject* object, std::chrono::milliseconds budget)
{
    auto* image = qobject_cast<RemoteImage*>(object);
    if (!image)
        return RemoteImage::Null;
    waitFor([image] { return image->status() != RemoteImage::Loading; }, budget);
    return image->status();
}

void screenshotRows(Bench& bench)
{
    bench.store(u"screenshot: never answers"_qs, [] {
        FaultyHttpServer server;
        server.setAnswer(u"/shot"_qs, {.kind = Kind::silent});
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/qt/qml"_qs);
        auto images = remoteImages(engine, 1, QSize(240, 160));
        auto* image = qobject_cast<RemoteImage*>(images.front().get());
        if (!image)
            return u"no: no RemoteImage"_qs;
        image->setSource(QUrl(server.url(u"/shot"_qs)));
        const RemoteImage::Status status = settledStatus(image, 90s);
        return status == RemoteImage::Error ? u"ok: tile shows the failed picture"_qs
                                            : u"no: still loading after 90 s"_qs;
    });

    const QByteArray png = compressedbodies::bandedPng(5600, 5600);
    // The gallery's tiles, then the viewer going through the same three pictures.
    const auto page = [png](bool viewer) {
        return [png, viewer]() -> QString {
            FaultyHttpServer server;
            for (int i = 0; i < 3; ++i)
                server.setAnswer(u"/shot%1"_qs.arg(i), {.contentType = "image/png", .body = png});
            QQmlEngine engine;
            engine.addImportPath(u"qrc:/qt/qml"_qs);
            const qint64 before = statusMiB("VmRSS:");
            resetPeakMemory();
            auto tiles = remoteImages(engine, 3, QSize(240, 160));
            bool shown = true;
            for (int i = 0; i < 3; ++i) {
                if (auto* tile = qobject_cast<RemoteImage*>(tiles.at(i).get()))
                    tile->setSource(QUrl(server.url(u"/shot%1"_qs.arg(i))));
            }
            for (const auto& tile : tiles)
                shown = settledStatus(tile.get(), 60s) == RemoteImage::Ready && shown;
            QString what = u"3 tiles"_qs;
            if (viewer) {
                auto frame = remoteImages(engine, 1, QSize(1120, 680));
                auto* picture = qobject_cast<RemoteImage*>(frame.front().get());
                for (int i = 0; picture && i < 3; ++i) {
                    picture->setSource(QUrl(server.url(u"/shot%1"_qs.arg(i))));
                    shown = settledStatus(picture, 60s) == RemoteImage::Ready && shown;
                }
                what += u" and the viewer (1120 × 680) through all 3"_qs;
            }
            const qint64 held = statusMiB("VmRSS:") - before;
            const qint64 peak = statusMiB("VmHWM:") - before;
            return u"%1%2 %3: holds +%4 MiB, peak +%5 MiB"_qs.arg(
                shown ? u"ok: "_qs : u"no: "_qs, what, shown ? u"shown"_qs : u"NOT shown"_qs,
                QString::number(held), QString::number(peak));
        };
    };
    bench.store(u"page: three 5600² PNGs"_qs, page(false));
    bench.store(u"viewer: three 5600² PNGs"_qs, page(true));
}

// Store rows: a lock left by another machine, a store path that is not a file. Kept apart from
// the rows above.
void storeLockAndPathRows(Bench& bench)
{
    const auto storeIn = [](const QString& folder) -> QString {
        return folder + u'/' + KeyValueStore::fileName();
    };
    // A sync tool copied a lock from a machine that was writing; a star is clicked. The row's
    // time runs until the star reaches the file.
    bench.store(u"store: lock from another machine"_qs, [&] {
        QTemporaryDir folder;
        QFile lock(folder.path() + u"/."_qs + KeyValueStore::fileName() + u".lock"_qs);
        lock.open(QIODevice::WriteOnly);
        lock.write("4242\nolvane-apps\natelier-de-lea\n");
        lock.close();
        bench.useStore(folder.path());
        QString outcome;
        {
            PortfolioViewModel window(bench.services());
            QElapsedTimer click;
            click.start();
            window.toggleFavorite(u"atlas"_qs);
            const qint64 clickMs = click.elapsed();
            const auto stored = [&] {
                QFile file(storeIn(folder.path()));
                return file.open(QIODevice::ReadOnly) && file.readAll().contains("atlas");
            };
            const bool written = stored() || waitFor(stored, 20s);
            outcome = storeOutcome(window, {u"atlas"_qs}, storeIn(folder.path()),
                                   u", click took %1 ms, %2"_qs.arg(clickMs).arg(
                                       written ? u"written after %1 ms"_qs.arg(click.elapsed())
                                               : u"NOT written after 20 s"_qs));
        }
        bench.useStore(bench.cloudFolder());
        return outcome;
    });
    // A FIFO where the file should be: start-up reads the store. After 10 s another thread keeps
    // opening the FIFO for writing, so that a reader stuck on it gets an end and the row ends.
    bench.store(u"store: FIFO as the store file"_qs, [&] {
        QTemporaryDir folder;
        const QByteArray fifo = QFile::encodeName(storeIn(folder.path()));
        ::mkfifo(fifo.constData(), 0600);
        std::atomic<bool> done{false};
        std::thread unblock([&] {
            for (int i = 0; i < 1000 && !done; ++i)
                std::this_thread::sleep_for(10ms);
            while (!done) {
                // Fails at once when nobody reads.
                const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
                std::this_thread::sleep_for(20ms);
            }
        });
        QElapsedTimer clock;
        clock.start();
        bench.useStore(folder.path());
        const qint64 startMs = clock.elapsed();
        QString outcome;
        {
            PortfolioViewModel window(bench.services());
            window.toggleFavorite(u"atlas"_qs);
            const bool shown = window.favoriteIDs().contains(u"atlas"_qs);
            const bool stillFifo = !QFileInfo(storeIn(folder.path())).isFile();
            outcome = u"%1start-up took %2 ms, star %3, FIFO %4"_qs
                          .arg(startMs < 5000 && shown && stillFifo ? u"ok: "_qs : u"no: "_qs)
                          .arg(startMs)
                          .arg(shown ? u"shown"_qs : u"NOT shown"_qs,
                               stillFifo ? u"left alone"_qs : u"replaced"_qs);
        }
        bench.useStore(bench.cloudFolder());
        done = true;
        unblock.join();
        return outcome;
    });
}

// The application's own window over a large catalogue: its engine, window manager and services,
// its store, settings and kept catalogues in `folder`, the site given. The window comes as the
// app's first one does, its shell first.
class AppWindow
{
public:
    AppWindow(const QString& folder, const QString& site)
        : m_services(AppServices::Parts{.settingsFile = folder + u"/settings.ini"_qs,
                                        .storeDirectory = folder + u"/cloud"_qs,
                                        .feedCacheDirectory = folder + u"/catalogues"_qs})
    {
        m_services.services().preferences().setHasSeenOnboarding(true);
        setPortfolioBaseURL(site);
        m_engine.addImportPath(u"qrc:/qt/qml"_qs);
        m_windows = std::make_unique<WindowManager>(&m_engine, m_services.services());
        m_windows->setQuitOnLastMainWindowClosed(false);
        m_window = m_windows->openMainWindow(WindowManager::Start::shellFirst);
    }
    // The window goes before its manager, engine and services do.
    ~AppWindow()
    {
        if (m_window)
            m_window->close();
        waitFor([this] { return m_windows->mainWindowCount() == 0; }, 10s);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_windows.reset();
    }
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;

    QQuickWindow* window() const { return m_window; }
    PortfolioViewModel* state() const
    {
        return m_window ? m_window->property("viewModel").value<PortfolioViewModel*>() : nullptr;
    }
    // The text of the item of that name in the window, "" when there is none.
    QString text(const QString& objectName) const
    {
        const QQuickItem* item = m_window ? find(m_window->contentItem(), objectName) : nullptr;
        return item ? item->property("text").toString() : QString();
    }
    // Waits until the window has drawn `count` frames more.
    bool frames(int count, std::chrono::milliseconds budget = 10s) const
    {
        if (!m_window)
            return false;
        int drawn = 0;
        QQuickWindow* window = m_window;
        const QMetaObject::Connection counting =
            QObject::connect(window, &QQuickWindow::frameSwapped, window, [&drawn, window] {
                ++drawn;
                window->update();
            });
        m_window->update();
        const bool done = waitFor([&] { return drawn >= count; }, budget);
        QObject::disconnect(counting);
        return done;
    }
    // The catalogue shown with every app of it, nothing left loading; then three seconds more
    // of what follows (colours, the page's rows), drawn.
    bool settled(qsizetype apps) const
    {
        const auto loaded = [this, apps] {
            const PortfolioViewModel* shown = state();
            return shown && !shown->isLoading() && !shown->isRefreshing() &&
                   shown->allApps().size() >= apps;
        };
        if (!waitFor(loaded, 180s))
            return false;
        pause(3s);
        return frames(3);
    }
    QQuickItem* searchField() const
    {
        const auto* sidebar = m_window ? m_window->property("content")
                                             .value<QObject*>()
                                             ->property("sidebar")
                                             .value<QObject*>()
                                       : nullptr;
        return sidebar ? sidebar->property("searchField").value<QQuickItem*>() : nullptr;
    }

private:
    // Through the items drawn: those a repeater makes are not children of the page otherwise.
    static const QQuickItem* find(const QQuickItem* item, const QString& objectName)
    {
        if (item->objectName() == objectName)
            return item;
        for (const QQuickItem* child : item->childItems()) {
            if (const QQuickItem* found = find(child, objectName))
                return found;
        }
        return nullptr;
    }

    TestServices m_services;
    QQmlEngine m_engine;
    std::unique_ptr<WindowManager> m_windows;
    QQuickWindow* m_window = nullptr;
};

// The four feeds of a site: the web apps given, the demo's others; unchanged feeds answer 304 to
// a request naming their ETag.
class CatalogueSite
{
public:
    explicit CatalogueSite(const QByteArray& webApps)
    {
        for (const QString& path : kPaths)
            m_server.setAnswer(path, {.body = demoFeed(path), .headers = {{"ETag", "\"demo\""}}});
        m_server.setAnswer(u"/apps/apps.json"_qs,
                           {.body = webApps, .headers = {{"ETag", "\"big\""}}});
    }
    // Every feed answers "not modified", as a site does to a window that kept its catalogue.
    void unchanged()
    {
        for (const QString& path : kPaths)
            m_server.setAnswer(path, {.status = 304, .body = {}});
    }
    QString baseURL() const { return m_server.baseURL(); }

private:
    FaultyHttpServer m_server;
};

// A web-apps feed of `count` apps written straight out, each as small as a valid record is.
QByteArray smallAppsFeed(int count)
{
    QByteArray feed;
    feed.reserve(qsizetype(count) * 140);
    feed.append('[');
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            feed.append(',');
        const QByteArray n = QByteArray::number(i);
        feed.append("{\"slug\":\"a" + n + "\",\"title\":\"App " + n +
                    "\",\"description\":\"Une app du jour.\",\"slogans\":[],\"highlights\":[],"
                    "\"motivation\":[],\"images\":[]}");
    }
    feed.append(']');
    return feed;
}

QString gapVerdict(qint64 gap)
{
    return gap <= 100 ? u"window kept turning"_qs : u"window FROZEN %1 ms"_qs.arg(gap);
}

// Types the word into the search field a key at a time, as a person does, then clears it.
qint64 typeAndClear(AppWindow& app, const QString& word)
{
    QQuickItem* field = app.searchField();
    if (!field)
        return -1;
    field->forceActiveFocus();
    EventLoopProbe probe;
    for (const QChar c : word) {
        QTest::keyClick(app.window(), c.toLatin1());
        pause(120ms);
    }
    app.frames(2);
    for (int i = 0; i < word.size(); ++i) {
        QTest::keyClick(app.window(), Qt::Key_Backspace);
        pause(120ms);
    }
    app.frames(2);
    return probe.longestGap().count();
}

// Goes through the pages with their shortcuts, a moment on each: every category, the
// favourites, home.
qint64 switchPages(AppWindow& app)
{
    EventLoopProbe probe;
    for (const int key :
         {Qt::Key_3, Qt::Key_1, Qt::Key_4, Qt::Key_6, Qt::Key_2, Qt::Key_7, Qt::Key_3, Qt::Key_1}) {
        QTest::keyClick(app.window(), Qt::Key(key), Qt::ControlModifier);
        pause(300ms);
        app.frames(2);
    }
    return probe.longestGap().count();
}

void windowRows(Bench& bench)
{
    constexpr int kApps = 100'000;
    QTemporaryDir folder;
    std::optional<CatalogueSite> site;
    const auto ensureSite = [&] {
        if (!site)
            site.emplace(webAppsFeed(kApps, u"Une app."_qs));
    };
    // A first start: nothing kept, the catalogue comes from the site while the window shows.
    bench.window(u"window: 100 000 apps arrive, cold"_qs, [&] {
        ensureSite();
        AppWindow app(folder.path(), site->baseURL());
        WindowOutcome outcome;
        if (!app.frames(1) || !app.state())
            return WindowOutcome{.seen = u"no window"_qs};
        if (!app.state()->isLoading())
            return WindowOutcome{.seen = u"catalogue in before the window was up"_qs};
        QSignalSpy kept(app.state(), &PortfolioViewModel::catalogueKept);
        EventLoopProbe probe;
        const bool shown = app.settled(kApps);
        outcome.longestGap = probe.longestGap().count();
        waitFor([&] { return !kept.isEmpty(); }, 60s);
        const QString web = app.text(u"webCount"_qs);
        outcome.ok = shown && outcome.longestGap <= 100;
        outcome.seen = (shown ? u"home shows « %1 », "_qs.arg(web) : u"catalogue NOT shown, "_qs) +
                       gapVerdict(outcome.longestGap);
        return outcome;
    });
    // The next start: the catalogue kept last time shows first, the site confirms it.
    std::optional<AppWindow> warm;
    bench.window(u"window: 100 000 apps arrive, warm"_qs, [&] {
        ensureSite();
        warm.emplace(folder.path(), site->baseURL());
        AppWindow& app = *warm;
        if (!app.frames(1) || !app.state())
            return WindowOutcome{.seen = u"no window"_qs};
        EventLoopProbe probe;
        const bool shown = app.settled(kApps);
        WindowOutcome outcome{.longestGap = probe.longestGap().count()};
        outcome.ok = shown && outcome.longestGap <= 100;
        outcome.seen = (shown ? u"kept catalogue shown (« %1 »), "_qs.arg(app.text(u"webCount"_qs))
                              : u"catalogue NOT shown, "_qs) +
                       gapVerdict(outcome.longestGap);
        return outcome;
    });
    bench.window(u"window: typing over 100 000 apps"_qs, [&] {
        ensureSite();
        if (!warm)
            warm.emplace(folder.path(), site->baseURL());
        if (!warm->settled(kApps))
            return WindowOutcome{.seen = u"catalogue NOT shown"_qs};
        const qint64 gap = typeAndClear(*warm, u"musique"_qs);
        return WindowOutcome{.ok = gap >= 0 && gap <= 100,
                             .seen = gap < 0
                                         ? u"no search field"_qs
                                         : u"« musique » typed and erased, "_qs + gapVerdict(gap),
                             .longestGap = gap};
    });
    bench.window(u"window: page switches, 100 000 apps"_qs, [&] {
        ensureSite();
        if (!warm)
            warm.emplace(folder.path(), site->baseURL());
        if (!warm->settled(kApps))
            return WindowOutcome{.seen = u"catalogue NOT shown"_qs};
        const qint64 gap = switchPages(*warm);
        return WindowOutcome{.ok = gap <= 100,
                             .seen = u"5 categories, favourites, home: "_qs + gapVerdict(gap),
                             .longestGap = gap};
    });
    warm.reset();
    // A returning visitor: nearly as many apps as the novelty record holds are new, each card
    // saying so.
    bench.window(u"window: 1 900 new apps"_qs, [] {
        QTemporaryDir home;
        {
            KeyValueStore store(home.filePath(u"cloud"_qs));
            store.setDictionary(CloudKey::knownItems, {{u"gone"_qs, 1}});
            store.synchronize();
        }
        CatalogueSite returning(webAppsFeed(1'900, u"Une app."_qs));
        AppWindow app(home.path(), returning.baseURL());
        if (!app.frames(1) || !app.state())
            return WindowOutcome{.seen = u"no window"_qs};
        EventLoopProbe probe;
        const bool shown = app.settled(1'900);
        WindowOutcome outcome{.longestGap = probe.longestGap().count()};
        const qsizetype marked = app.state()->newIDs().size();
        outcome.ok = shown && marked >= 1'900 && outcome.longestGap <= 100;
        outcome.seen =
            (shown ? u"%1 marked « Nouveau », "_qs.arg(marked) : u"catalogue NOT shown, "_qs) +
            gapVerdict(outcome.longestGap);
        return outcome;
    });
    // A kept catalogue as large as the kept file takes: 63 MB, 485 000 apps; the site says it
    // has not changed.
    bench.window(u"window: 485 000 kept apps (63 MB)"_qs, [&] {
        constexpr int kKept = 485'000;
        QTemporaryDir home;
        CatalogueSite unchanged({});
        unchanged.unchanged();
        CachedCatalogue kept{.site = normalizedBaseURL(unchanged.baseURL()),
                             .loadedAt = QDateTime::currentDateTime(),
                             .feeds = {}};
        kept.feeds[0] = {.body = smallAppsFeed(kKept), .etag = "\"big\"", .lastModified = {}};
        for (size_t i = 1; i < kept.feeds.size(); ++i) {
            const QString path = i == 1 ? kPaths[1] : i == 2 ? kPaths[2] : kPaths[3];
            kept.feeds[i] = {.body = demoFeed(path), .etag = "\"demo\"", .lastModified = {}};
        }
        const qint64 megabytes = kept.feeds[0].body.size() / 1'000'000;
        if (!FeedCache(home.filePath(u"catalogues"_qs)).write(kept))
            return WindowOutcome{.seen = u"kept catalogue NOT written"_qs};
        AppWindow app(home.path(), unchanged.baseURL());
        if (!app.frames(1) || !app.state())
            return WindowOutcome{.seen = u"no window"_qs};
        EventLoopProbe probe;
        const bool shown = app.settled(kKept);
        WindowOutcome outcome{.longestGap = probe.longestGap().count()};
        outcome.ok = shown && outcome.longestGap <= 100;
        outcome.seen =
            (shown ? u"%1 MB kept, shown (« %2 »), "_qs.arg(megabytes).arg(app.text(u"webCount"_qs))
                   : u"catalogue NOT shown, "_qs) +
            gapVerdict(outcome.longestGap);
        return outcome;
    });
}

// A card over a description of four million characters: the home page shows it among the first
// web apps.
void hugeTextRows(Bench& bench)
{
    bench.window(u"card: 4 M-character description"_qs, [] {
        QTemporaryDir folder;
        CatalogueSite site(webAppsFeed(20, u"\U0001F600 "_qs + QString(4'000'000, u'é')));
        AppWindow app(folder.path(), site.baseURL());
        if (!app.frames(1) || !app.state())
            return WindowOutcome{.seen = u"no window"_qs};
        EventLoopProbe probe;
        const bool shown = app.settled(20);
        WindowOutcome outcome{.longestGap = probe.longestGap().count()};
        outcome.ok = shown && outcome.longestGap <= 100;
        outcome.seen = (shown ? u"home shows its card, "_qs : u"catalogue NOT shown, "_qs) +
                       gapVerdict(outcome.longestGap);
        return outcome;
    });
}

// A picture whose copy in the pictures' cache weighs 600 MB (a disk cache written by another
// version, a damaged file): the picture is shown as if the copy were not there.
void pictureCacheRows(Bench& bench)
{
    bench.window(u"picture cache: 600 MB entry"_qs, [] {
        FaultyHttpServer server;
        server.setAnswer(u"/shot"_qs, {.contentType = "image/png", .body = encoded("PNG", 64)});
        QTemporaryDir folder;
        const QString images = folder.filePath(u"images"_qs);
        {
            QNetworkDiskCache writer;
            writer.setCacheDirectory(images);
            writer.setMaximumCacheSize(qint64(1) << 40);
            QNetworkCacheMetaData entry;
            entry.setUrl(QUrl(server.url(u"/shot"_qs)));
            entry.setSaveToDisk(true);
            entry.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(1));
            entry.setRawHeaders({{"Content-Type", "image/png"}});
            entry.setAttributes({{QNetworkRequest::HttpStatusCodeAttribute, 200}});
            QIODevice* body = writer.prepare(entry);
            if (!body)
                return WindowOutcome{.seen = u"entry not written"_qs};
            body->write(encoded("PNG", 64));
            const QByteArray block(1 << 20, '\0');
            for (int i = 0; i < 600; ++i)
                body->write(block);
            writer.insert(body);
        }
        PictureCache cache(images);
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/qt/qml"_qs);
        engine.setNetworkAccessManagerFactory(&cache);
        auto tiles = remoteImages(engine, 1, QSize(240, 160));
        auto* image = qobject_cast<RemoteImage*>(tiles.front().get());
        if (!image)
            return WindowOutcome{.seen = u"no RemoteImage"_qs};
        const qint64 before = statusMiB("VmRSS:");
        resetPeakMemory();
        EventLoopProbe probe;
        image->setSource(QUrl(server.url(u"/shot"_qs)));
        const RemoteImage::Status status = settledStatus(image, 60s);
        WindowOutcome outcome{.longestGap = probe.longestGap().count()};
        const qint64 peak = statusMiB("VmHWM:") - before;
        const bool shown = status == RemoteImage::Ready;
        outcome.ok = shown && outcome.longestGap <= 100 && peak < 100;
        outcome.seen = u"tile %1, peak +%2 MiB, %3"_qs.arg(
            shown ? u"shows the picture"_qs : u"shows the failed picture"_qs, QString::number(peak),
            gapVerdict(outcome.longestGap));
        return outcome;
    });
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(u"config"_qs).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(u"data"_qs).toUtf8());
    QGuiApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    // As the app on a machine without a GPU: frames are drawn on the main thread.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQuickStyle::setStyle(u"Basic"_qs);
    installTranslations(app);
    Bench bench(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());

    bench.feed(u"feed: accepts, never answers"_qs, {.kind = Kind::silent}, 90s);
    bench.feed(u"feed: drips one byte a second"_qs, {.kind = Kind::drip}, 150s);
    bench.feed(u"feed: resets mid-body"_qs,
               {.kind = Kind::reset, .body = demoFeed(u"/videos.json"_qs)}, 90s);
    bench.feed(u"feed: 1 GB with its length"_qs, {.fillerBytes = qint64(1) << 30}, 90s);
    bench.feed(u"feed: 1 GB without length"_qs,
               {.fillerBytes = qint64(1) << 30, .announceLength = false}, 90s);
    bench.feed(u"feed: redirects to itself"_qs,
               {.status = 302, .headers = {{"Location", "/videos.json"}}}, 90s);
    bench.feed(u"feed: HTML instead of JSON"_qs,
               {.contentType = "text/html", .body = "<!DOCTYPE html><html><body>503</body></html>"},
               90s);

    bench.catalogue(u"feed: 1 emoji + 400 k accents"_qs,
                    webAppsFeed(20, u"\U0001F600 "_qs + QString(400'000, u'é')), 90s);
    bench.catalogue(u"feed: 1 emoji + 1 M accents"_qs,
                    webAppsFeed(20, u"\U0001F600 "_qs + QString(1'000'000, u'é')), 90s);
    bench.catalogue(u"feed: 100 000 web apps"_qs, webAppsFeed(100'000, u"Une app."_qs), 90s);
    {
        // A returning visitor: the store knows an earlier catalogue, and nearly as many apps as
        // the novelty record holds are new, each marked and stamped before the window turns.
        QTemporaryDir returning;
        {
            KeyValueStore store(returning.path());
            store.setDictionary(CloudKey::knownItems, {{u"gone"_qs, 1}});
            store.synchronize();
        }
        bench.useStore(returning.path());
        bench.catalogue(u"feed: 1 900 new web apps"_qs, webAppsFeed(1'900, u"Une app."_qs), 90s);
        bench.useStore(bench.cloudFolder());
    }

    bench.image(u"image: PNG claiming 30000²"_qs,
                {.contentType = "image/png", .body = pngClaiming(30000)});
    bench.image(u"image: SVG claiming 30000²"_qs,
                {.contentType = "image/svg+xml",
                 .body = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30000\" "
                         "height=\"30000\"><rect width=\"30000\" height=\"30000\"/></svg>"});
    // Cut in the middle of its pixels: the first half of the rows arrives, not the rest.
    const QByteArray png = encoded("PNG", 512);
    bench.image(u"image: truncated PNG"_qs,
                {.contentType = "image/png", .body = png.left(png.size() / 2)});
    bench.image(u"image: 1 GB"_qs, {.contentType = "image/png", .fillerBytes = qint64(1) << 30});
    bench.image(u"image: never answers"_qs, {.kind = Kind::silent});

    const QString storeFile = bench.cloudFolder() + u'/' + KeyValueStore::fileName();
    bench.store(u"store: file turns to garbage"_qs, [&] {
        PortfolioViewModel state(bench.services());
        state.toggleFavorite(u"atlas"_qs);
        QFile file(storeFile);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write("\x00garbage{", 9);
        file.close();
        QTest::qWait(100);
        state.toggleFavorite(u"carnet"_qs);
        const bool aside = !QDir(bench.cloudFolder())
                                .entryList({KeyValueStore::fileName() + u".corrupt-*"_qs})
                                .isEmpty();
        return storeOutcome(state, {u"atlas"_qs, u"carnet"_qs}, storeFile,
                            aside ? u", bad file kept aside"_qs : u", bad file NOT kept"_qs);
    });
    // A store on a small file system of its own that stops taking writes, then takes them again.
    const auto refusing = [&bench](const QString& how) {
        return [&bench, how]() -> QString {
            QTemporaryDir mountPoint;
            SmallFileSystem fileSystem(mountPoint.path(), 128 * 1024);
            if (!fileSystem.isMounted())
                return u"ok: skipped: %1"_qs.arg(fileSystem.why());
            bench.useStore(mountPoint.path());
            QString outcome;
            {
                PortfolioViewModel window(bench.services());
                window.toggleFavorite(u"atlas"_qs);
                const QString filler = mountPoint.path() + u"/filler"_qs;
                if (how == u"read-only") {
                    fileSystem.setReadOnly(true);
                } else {
                    QFile file(filler);
                    file.open(QIODevice::WriteOnly);
                    const QByteArray block(4096, 'x');
                    while (file.write(block) == block.size() && file.flush()) {
                    }
                }
                window.toggleFavorite(u"carnet"_qs);
                const bool shownMeanwhile = window.favoriteIDs().contains(u"carnet"_qs);
                if (how == u"read-only")
                    fileSystem.setReadOnly(false);
                else
                    QFile::remove(filler);
                bench.services().cloudSync().store().synchronize();
                outcome = storeOutcome(window, {u"atlas"_qs, u"carnet"_qs},
                                       mountPoint.path() + u'/' + KeyValueStore::fileName(),
                                       shownMeanwhile ? u", written once possible"_qs
                                                      : u", change NOT shown"_qs);
            }
            bench.useStore(bench.cloudFolder()); // the window that used the old one is gone
            return outcome;
        };
    };
    bench.store(u"store: folder read-only"_qs, refusing(u"read-only"_qs));
    bench.store(u"store: folder full"_qs, refusing(u"full"_qs));
    bench.store(u"preferences: file turns to garbage"_qs, [&] {
        PortfolioViewModel state(bench.services());
        state.setUserName(u"Zoé"_qs);
        bench.services().preferences().setBackgroundTintName(u"teal"_qs);
        const QString path = bench.services().preferences().fileName();
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write("\x00\xff[garbage", 10);
        file.close();
        QTest::qWait(100);
        bench.services().preferences().setEnableNotifications(true);
        PreferenceStore reader(path);
        const bool kept = reader.userName() == u"Zoé" && reader.backgroundTintName() == u"teal";
        return u"%1name « %2 », tint « %3 » after the next write"_qs.arg(
            kept ? u"ok: "_qs : u"no: "_qs, reader.userName(), reader.backgroundTintName());
    });

    gzipBombRows(bench);
    screenshotRows(bench);
    storeLockAndPathRows(bench);
    windowRows(bench);
    hugeTextRows(bench);
    pictureCacheRows(bench);

    return bench.print() == 0 ? 0 : 1;
}
