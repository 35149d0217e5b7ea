// Journeys on the real window: olvane-apps on the demo portfolio under a private X server, driven
// by synthetic keys and clicks, judged on the frames the X server holds (text read back by OCR).
// A failing frame is saved as a PNG beside the test's log.

#include "journeyapp.h"
#include "screentext.h"
#include "testhttpserver.h"
#include "xdisplay.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

constexpr QSize kScreen(1400, 900);
constexpr int kSidebarWidth = 230;
// Waits for what should be on screen: generous, since CI machines are slow; a pass is quick.
constexpr int kScreenTimeout = 15000;
// What only the home page shows at its top.
const QString kHomeMark = u"Recherche web"_qs;
// A web app in the last rows of its category's grid.
const QString kOpened = u"Herbier"_qs;

// What `olvane-apps check` says a search lists: the apps' names, then the videos' titles.
QStringList searchedTitles(const QString& query)
{
    QProcess check;
    check.start(QStringLiteral(OLVANE_APP_BINARY),
                {u"check"_qs, u"--demo"_qs, u"--json"_qs, u"--search"_qs, query});
    check.waitForFinished(30000);
    const QJsonObject report = QJsonDocument::fromJson(check.readAllStandardOutput()).object();
    QHash<QString, QString> names;
    for (const auto* list : {"remoteWebApps", "installableApps", "remoteGames"})
        for (const QJsonValue& app : report.value(QLatin1String(list)).toArray())
            names.insert(app[u"slug"_qs].toString(), app[u"name"_qs].toString());
    QStringList titles;
    const QJsonObject search = report.value(u"search"_qs).toObject();
    for (const QJsonValue& slug : search.value(u"apps"_qs).toArray())
        titles.append(names.value(slug.toString()));
    for (const QJsonValue& title : search.value(u"videos"_qs).toArray())
        titles.append(title.toString());
    return titles;
}

// A portfolio site that fails until told otherwise, then holds every request unanswered: a
// failed first load, then a retry that takes as long as the journey needs to look at it.
class StallingSite : public QObject
{
public:
    StallingSite()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                m_held.append(socket);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!m_stall)
                        socket->write("HTTP/1.1 503 Service Unavailable\r\nContent-Length: "
                                      "0\r\nConnection: close\r\n\r\n");
                });
            }
        });
    }
    QString url() const { return u"http://127.0.0.1:%1"_qs.arg(m_server.serverPort()); }
    void stall() { m_stall = true; }

private:
    QTcpServer m_server;
    QList<QTcpSocket*> m_held;
    bool m_stall = false;
};

} // namespace

class TestJourneys : public QObject
{
    Q_OBJECT

public:
    explicit TestJourneys(XDisplay& display)
        : m_display(display)
    {
    }

private:
    XDisplay& m_display;
    std::unique_ptr<JourneyApp> m_app;
    QRect m_window; // on the screen

    bool launch(const JourneyApp::Options& options = {})
    {
        m_app = std::make_unique<JourneyApp>(QStringLiteral(OLVANE_APP_BINARY), m_display.name(),
                                             options);
        QString error;
        if (!m_app->start(&error)) {
            qWarning().noquote() << error;
            return false;
        }
        m_window = m_display.windowGeometry(u"OlvaneApps"_qs);
        if (!m_window.isValid())
            return false;
        // Keys go to the window under the pointer: rest it on the page.
        m_display.xdotool({u"mousemove"_qs, QString::number(m_window.center().x()),
                           QString::number(m_window.top() + 5)});
        return true;
    }

    QRect sidebarArea() const { return {0, 0, kSidebarWidth, m_window.height()}; }
    QRect pageArea() const
    {
        return {kSidebarWidth, 0, m_window.width() - kSidebarWidth, m_window.height()};
    }
    // The page's first column (OCR reads a narrow band sooner).
    QRect pageLeft() const { return {kSidebarWidth, 0, 330, m_window.height()}; }
    // The page's top: where a screen's title and header are.
    QRect pageTop() const { return {kSidebarWidth, 0, m_window.width() - kSidebarWidth, 150}; }
    QPoint onScreen(QPoint inWindow) const { return m_window.topLeft() + inWindow; }

    QImage frame(const QRect& area) const
    {
        return m_display.grab(area.translated(m_window.topLeft()));
    }

    void saveFailure(const QImage& image, const QString& what) const
    {
        QDir().mkpath(QStringLiteral(OLVANE_JOURNEY_FRAMES));
        QString name = QString::fromLatin1(QTest::currentTestFunction());
        if (const char* tag = QTest::currentDataTag())
            name += u'-' + QString::fromLatin1(tag);
        name += u'-' + what;
        name.replace(QRegularExpression(u"[^A-Za-z0-9_-]+"_qs), u"_"_qs);
        const QString path = QStringLiteral(OLVANE_JOURNEY_FRAMES) + u'/' + name + u".png"_qs;
        image.save(path);
        qWarning().noquote() << "frame saved:" << path;
    }

