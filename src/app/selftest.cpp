/*
 * Drives the windowed application through its screens, grabs a frame at each step and turns the
 * result into an exit code. A message handler sorts what Qt logs into two lists, one for the app
 * and one for the machine, and runSelfTest reads both at the end. Install the handler before the
 * run, because earlier messages are not in the lists and the verdict depends on them.
 */
#include "selftest.h"

#include "services/smartcollectionservice.h"
#include "state/portfolioviewmodel.h"
#include "ui/navigationcenter.h"
#include "ui/windowmanager.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QMutex>
#include <QQuickWindow>
#include <QTimer>

namespace {

// Guards both lists, because Qt may call a message handler from whichever thread logs.
QMutex s_mutex;
QStringList s_warnings;
QStringList s_environment;
QtMessageHandler s_previous = nullptr;

// What Qt says of the machine rather than of the app: the offscreen platform telling what it
// cannot do (raise a window, move it), a missing or shared runtime folder (a root shell, a
// container). Shown, never counted against the app.
bool isAboutTheEnvironment(const QMessageLogContext& context, const QString& message)
{
    return (context.category && QByteArray(context.category).startsWith("qt.qpa")) ||
           message.startsWith(u"This plugin does not support") ||
           message.startsWith(u"QStandardPaths: ");
}

void countingHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Warnings, critical and fatal messages are recorded; debug and info are only passed on. The
    // lock ends with this block, so it is not held while the previous handler runs.
    if (type != QtDebugMsg && type != QtInfoMsg) {
        QMutexLocker lock(&s_mutex);
        (isAboutTheEnvironment(context, message) ? s_environment : s_warnings).append(message);
    }
    if (s_previous)
        s_previous(type, context, message);
}

void wait(int ms)
{
    // A nested event loop, rather than a sleep, lets loading, bindings and rendering go on during
    // the pause.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A rendered frame that is not a single flat colour.
bool rendered(QQuickWindow* window)
{
    const QImage frame = window->grabWindow();
    if (frame.isNull() || frame.width() < 10 || frame.height() < 10)
        return false;
    // The top left pixel is the reference, and one differing sample is enough. A step of 7 both
    // ways reads about one pixel in 49: a 100 pixel wide row is sampled at 0, 7, and so on up to
    // 98.
    const QRgb first = frame.pixel(0, 0);
    for (int y = 0; y < frame.height(); y += 7)
        for (int x = 0; x < frame.width(); x += 7)
            if (frame.pixel(x, y) != first)
                return true;
    return false;
}

} // namespace

void WarningCounter::install()
{
    // Call this once: a second call would store countingHandler as its own predecessor, and it
    // would then call itself without end.
    s_previous = qInstallMessageHandler(countingHandler);
}

int WarningCounter::count()
{
    QMutexLocker lock(&s_mutex);
    return int(s_warnings.size());
}

QStringList WarningCounter::messages()
{
    QMutexLocker lock(&s_mutex);
    return s_warnings;
}

QStringList WarningCounter::environmentMessages()
{
    QMutexLocker lock(&s_mutex);
    return s_environment;
}

int runSelfTest(WindowManager& windows, QTextStream& out, int timeoutMs)
{
    windows.setQuitOnLastMainWindowClosed(false);
    int failures = 0;
    // The pause gives the last state change time to reach the screen. A null window counts as a
    // failure, so callers can pass on what they were given without testing it.
    const auto check = [&](QQuickWindow* window, const QString& step) {
        wait(150);
        const bool ok = window && rendered(window);
        out << (ok ? "ok     " : "ÉCHEC  ") << step << "\n";
        out.flush();
        if (!ok)
            ++failures;
    };

    QQuickWindow* window = windows.openMainWindow();
    // Null when there is no window or when the property holds another type; both end the test
    // here.
    auto* state = window ? window->property("viewModel").value<PortfolioViewModel*>() : nullptr;
    if (!state) {
        out << "ÉCHEC  fenêtre principale\n";
        return 1;
    }

    QElapsedTimer clock;
    clock.start();
    // Waiting in 20 ms slices keeps events running, so the end of loading is noticed soon after it
    // happens.
    while (state->isLoading() && clock.elapsed() < timeoutMs)
        wait(20);
    // The first condition means the time ran out, the second that loading ended with an error.
    // Either way the later steps would have no catalogue to show.
    if (state->isLoading() || state->errorMessage()) {
        out << "ÉCHEC  chargement du catalogue"
            << (state->errorMessage() ? u" : "_qs + *state->errorMessage() : QString()) << "\n";
        return 1;
    }
    check(window, u"accueil"_qs);

    // Drawing the SVG icon needs Qt's SVG plugins: a missing package shows here.
    const bool iconDrawn = !QGuiApplication::windowIcon().pixmap(64).isNull();
    out << (iconDrawn ? "ok     " : "ÉCHEC  ") << "icône de l'application\n";
    if (!iconDrawn)
        ++failures;

    for (const AppCategory& category : AppCategory::allCases()) {
        state->setSelectedCategory(category);
        check(window, u"catégorie "_qs + category.rawValue());
    }
    state->setSelectedCategory(std::nullopt);
    state->setIsShowingFavorites(true);
    check(window, u"favoris"_qs);
    state->setIsShowingFavorites(false);

    const QList<SmartCollection> collections = state->smartCollections()->collections();
    if (!collections.isEmpty()) {
        state->setSelectedCollection(collections.first());
        check(window, u"collection "_qs + collections.first().name());
    }
    if (!state->allApps().isEmpty()) {
        state->setSelectedItem(PortfolioItem(state->allApps().first()));
        check(window, u"fiche d'app"_qs);
    }
    if (!state->remoteVideos().isEmpty()) {
        state->setSelectedItem(PortfolioItem(state->remoteVideos().first()));
        check(window, u"fiche de vidéo"_qs);
    }
    windows.navigation()->goBack();
    state->setSearchText(u"musique"_qs);
    check(window, u"recherche"_qs);
    state->setSearchText(QString());

    check(windows.showSettings(), u"réglages"_qs);
    check(windows.showAbout(), u"à propos"_qs);
    QQuickWindow* second = windows.openMainWindow();
    check(second, u"nouvelle fenêtre"_qs);
    if (second)
        second->close();
    // Lets the closing be processed, so that warnings it raises are in the list read below.
    wait(100);

    for (const QString& notice : WarningCounter::environmentMessages())
        out << "environnement : " << notice << "\n";
    // One copy serves both the printed lines and the verdict, so the two agree even if another
    // message arrives meanwhile.
    const QStringList warnings = WarningCounter::messages();
    for (const QString& warning : warnings)
        out << "avertissement : " << warning << "\n";
    out << (failures == 0 && warnings.isEmpty() ? "auto-test réussi\n" : "auto-test échoué\n");
    out.flush();
    return failures == 0 && warnings.isEmpty() ? 0 : 1;
}