    // Grabs `area` at each drawn frame (or every 100 ms when none is drawn) until `judge` accepts
    // what it reads there; on time out, saves the last frame and says what was read.
    bool waitForText(const QRect& area, const std::function<bool(const ScreenText&)>& judge,
                     const QString& what, int timeoutMs = kScreenTimeout)
    {
        const QDeadlineTimer deadline(timeoutMs);
        QImage image;
        ScreenText text;
        for (;;) {
            image = frame(area);
            text = ScreenText::read(image);
            if (judge(text))
                return true;
            if (deadline.hasExpired() || !m_app->isRunning())
                break;
            m_app->waitForFrame(100);
        }
        saveFailure(image, what);
        qWarning().noquote() << "expected:" << what << "\nread:\n" << text.text();
        return false;
    }
    bool waitForPhrase(const QRect& area, const QString& phrase)
    {
        return waitForText(
            area, [&](const ScreenText& text) { return text.contains(phrase); }, phrase);
    }
    // Every title listed, each as many times as it is listed. A long title is cut short on its
    // card: its beginning is what a reader sees.
    bool waitForTitles(const QRect& area, const QStringList& titles, const QString& what)
    {
        return waitForText(
            area,
            [&](const ScreenText& text) {
                return std::all_of(titles.cbegin(), titles.cend(), [&](const QString& title) {
                    return text.count(title.left(20)) >= titles.count(title);
                });
            },
            what + u": "_qs + titles.join(u", "_qs));
    }
    // Clicks the words `phrase` where they are read in `area`.
    bool clickPhrase(const QRect& area, const QString& phrase)
    {
        QRect box;
        const bool seen = waitForText(
            area,
            [&](const ScreenText& text) {
                box = text.find(phrase);
                return box.isValid();
            },
            u"clickable "_qs + phrase);
        if (seen)
            m_display.click(onScreen(area.topLeft() + box.center()));
        return seen;
    }
    // The label of the control with the focus ring: the reader takes a ringed word for a
    // picture, so the ring (the blue accent) is washed out of the frame first, and a label in a
    // colour of its own (the yellow of a favourite's star) is turned black.
    bool waitForRingedLabel(const QRect& area, const QString& phrase)
    {
        const QDeadlineTimer deadline(kScreenTimeout);
        QImage image;
        for (;;) {
            image = frame(area).convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < image.height(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    const QColor colour(row[x]);
                    if (colour.hsvSaturation() <= 90)
                        continue;
                    const bool ring = colour.hsvHue() >= 180 && colour.hsvHue() <= 260;
                    row[x] = ring ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
                }
            }
            if (ScreenText::read(image).contains(phrase))
                return true;
            if (deadline.hasExpired() || !m_app->isRunning())
                break;
            m_app->waitForFrame(100);
        }
        saveFailure(image, phrase);
        return false;
    }
    void key(const QString& keys) { m_display.key(keys); }
    // Wheel notches down, the pointer on the page.
    void wheelDown(int notches)
    {
        const QPoint at = onScreen(pageArea().center());
        m_display.xdotool({u"mousemove"_qs, QString::number(at.x()), QString::number(at.y()),
                           u"click"_qs, u"--repeat"_qs, QString::number(notches), u"--delay"_qs,
                           u"80"_qs, u"5"_qs});
    }
    // Pixels of the default accent (the focus ring's colour, no tint chosen).
    static int accentPixels(const QImage& image)
    {
        const QColor accent = QColor::fromRgbF(0.35f, 0.65f, 0.95f);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (std::abs(pixel.red() - accent.red()) < 24 &&
                    std::abs(pixel.green() - accent.green()) < 24 &&
                    std::abs(pixel.blue() - accent.blue()) < 24)
                    ++count;
            }
        return count;
    }
    // The web apps' page, then the page of the app named, by clicks.
    bool openWebAppPage(const QString& name)
    {
        key(u"ctrl+3"_qs);
        return waitForPhrase(pageTop(), u"Apps Web"_qs) && clickPhrase(pageArea(), name) &&
               waitForPhrase(pageArea(), u"Retour"_qs);
    }

    // The demo's four feeds served by `site`, with an ETag each; their bodies by path.
    static QHash<QString, QByteArray> serveDemo(TestHttpServer& site)
    {
        QHash<QString, QByteArray> bodies;
        for (const QString& path : {u"/apps/apps.json"_qs, u"/apps/apps-installables.json"_qs,
                                    u"/videos.json"_qs, u"/games/games.json"_qs}) {
            QFile file(QStringLiteral(OLVANE_DEMO_FOLDER) + path);
            if (!file.open(QIODevice::ReadOnly))
                qFatal("missing demo feed %s", qPrintable(path));
            bodies[path] = file.readAll().replace("{{BASE}}", site.baseURL().toUtf8());
            site.setResponse(path, {.body = bodies[path], .etag = "\"demo\""});
        }
        return bodies;
    }
    // A first visit: the site's catalogue on screen, then kept on disk, and the window closed.
    void firstVisit(const JourneyApp::Options& options)
    {
        QVERIFY(launch(options));
        QVERIFY(waitForPhrase(pageArea(), u"Ciel Clair"_qs));
        const QDir kept(options.profile + u"/cache/OlvaneApps/OlvaneApps/catalogues"_qs);
        QTRY_VERIFY_WITH_TIMEOUT(!kept.entryList(QDir::Files).isEmpty(), 10000);
        cleanup();
    }

private Q_SLOTS:
    void cleanup()
    {
        if (!m_app)
            return;
        QStringList warnings = m_app->warnings();
        // Said by Qt of this machine, which has no browser: the window says it too, in French.
        warnings.removeIf([](const QString& line) {
            return line.contains(u"Unable to detect a web browser to launch"_qs);
        });
        m_app.reset();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    }

    // Every command and sidebar entry shows its page, tint or not, light or dark: a cached layer
    // over the drifting background once kept the previous page on screen.
    void navigation_data()
    {
        QTest::addColumn<QString>("tint");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<bool>("opengl");
        QTest::newRow("no tint, light") << u"none"_qs << u"light"_qs << false;
        QTest::newRow("purple, light") << u"purple"_qs << u"light"_qs << false;
        QTest::newRow("purple, dark") << u"purple"_qs << u"dark"_qs << false;
        // Mesa's GL (in software), where the machine has it; OLVANE_JOURNEYS_GL=0 leaves it out.
        if (qEnvironmentVariable("OLVANE_JOURNEYS_GL") != u"0")
            QTest::newRow("purple, light, GL") << u"purple"_qs << u"light"_qs << true;
    }
    void navigation()
    {
        QFETCH(QString, tint);
        QFETCH(QString, scheme);
        QFETCH(bool, opengl);
        if (!launch({tint, scheme, opengl})) {
            if (opengl)
                QSKIP("no OpenGL on this machine");
            QFAIL("the app did not start");
        }

        const QList<std::pair<QString, QString>> commands{
            {u"ctrl+4"_qs, u"Apps macOS"_qs}, {u"ctrl+2"_qs, u"Favoris"_qs},
            {u"ctrl+3"_qs, u"Apps Web"_qs},   {u"ctrl+5"_qs, u"Apps iOS"_qs},
            {u"ctrl+6"_qs, u"Jeux Vidéo"_qs}, {u"ctrl+7"_qs, u"Vidéos"_qs},
            {u"ctrl+1"_qs, kHomeMark},
        };
        for (const auto& [keys, title] : commands) {
            key(keys);
            QVERIFY2(waitForPhrase(pageTop(), title), qPrintable(keys));
        }
        // The same places from the sidebar.
        QVERIFY(clickPhrase(sidebarArea(), u"Jeux Vidéo"_qs));
        QVERIFY(waitForPhrase(pageTop(), u"Jeux Vidéo"_qs));
        QVERIFY(clickPhrase(sidebarArea(), u"Favoris"_qs));
        QVERIFY(waitForPhrase(pageTop(), u"Favoris"_qs));
        QVERIFY(clickPhrase(sidebarArea(), u"Accueil"_qs));
        QVERIFY(waitForPhrase(pageTop(), kHomeMark));
        // A search typed on the home page replaces its sections with the results.
        key(u"ctrl+f"_qs);
        m_display.type(u"abc"_qs);
        QVERIFY(waitForPhrase(pageArea(), u"Aucun résultat"_qs));
    }

    // The results are what the state lists, every one of them, as the search is typed,
    // extended, replaced and cleared; two results may share a title (and an id).
    void search()
    {
        QVERIFY(launch());
        key(u"ctrl+f"_qs);
        m_display.type(u"photo"_qs);
        QVERIFY(waitForTitles(pageArea(), searchedTitles(u"photo"_qs), u"photo"_qs));
        key(u"ctrl+a"_qs);
        m_display.type(u"lyon"_qs);
        const QStringList lyon = searchedTitles(u"lyon"_qs);
        QCOMPARE(lyon.count(u"Ciel Clair"_qs), 2);
        QVERIFY(waitForTitles(pageArea(), lyon, u"photo, then lyon"_qs));
        key(u"ctrl+a"_qs);
        m_display.type(u"musique"_qs);
        QVERIFY(waitForTitles(pageArea(), searchedTitles(u"musique"_qs), u"lyon, then musique"_qs));
        // Extended: "musique" then "musique c" lists what the state lists for it.
        key(u"BackSpace"_qs);
        QVERIFY(waitForTitles(pageArea(), searchedTitles(u"musiqu"_qs), u"musiqu"_qs));
        key(u"Escape"_qs);
        QVERIFY(waitForPhrase(pageTop(), kHomeMark));
        QVERIFY(waitForPhrase(pageArea(), u"Site web d'Olvané"_qs));
    }

    // A page counts what it lists and names the window; two words list the apps holding both.
    void countsTitlesAndTwoWords()
    {
        QVERIFY(launch());
        // The "Vidéos" tile says what the header above it says: six videos, not "0 app".
        QVERIFY(waitForText(
            pageArea(), [](const ScreenText& text) { return text.count(u"6 vidéos"_qs) >= 2; },
            u"6 vidéos on the tile and in the header"_qs));
        key(u"ctrl+7"_qs);
        QVERIFY(waitForPhrase(pageTop(), u"6 vidéos"_qs));
        QVERIFY(m_display.windowGeometry(u"Vidéos — OlvaneApps"_qs).isValid());
        key(u"ctrl+1"_qs);
        QVERIFY(waitForPhrase(pageTop(), kHomeMark));
        QVERIFY(m_display.windowGeometry(u"OlvaneApps"_qs).isValid());

        // No app of the demo holds both "carte" and "musique": none is listed, where every app
        // once was.
        QVERIFY(searchedTitles(u"carte musique"_qs).isEmpty());
        key(u"ctrl+f"_qs);
        m_display.type(u"carte musique"_qs);
        QVERIFY(waitForPhrase(pageArea(), u"Aucun résultat"_qs));
        // One does hold "carte" and "lyon": it alone, among those of each word alone.
        const QStringList both = searchedTitles(u"carte lyon"_qs);
        const QStringList carte = searchedTitles(u"carte"_qs);
        const QStringList lyon = searchedTitles(u"lyon"_qs);
        QVERIFY(!both.isEmpty());
        for (const QString& title : both)
            QVERIFY2(carte.contains(title) && lyon.contains(title), qPrintable(title));
        key(u"ctrl+a"_qs);
        m_display.type(u"carte lyon"_qs);
        QVERIFY(waitForTitles(pageArea(), both, u"carte lyon"_qs));
        QVERIFY(waitForText(
            pageArea(), [](const ScreenText& text) { return !text.contains(u"Ciel Clair"_qs); },
            u"nothing of lyon alone"_qs));
    }

    // Ctrl+F puts the keyboard in the search field; a character typed on a page starts a search.
    void keyboardSearch()
    {
        QVERIFY(launch());
        const QStringList lyon = searchedTitles(u"lyon"_qs);
        key(u"ctrl+f"_qs);
        m_display.type(u"lyon"_qs);
        QVERIFY(waitForTitles(pageArea(), lyon, u"ctrl+f, then lyon"_qs));
        // From a category page, the focus on a card: the first character goes to the search.
        key(u"ctrl+3"_qs);
        QVERIFY(waitForPhrase(pageTop(), u"Apps Web"_qs));
        key(u"Tab"_qs);
        m_display.type(u"lyon"_qs);
        QVERIFY(waitForTitles(pageArea(), lyon, u"typed on a page"_qs));
    }

    // The keyboard alone: Tab to a card, Space shows its preview (its screenshots, the arrows
    // through them) and Escape closes it; on the app's page, Return on the star adds it to the
    // favourites and takes it out again.
    void keyboardPreviewAndStar()
    {
        QVERIFY(launch());
        key(u"ctrl+3"_qs);
        QVERIFY(waitForPhrase(pageTop(), u"Apps Web"_qs));
        key(u"Tab"_qs);
        key(u"space"_qs);
        const QRect whole(0, 0, m_window.width(), m_window.height());
        const QString open = u"Ouvrir dans le navigateur"_qs;
        // The app's own screenshots under its name, the arrows going through them: nothing
        // fetched from its site.
        QVERIFY(waitForText(
            whole,
            [&](const ScreenText& text) {
                return text.contains(open) && text.contains(u"Ciel Clair"_qs) &&
                       text.contains(u"1 sur 3"_qs) && !text.contains(u"introuvable"_qs);
            },
            u"the app's first screenshot under its name"_qs));
        key(u"Right"_qs);
        QVERIFY(waitForPhrase(whole, u"2 sur 3"_qs));
        key(u"Escape"_qs);
        QVERIFY(waitForText(
            whole, [&](const ScreenText& text) { return !text.contains(open); },
            u"preview closed"_qs));

        key(u"Return"_qs);
        QVERIFY(waitForPhrase(pageArea(), u"Retour"_qs));
        key(u"Tab"_qs); // "Retour"
        key(u"Tab"_qs); // the star
        QVERIFY(waitForRingedLabel(pageArea(), u"Ajouter aux favoris"_qs));
        key(u"Return"_qs);
        QVERIFY(waitForRingedLabel(pageArea(), u"Retirer des favoris"_qs));
        key(u"Return"_qs);
        QVERIFY(waitForRingedLabel(pageArea(), u"Ajouter aux favoris"_qs));
    }

    // Alt pressed and released alone opens the window menu; as part of a shortcut it does not.
    void altShortcuts()
    {
        QVERIFY(launch());
        QVERIFY(openWebAppPage(u"Chambre Noire"_qs));
        key(u"alt+Left"_qs);
        QVERIFY(waitForPhrase(pageTop(), u"Apps Web"_qs));
        // Had the menu opened, it would take these keys; typed on the page, they start a search.
        m_display.type(u"lyon"_qs);
        QVERIFY(waitForTitles(pageArea(), searchedTitles(u"lyon"_qs), u"after alt+Left"_qs));
        key(u"Escape"_qs);

        // Ctrl+Alt+S hides the sidebar, and a visible control brings it back.
        key(u"ctrl+alt+s"_qs);
        QVERIFY(waitForText(
            QRect(0, 0, kSidebarWidth, m_window.height()),
            [](const ScreenText& text) { return !text.contains(u"Apps macOS"_qs); },
            u"sidebar hidden"_qs));
        m_display.type(u"lyon"_qs);
        QVERIFY(waitForTitles(QRect(0, 0, m_window.width(), m_window.height()),
                              searchedTitles(u"lyon"_qs), u"after ctrl+alt+s"_qs));
        key(u"ctrl+alt+s"_qs);
        QVERIFY(waitForText(
            QRect(0, 0, kSidebarWidth, m_window.height()),
            [](const ScreenText& text) { return !text.contains(u"Apps macOS"_qs); },
            u"sidebar hidden again"_qs));
        m_display.click(onScreen({20, 22}));
        QVERIFY(waitForPhrase(sidebarArea(), u"Apps macOS"_qs));

        // Alt alone still opens the menu.
        key(u"alt"_qs);
        QVERIFY(waitForPhrase(QRect(0, 0, 500, 500), u"Présentation"_qs));
        key(u"Escape"_qs);
    }

    // Back goes through the pages the window showed: from a suggestion to the app it was
    // followed from, then to the category, scrolled where it was with the card opened in view and
    // in use; forward comes back.
    void history()
    {
        QVERIFY(launch());
        key(u"ctrl+3"_qs);
        QVERIFY(waitForPhrase(pageTop(), u"Apps Web"_qs));
        // Down to the end of the grid, with the wheel.
        wheelDown(8);
        QRect card;
        QVERIFY(waitForText(
            pageLeft(),
            [&](const ScreenText& text) {
                const QRect seen = text.find(kOpened);
                const bool settled = seen.isValid() && seen == card;
                card = seen;
                return settled && !text.contains(u"Apps Web"_qs);
            },
            u"the grid scrolled to "_qs + kOpened));
        // The card with the room its focus ring takes around it.
        const QRect around = QRect(card.left() - 30, card.top() - 70, 250, 170) &
                             pageLeft().translated(-pageLeft().topLeft());
        const int ringBefore = accentPixels(frame(pageLeft()).copy(around));
        m_display.click(onScreen(pageLeft().topLeft() + card.center()));
        QVERIFY(waitForPhrase(pageTop(), u"Retour"_qs));

        // A suggestion at the foot of the app's page.
        wheelDown(12);
        QRect suggestions;
        QVERIFY(waitForText(
            pageLeft(),
            [&](const ScreenText& text) {
                const QRect seen = text.find(u"Suggestions"_qs);
                const bool settled = seen.isValid() && seen == suggestions;
                suggestions = seen;
                return settled;
            },
            u"the suggestions"_qs));
        m_display.click(onScreen(pageLeft().topLeft() + suggestions.bottomLeft() + QPoint(90, 40)));
        QVERIFY(waitForText(
            pageTop(),
            [&](const ScreenText& text) {
                return text.contains(u"Retour"_qs) && !text.contains(kOpened);
            },
            u"the suggestion's page"_qs));

        // Alt+Left: the first app, where it was left (its suggestions in view).
        key(u"alt+Left"_qs);
        QVERIFY(waitForText(
            pageLeft(),
            [&](const ScreenText& text) {
                const QRect seen = text.find(u"Suggestions"_qs);
                return seen.isValid() && std::abs(seen.top() - suggestions.top()) <= 3;
            },
            u"the first app's page where it was"_qs));

        // The mouse's back button: the category, the card opened in view, with the focus ring.
        m_display.click(onScreen(pageArea().center()), 8);
        QVERIFY(waitForText(
            pageLeft(),
            [&](const ScreenText& text) {
                const QRect seen = text.find(kOpened);
                return seen.isValid() && std::abs(seen.top() - card.top()) <= 3 &&
                       !text.contains(u"Retour"_qs);
            },
            u"the category where it was"_qs));
        QVERIFY(QTest::qWaitFor(
            [&] { return accentPixels(frame(pageLeft()).copy(around)) > ringBefore + 400; }, 5000));

        // Alt+Right: the first app again, where it was.
        key(u"alt+Right"_qs);
        QVERIFY(waitForText(
            pageLeft(),
            [&](const ScreenText& text) {
                const QRect seen = text.find(u"Suggestions"_qs);
                return seen.isValid() && std::abs(seen.top() - suggestions.top()) <= 3;
            },
            u"forward to the first app"_qs));
    }

    // Dragging a card of each kind hands its address over without a warning.
    void dragCards()
    {
        QVERIFY(launch());
        for (const QString& keys : {u"ctrl+3"_qs, u"ctrl+5"_qs, u"ctrl+6"_qs, u"ctrl+7"_qs}) {
            key(keys);
            const int before = m_app->framesSwapped();
            QVERIFY(QTest::qWaitFor([&] { return m_app->framesSwapped() > before; }, 5000));
            QVERIFY(waitForText(
                pageArea(), [](const ScreenText& text) { return !text.lines().isEmpty(); }, keys));
            const QPoint card = onScreen({kSidebarWidth + 130, 250});
            m_display.drag(card, card + QPoint(160, 120));
            m_app->waitForFrame(1000);
        }
        // The home page's cards too.
        key(u"ctrl+1"_qs);
        QVERIFY(waitForPhrase(pageTop(), kHomeMark));
        QVERIFY(clickPhrase(pageArea(), u"Apps Web"_qs)); // a home category tile: no drag there
        QVERIFY(waitForPhrase(pageTop(), u"Apps Web"_qs));
    }

    // "Réessayer" tries again in place: the page stays as it was, the notice where it was, and
    // the button says "Nouvel essai…" while the catalogue loads again.
    void retry()
    {
        StallingSite site;
        JourneyApp::Options options;
        options.arguments = {u"--portfolio-url"_qs, site.url()};
        QVERIFY(launch(options));
        QRect before;
        QVERIFY(waitForText(
            pageArea(),
            [&](const ScreenText& text) {
                before = text.find(u"Catalogue indisponible"_qs);
                return before.isValid() && text.contains(u"Réessayer"_qs);
            },
            u"the notice"_qs));
        site.stall();
        QVERIFY(clickPhrase(pageArea(), u"Réessayer"_qs));
        QVERIFY(waitForText(
            pageArea(),
            [&](const ScreenText& text) {
                return text.contains(kHomeMark) && text.contains(u"Nouvel essai"_qs) &&
                       text.find(u"Catalogue indisponible"_qs).top() == before.top() &&
                       !text.contains(u"Chargement des applications"_qs);
            },
            u"the notice in place, trying again"_qs));
    }

    // A returning user sees the catalogue kept from the last visit at once, with no loading
    // indicator, while the site has not answered yet; with the site gone, the same catalogue
    // stays, said to be offline, with its date.
    void warmAndOfflineStart_data()
    {
        QTest::addColumn<bool>("opengl");
        QTest::newRow("software") << false;
        QTest::newRow("GL") << true;
    }

    void warmAndOfflineStart()
    {
        QFETCH(bool, opengl);
        QTemporaryDir profile;
        auto site = std::make_unique<TestHttpServer>();
        const QList<QString> feeds = serveDemo(*site).keys();
        JourneyApp::Options options;
        options.arguments = {u"--portfolio-url"_qs, site->baseURL()};
        options.profile = profile.path();
        options.opengl = opengl;
        firstVisit(options);
        if (QTest::currentTestFailed())
            return;

        // Warm: the site holds every request, so what shows can only be the kept catalogue.
        for (const QString& path : feeds)
            site->setResponse(path, {.mode = TestHttpServer::Response::Mode::hang});
        QVERIFY(launch(options));
        QVERIFY(waitForText(
            pageArea(),
            [](const ScreenText& text) {
                return text.contains(u"Ciel Clair"_qs) && text.contains(u"Partition Vive"_qs) &&
                       !text.contains(u"Chargement des applications"_qs);
            },
            u"the kept catalogue, without a loading indicator"_qs));
        // The sections below the first screen follow it.
        wheelDown(25);
        QVERIFY(waitForPhrase(pageArea(), u"Traboules"_qs));
        cleanup();

        // Offline: the site is gone.
        site.reset();
        QVERIFY(launch(options));
        QVERIFY(waitForText(
            pageArea(),
            [](const ScreenText& text) {
                // The built-in sample would say the catalogue is unavailable.
                return text.contains(u"Hors ligne"_qs) && text.contains(u"Réessayer"_qs) &&
                       !text.contains(u"Catalogue indisponible"_qs);
            },
            u"the offline notice over the kept catalogue"_qs));
    }

    // A returning user browses the kept catalogue while the site sends a changed feed: the
    // changed card shows its new title in place, and the card in use keeps the keyboard.
    void changedFeedUpdatesInPlace()
    {
        QTemporaryDir profile;
        TestHttpServer site;
        const QString videos = u"/videos.json"_qs;
        QHash<QString, QByteArray> bodies = serveDemo(site);
        JourneyApp::Options options;
        options.arguments = {u"--portfolio-url"_qs, site.baseURL()};
        options.profile = profile.path();
        firstVisit(options);
        if (QTest::currentTestFailed())
            return;

        // A video comes back retitled (its id, from its address, stays), late enough to be
        // browsing the kept ones by then.
        site.setResponse(
            videos, {.body = bodies[videos].replace("Photographier Lyon", "Photographier Paris"),
                     .delay = std::chrono::seconds(20),
                     .etag = "\"demo-2\""});
        QVERIFY(launch(options));
        key(u"ctrl+7"_qs);
        QVERIFY(waitForTitles(pageArea(), {u"Vidéos"_qs, u"Photographier Lyon"_qs},
                              u"the kept videos"_qs));
        key(u"Tab"_qs); // the first card
        QVERIFY2(waitForPhrase(pageArea(), u"Photographier Lyon"_qs), "updated before the Tab");
        QVERIFY(waitForText(
            pageArea(),
            [](const ScreenText& text) {
                return text.contains(u"Photographier Paris"_qs) &&
                       !text.contains(u"Photographier Lyon"_qs);
            },
            u"the retitled video in place"_qs, 40000));
        key(u"Return"_qs);
        QVERIFY(waitForTitles(pageArea(), {u"Retour"_qs, u"Créer une appli"_qs},
                              u"the page of the card still in use"_qs));
    }

    // A returning user points at the kept home page while the site's answer brings a game never
    // met: what is pointed at stays under the pointer, and "Nouveautés" waits above it.
    void lateNewsMoveNothingUnderThePointer()
    {
        QTemporaryDir profile;
        TestHttpServer site;
        const QString games = u"/games/games.json"_qs;
        const QByteArray all = serveDemo(site).value(games);
        QJsonArray known = QJsonDocument::fromJson(all).array();
        const QString newest = known.last()[u"title"_qs].toString();
        known.removeLast();
        site.setResponse(games, {.body = QJsonDocument(known).toJson(), .etag = "\"known\""});
        JourneyApp::Options options;
        options.arguments = {u"--portfolio-url"_qs, site.baseURL()};
        options.profile = profile.path();
        firstVisit(options);
        if (QTest::currentTestFailed())
            return;

        site.setResponse(games,
                         {.body = all, .delay = std::chrono::seconds(12), .etag = "\"all\""});
        QVERIFY(launch(options));
        const QString pointed = u"Apps macOS"_qs;
        QRect tile;
        QVERIFY(waitForText(
            pageArea(),
            [&](const ScreenText& text) {
                tile = text.find(pointed);
                return tile.isValid() && text.contains(kHomeMark);
            },
            u"the kept home page"_qs));
        const QPoint at = onScreen(pageArea().topLeft() + tile.center());
        m_display.xdotool({u"mousemove"_qs, QString::number(at.x()), QString::number(at.y())});
        // Landed: the page made room above (its header went up), the tile stayed.
        QVERIFY(waitForText(
            pageArea(),
            [&](const ScreenText& text) {
                const QRect seen = text.find(pointed);
                return !text.contains(kHomeMark) && seen.isValid() &&
                       std::abs(seen.top() - tile.top()) <= 3;
            },
            u"what is new in, the tile still under the pointer"_qs, 40000));
        m_display.xdotool({u"click"_qs, u"--repeat"_qs, u"6"_qs, u"--delay"_qs, u"80"_qs, u"4"_qs});
        QVERIFY(waitForTitles(pageArea(), {u"Nouveautés"_qs, newest}, u"what is new, above"_qs));
    }

    // The screenshot viewer opens and closes over the page, which stays where it was.
    void screenshotViewer()
    {
        QVERIFY(launch());
        QVERIFY(openWebAppPage(u"Chambre Noire"_qs));
        // Down the page to the screenshots, with the wheel.
        m_display.xdotool({u"mousemove"_qs, QString::number(onScreen(pageArea().center()).x()),
                           QString::number(onScreen(pageArea().center()).y()), u"click"_qs,
                           u"--repeat"_qs, u"4"_qs, u"--delay"_qs, u"80"_qs, u"5"_qs});
        QRect title;
        QVERIFY(waitForText(
            pageArea(),
            [&](const ScreenText& text) {
                const QRect seen = text.find(u"Captures d'écran"_qs);
                // Settled: read at the same place twice.
                const bool settled = seen.isValid() && seen == title;
                title = seen;
                return settled && seen.bottom() < pageArea().height() - 200;
            },
            u"the screenshots' title"_qs));
        m_display.click(onScreen(pageArea().topLeft() + title.bottomLeft() + QPoint(80, 90)));
        const QRect whole(0, 0, m_window.width(), m_window.height());
        QVERIFY(waitForPhrase(whole, u"Exposition"_qs));
        key(u"Escape"_qs);
        QVERIFY(waitForText(
            pageArea(),
            [&](const ScreenText& text) {
                const QRect now = text.find(u"Captures d'écran"_qs);
                return !text.contains(u"Exposition"_qs) && now.isValid() &&
                       std::abs(now.top() - title.top()) <= 3;
            },
            u"the page where it was"_qs));
        // Opened again, its close button is clear of the window's own controls.
        m_display.click(onScreen(pageArea().topLeft() + title.bottomLeft() + QPoint(80, 90)));
        QVERIFY(waitForPhrase(whole, u"Exposition"_qs));
        m_display.click(onScreen({28, 28}));
        QVERIFY(waitForText(
            pageArea(), [](const ScreenText& text) { return !text.contains(u"Exposition"_qs); },
            u"closed by its button"_qs));
        QVERIFY(m_app->isRunning());
    }

    // "Ouvrir" with no browser on the machine says so, and offers the address to copy.
    void openFailure()
    {
        QVERIFY(launch());
        QVERIFY(openWebAppPage(u"Chambre Noire"_qs));
        QVERIFY(clickPhrase(pageArea(), u"Ouvrir"_qs));
        QRect copy;
        QVERIFY(waitForText(
            pageArea(),
            [&](const ScreenText& text) {
                copy = text.find(u"Copier le lien"_qs);
                return text.contains(u"Impossible d'ouvrir"_qs) && copy.isValid();
            },
            u"the notice"_qs));
        m_display.click(onScreen(pageArea().topLeft() + copy.center()));
        QVERIFY(waitForPhrase(pageArea(), u"Lien copié"_qs));
    }

    // "Voir tout" sits on its section title's line, at the right end of the page's content, not
    // a window's width away from it.
    void seeAllBesideItsTitle()
    {
        QVERIFY(launch());
        QVERIFY(waitForPhrase(pageTop(), kHomeMark));
        // Down to the web apps' panel, past the category tiles (one of them is "Apps Web" too).
        const QPoint middle = onScreen(pageArea().center());
        m_display.xdotool({u"mousemove"_qs, QString::number(middle.x()),
                           QString::number(middle.y()), u"click"_qs, u"--repeat"_qs, u"5"_qs,
                           u"--delay"_qs, u"80"_qs, u"5"_qs});
        // The page keeps 24 points on each side of its content, which is at most 1300 wide.
        const int contentRight = pageArea().width() - 24;
        QVERIFY(waitForText(
            pageArea(),
            [&](const ScreenText& text) {
                const QRect title = text.find(u"Apps Web"_qs);
                const QRect seeAll = text.find(u"Voir tout"_qs);
                return title.isValid() && seeAll.isValid() &&
                       std::abs(title.center().y() - seeAll.center().y()) <= 8 &&
                       seeAll.left() > title.right() && seeAll.right() <= contentRight &&
                       seeAll.right() >= contentRight - 60 && seeAll.right() - title.left() <= 1300;
            },
            u"Voir tout beside Apps Web"_qs));
    }

    // A copy from a card's menu happens out of sight: the window says it was done.
    void copyLinkFromCard()
    {
        QVERIFY(launch());
        key(u"ctrl+3"_qs);
        QVERIFY(waitForPhrase(pageTop(), u"Apps Web"_qs));
        QRect card;
        QVERIFY(waitForText(
            pageArea(),
            [&](const ScreenText& text) {
                card = text.find(u"Chambre Noire"_qs);
                return card.isValid();
            },
            u"the card"_qs));
        m_display.click(onScreen(pageArea().topLeft() + card.center()), 3);
        QVERIFY(clickPhrase(QRect(0, 0, m_window.width(), m_window.height()), u"Copier"_qs));
        QVERIFY(waitForPhrase(pageArea(), u"Lien copié"_qs));
    }

    // A tag of an app's page shows its collection: the page titled with its name, the app among
    // its cards.
    void tagShowsItsCollection()
    {
        const QString tag = u"Photo & Vidéo"_qs;
        QVERIFY(launch());
        QVERIFY(openWebAppPage(u"Chambre Noire"_qs));
        QVERIFY(clickPhrase(pageArea(), tag));
        QVERIFY(waitForText(
            pageArea(),
            [&](const ScreenText& text) {
                return text.contains(tag) && text.contains(u"Chambre Noire"_qs) &&
                       !text.contains(u"Retour"_qs);
            },
            u"the collection's page"_qs));
    }

    // Over an app's page, a shortcut shows its page and back comes to the app; a search typed in
    // the field shows its results, back returns to the app with the field empty, and Esc ends a
    // search on the page it began from.
    void navigationFromAnAppPage()
    {
        const QString app = u"Chambre Noire"_qs;
        QVERIFY(launch());
        QVERIFY(openWebAppPage(app));
        key(u"ctrl+4"_qs);
        QVERIFY(waitForText(
            pageTop(),
            [](const ScreenText& text) {
                return text.contains(u"Apps macOS"_qs) && !text.contains(u"Retour"_qs);
            },
            u"Apps macOS instead of the app's page"_qs));
        key(u"alt+Left"_qs);
        QVERIFY(waitForPhrase(pageTop(), u"Retour"_qs));

        const QStringList lyon = searchedTitles(u"lyon"_qs);
        for (const QString& leave : {u"alt+Left"_qs, u"Escape"_qs}) {
            key(u"ctrl+f"_qs);
            m_display.type(u"lyon"_qs);
            QVERIFY(waitForTitles(pageArea(), lyon, u"typed over the app's page"_qs));
            key(leave);
            QVERIFY(waitForText(
                pageTop(),
                [&](const ScreenText& text) {
                    return text.contains(u"Retour"_qs) && text.contains(app);
                },
                leave + u": the app's page again"_qs));
            QVERIFY(waitForText(
                sidebarArea(),
                [](const ScreenText& text) {
                    return text.contains(u"Accueil"_qs) && !text.contains(u"lyon"_qs);
                },
                leave + u": the search field empty"_qs));
        }
    }
};

int main(int argc, char** argv)
{
    XDisplay display;
    QString error;
    if (!display.start(kScreen, &error)) {
        fprintf(stderr, "journeys: %s\n", qPrintable(error));
        return 1;
    }
    // This process reads the frames from the same server.
    qputenv("DISPLAY", display.name().toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    TestJourneys journeys(display);
    return QTest::qExec(&journeys, argc, argv);
}

#include "tst_journeys.moc"
