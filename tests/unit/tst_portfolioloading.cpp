/*
 * Drives the portfolio view model through whole catalogue loads against a local server and checks
 * the lists, counts, error message and change signals that result. A test sets one response per
 * feed, builds a state pointed at the server, then calls load(), which starts the fetches and
 * waits for loadFinished. Reload tests keep the same state and change the responses in between, so
 * that item ids and signal counts can be compared across loads. The server is new for each test,
 * while the profile and the services are shared by all of them.
 */
#include "isolatedprofile.h"
#include "portfoliofixture.h"
#include "services/colorextractionservice.h"
#include "services/colors.h"
#include "services/smartcollectionservice.h"
#include "state/portfoliosite.h"
#include "state/portfolioviewmodel.h"
#include "state/preferencestore.h"
#include "state/tints.h"
#include "testhttpserver.h"
#include "testservices.h"

#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using Response = TestHttpServer::Response;
using Mode = Response::Mode;

namespace {

// The order matters, as tests index into this list: 0 is web apps, 1 installables, 2 videos and 3
// games. It is also the order in which a failure is chosen.
const QStringList& kPaths = PortfolioFixture::feedPaths;
using PortfolioFixture::slugs;

constexpr auto fixture = &PortfolioFixture::feed;

// Compares identities without regard to order. Two lists with equal sets hold the same items,
// whereas equal slugs could still belong to newly created ones.
QSet<QUuid> ids(const QList<AppItem>& apps)
{
    QSet<QUuid> set;
    for (const AppItem& app : apps)
        set.insert(app.id());
    return set;
}

} // namespace

// Member order matters: m_services is a reference into m_test, so m_test must be constructed
// first, and the profile is in place before both. The services outlive each test, so a preference
// changed in one test has to be put back before the next.
class TestPortfolioLoading : public QObject
{
    Q_OBJECT

    IsolatedProfile m_profile;
    std::unique_ptr<TestHttpServer> m_server;
    TestServices m_test;
    AppServices& m_services = m_test.services();

    void serveFixtures()
    {
        for (const QString& path : kPaths)
            m_server->setResponse(path, {.body = fixture(path)});
    }

    // The address is set before any load, because a new state starts with the default
    // portfolioBaseURL(). The server must exist when this is called.
    std::unique_ptr<PortfolioViewModel> makeState()
    {
        auto state = std::make_unique<PortfolioViewModel>(m_services);
        state->setPortfolioBaseURL(m_server->baseURL());
        return state;
    }

    // One complete load, usable for first loads and reloads alike. A failing check returns from
    // this helper only, so the calling test goes on with its own checks.
    static void load(PortfolioViewModel& state)
    {
        // Connected before loadApps() so that no emission is missed. The count of exactly 1
        // afterwards also rules out a second loadFinished for the same load.
        QSignalSpy finished(&state, &PortfolioViewModel::loadFinished);
        state.loadApps();
        // After a failure the built-in apps stay on screen while it loads again.
        QVERIFY(state.errorMessage() ? state.isRefreshing() && !state.isLoading()
                                     : state.isLoading());
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.count(), 1);
        QVERIFY(!state.isLoading() && !state.isRefreshing());
    }

private Q_SLOTS:
    void init() { m_server = std::make_unique<TestHttpServer>(); }
    void cleanup() { m_server.reset(); }

    // Before any load the state already reports that it is loading, so a window can show progress
    // at once instead of an empty catalogue.
    void freshStateIsLoadingAndEmpty()
    {
        PortfolioViewModel state(m_services);
        QVERIFY(state.isLoading());
        QVERIFY(state.allApps().isEmpty() && state.remoteVideos().isEmpty());
        QVERIFY(!state.selectedItem() && !state.selectedCategory() && !state.isShowingFavorites());
        QVERIFY(state.searchText().isEmpty());
        QVERIFY(!state.errorMessage());
        QCOMPARE(state.portfolioBaseURL(), portfolioBaseURL());
    }

    void successfulLoadPublishesTheFourLists()
    {
        serveFixtures();
        auto state = makeState();
        // The spies are created after makeState(), so they count only what the load itself
        // announces.
        QSignalSpy web(state.get(), &PortfolioViewModel::remoteWebAppsChanged);
        QSignalSpy all(state.get(), &PortfolioViewModel::allAppsChanged);
        QSignalSpy loading(state.get(), &PortfolioViewModel::isLoadingChanged);
        QSignalSpy error(state.get(), &PortfolioViewModel::errorMessageChanged);
        load(*state);

        QVERIFY(!state->errorMessage());
        QCOMPARE(slugs(state->remoteWebApps()), (QStringList{u"atlas"_qs, u"carnet"_qs}));
        // The isMore record is left out.
        QCOMPARE(slugs(state->installableApps()),
                 (QStringList{u"notes-mac"_qs, u"tempo"_qs, u"tirelire"_qs}));
        QCOMPARE(slugs(state->remoteGames()), (QStringList{u"bulles"_qs, u"traboules"_qs}));
        QCOMPARE(state->remoteVideos().size(), 1);
        QCOMPARE(state->remoteVideos().first().title(), u"Introduction"_qs);

        // The combined list is web apps, then installables, then games, each in feed order. Videos
        // are not part of it. Later tests rely on these positions.
        QCOMPARE(slugs(state->allApps()),
                 (QStringList{u"atlas"_qs, u"carnet"_qs, u"notes-mac"_qs, u"tempo"_qs,
                              u"tirelire"_qs, u"bulles"_qs, u"traboules"_qs}));
        // The Windows installable is listed with the web apps, after the remote ones.
        QCOMPARE(slugs(state->webApps()), (QStringList{u"atlas"_qs, u"carnet"_qs, u"tirelire"_qs}));
        QCOMPARE(slugs(state->apps(AppCategory::web)), slugs(state->webApps()));
        // The three installables are split by platform: notes-mac goes to macOS, tempo to iOS, and
        // tirelire to the web list.
        QCOMPARE(slugs(state->apps(AppCategory::iOS)), QStringList{u"tempo"_qs});
        QCOMPARE(state->apps(AppCategory::games), state->remoteGames());
        QVERIFY(state->apps(AppCategory::videos).isEmpty());
        QCOMPARE(slugs(state->apps(u"Apps macOS"_qs)), QStringList{u"notes-mac"_qs});
        for (AppCategory category : AppCategory::allCases())
            QCOMPARE(state->appCount(category.rawValue()), state->apps(category).size());
        // 2 web apps, 3 installables and 2 games make 7; the video is counted on its own.
        QCOMPARE(state->allAppCount(), 7);
        QCOMPARE(state->installableAppCount(), 3);
        QCOMPARE(state->videoCount(), 1);
        // The counts follow the search, and come back with it.
        for (const QString& text : {u"tempo"_qs, QString()}) {
            // With "tempo" the counts must shrink along with the lists. The empty string then
            // lifts the filter, and the iOS count checked after the loop is 1 again.
            state->setSearchText(text);
            for (AppCategory category : AppCategory::allCases())
                QCOMPARE(state->appCount(category.rawValue()), state->apps(category).size());
        }
        QCOMPARE(state->appCount(u"Apps iOS"_qs), 1);

        QCOMPARE(web.count(), 1);
        QCOMPARE(all.count(), 1); // the whole catalogue is announced once
        // One change only, from loading to loaded: the state was already loading before
        // loadApps(), so the start announces nothing.
        QCOMPARE(loading.count(), 1);
        QCOMPARE(error.count(), 0);
    }

    // An empty array is a valid answer and not a failure, so the built-in apps must not fill in
    // for it as they do when the server cannot be reached.
    void emptyFeedsAreASuccess()
    {
        for (const QString& path : kPaths)
            m_server->setResponse(path, {.body = "[]"});
        auto state = makeState();
        QSignalSpy all(state.get(), &PortfolioViewModel::allAppsChanged);
        load(*state);
        QVERIFY(!state->errorMessage());
        QVERIFY(state->allApps().isEmpty() && state->remoteVideos().isEmpty());
        QCOMPARE(all.count(), 0); // nothing changed
    }

    // The first failure in feed order decides, even when a later feed failed sooner.
    void firstFailureInFeedOrderDecides_data()
    {
        QTest::addColumn<QList<Response>>("responses"); // in kPaths order
        QTest::addColumn<QString>("error");

        const Response ok{.body = "[]"};
        const Response slowOk{.body = "[]", .delay = 300ms};
        // The 404 from games arrives about 300 ms before the 500, but installables are at index 1
        // and games at index 3, so the 500 is the one reported.
        QTest::newRow("installables slow 500, games fast 404")
            << QList<Response>{ok, {.status = 500, .delay = 300ms}, ok, {.status = 404}}
            << u"Erreur HTTP 500"_qs;
        // The failure is known early, yet the web feed comes first and has to be waited for. Since
        // it succeeds, the 404 is the first failure in order.
        QTest::newRow("games fails fast, web slow but fine")
            << QList<Response>{slowOk, ok, ok, {.status = 404}} << u"Erreur HTTP 404"_qs;
        // A decoding failure ranks like an HTTP one: "{}" at index 2 comes before the 500 at index
        // 3.
        QTest::newRow("videos undecodable, games 500")
            << QList<Response>{ok, ok, {.body = "{}"}, {.status = 500}}
            << u"Le document doit être un tableau JSON, pas un objet."_qs;
    }

    void firstFailureInFeedOrderDecides()
    {
        QFETCH(QList<Response>, responses);
        QFETCH(QString, error);
        for (qsizetype i = 0; i < kPaths.size(); ++i)
            m_server->setResponse(kPaths[i], responses[i]);
        auto state = makeState();
        load(*state);
        QCOMPARE(state->errorMessage(), std::optional(error));
    }

    void fetchesNotYetAwaitedAreCancelledOnFailure()
    {
        // The first feed decides the outcome after 100 ms, while the other three drip. The load
        // must end without waiting for them, and each of their connections must be dropped.
        m_server->setResponse(kPaths[0], {.status = 404, .delay = 100ms});
        for (qsizetype i = 1; i < kPaths.size(); ++i)
            m_server->setResponse(kPaths[i], {.mode = Mode::drip});
        auto state = makeState();
        load(*state);
        QCOMPARE(state->errorMessage(), std::optional(u"Erreur HTTP 404"_qs));
        for (qsizetype i = 1; i < kPaths.size(); ++i)
            QTRY_COMPARE(m_server->disconnectCount(kPaths[i]), 1);
    }

    void firstLoadOfflineShowsTheBuiltInApps()
    {
        // Nothing answers: the built-in macOS, iOS and game entries fill the empty lists.
        auto state = makeState();
        // makeState() needs a live server, so the address is kept before the server goes away.
        // After that nothing listens on its port.
        const QString base = m_server->baseURL();
        m_server.reset();
        state->setPortfolioBaseURL(base);
        load(*state);
        QVERIFY(state->errorMessage());
        QVERIFY(!state->errorMessage()->isEmpty());
        QVERIFY(state->remoteWebApps().isEmpty());
        // 6 installables and 3 games together are the built-in set; there are no built-in web
        // apps, so that list stays empty. The ids are compared with a fresh sampleApps() call, so
        // they must be the same from one call to the next.
        QCOMPARE(state->installableApps().size(), 6);
        QCOMPARE(state->remoteGames().size(), 3);
        QCOMPARE(ids(state->allApps()), ids(AppItem::sampleApps()));
        QVERIFY(state->remoteVideos().isEmpty());
    }

    void failedReloadKeepsWhatTheFirstLoadBrought()
    {
        serveFixtures();
        auto state = makeState();
        load(*state);
        const QList<AppItem> apps = state->allApps();
        const QList<VideoItem> videos = state->remoteVideos();

        // Only the installables fail this time. The other feeds still answer, but the load is
        // taken as a whole: no list is replaced.
        m_server->setResponse(kPaths[1], {.status = 502});
        QSignalSpy all(state.get(), &PortfolioViewModel::allAppsChanged);
        QSignalSpy error(state.get(), &PortfolioViewModel::errorMessageChanged);
        load(*state);
        QCOMPARE(state->errorMessage(), std::optional(u"Erreur HTTP 502"_qs));
        QCOMPARE(state->allApps(), apps); // same items, same ids, web list included
        QCOMPARE(state->remoteVideos(), videos);
        QCOMPARE(all.count(), 0);
        // One change, from no message to the 502 text. The spy is not read again after the good
        // load below, which changes the message once more.
        QCOMPARE(error.count(), 1);

        // The next good load clears the message.
        m_server->setResponse(kPaths[1], {.body = fixture(kPaths[1])});
        load(*state);
        QVERIFY(!state->errorMessage());
    }

    // A reload keeps the apps and videos it brings back unchanged as they are, so the views keep
    // their rows; a changed app is a new row, a retitled video (whose id is made from its
    // address) is a change, and an unchanged catalogue announces nothing.
    void reloadKeepsWhatIsUnchangedAndShowsWhatChanged()
    {
        serveFixtures();
        auto state = makeState();
        load(*state);
        const QList<AppItem> first = state->allApps();
        const VideoItem firstVideo = state->remoteVideos().first();

        // These spies stay connected through all the reloads below, so their counts add up. A
        // count still at 1 after a later load means that load announced nothing more.
        QSignalSpy all(state.get(), &PortfolioViewModel::allAppsChanged);
        QSignalSpy web(state.get(), &PortfolioViewModel::remoteWebAppsChanged);
        QSignalSpy games(state.get(), &PortfolioViewModel::remoteGamesChanged);
        QSignalSpy videos(state.get(), &PortfolioViewModel::remoteVideosChanged);
        load(*state);
        QCOMPARE(ids(state->allApps()), ids(first));
        QCOMPARE(all.count() + videos.count(), 0);

        const QString gamesPath = kPaths.at(3);
        // The quotes are part of the search text, so only a JSON string that is exactly "Bulles"
        // is replaced. The slugs stay as they were, which the next comparison relies on.
        m_server->setResponse(gamesPath,
                              {.body = fixture(gamesPath).replace("\"Bulles\"", "\"Bulles 2\"")});
        load(*state);
        QCOMPARE(slugs(state->allApps()), slugs(first));
        const QList<AppItem> games2 = state->remoteGames();
        QCOMPARE(games2.at(0).name(), u"Bulles 2"_qs);
        QVERIFY(!ids(first).contains(games2.at(0).id()));
        // Positions in the first list: web apps at 0 and 1, installables at 2 to 4, games at 5 and
        // 6. Traboules is therefore number 6, and it keeps its id although its neighbour was
        // replaced.
        QCOMPARE(games2.at(1).id(), first.at(6).id()); // traboules, unchanged
        QCOMPARE(ids(state->remoteWebApps()), ids(first.mid(0, 2)));
        QCOMPARE(all.count(), 1);
        QCOMPARE(games.count(), 1);
        QCOMPARE(web.count(), 0);
        QCOMPARE(videos.count(), 0);
        // The date survives reloads in which the video did not change, so the old item is kept
        // rather than rebuilt with a new date.
        QCOMPARE(state->remoteVideos().first().dateAdded(), firstVideo.dateAdded());
        // The search finds the new name under the new identity.
        state->setSearchText(u"Bulles"_qs);
        // Comparing ids shows that the search follows the reloaded list: a stale result would
        // carry the id of the old Bulles entry.
        QCOMPARE(ids(state->filteredApps()), QSet<QUuid>{games2.at(0).id()});
        state->setSearchText({});

        const QString videosPath = kPaths.at(2);
        m_server->setResponse(
            videosPath,
            {.body = fixture(videosPath).replace("\"Introduction\"", "\"Introduction 2\"")});
        load(*state);
        QCOMPARE(videos.count(), 1);
        QCOMPARE(state->remoteVideos().first().title(), u"Introduction 2"_qs);
        // Its id is named after its watch address, so a video favourite survives.
        QCOMPARE(state->remoteVideos().first().id(), firstVideo.id());
        // Still 1 from the games reload: a changed video is announced through remoteVideosChanged
        // alone and leaves the app list alone.
        QCOMPARE(all.count(), 1);
    }

    void successfulLoadGroupsTheCatalogueAndColoursIt()
    {
        serveFixtures();
        auto state = makeState();
        // Connected before the load, because the colour work is started by it. wait() needs an
        // emission that comes after it is called, so the preload has to finish later than
        // loadFinished.
        QSignalSpy preloaded(state->colorService(), &ColorExtractionService::preloadFinished);
        load(*state);
        QVERIFY(!state->smartCollections()->collections().isEmpty());
        QVERIFY(preloaded.wait(10000));
        QVERIFY(state->colorService()->cachedHex(u"atlas"_qs));
    }

    void newerLoadSupersedesOneStillRunning()
    {
        for (const QString& path : kPaths)
            m_server->setResponse(path, {.mode = Mode::drip});
        auto state = makeState();
        QSignalSpy finished(state.get(), &PortfolioViewModel::loadFinished);
        state->loadApps();
        // Waits until the last feed has been requested, so the second load really meets a first
        // one in progress.
        QTRY_COMPARE(m_server->requestCount(kPaths[3]), 1);

        serveFixtures();
        load(*state);
        // This spy has watched both loads, so a count of 1 means that the superseded load ends
        // silently. Otherwise a listener would take the old load's end for the new one's.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(state->remoteWebApps().size(), 2);
        for (const QString& path : kPaths)
            QTRY_COMPARE(m_server->disconnectCount(path), 1);
    }

    void settersNotifyOnlyOnChange()
    {
        PortfolioViewModel state(m_services);
        QSignalSpy search(&state, &PortfolioViewModel::searchTextChanged);
        QSignalSpy category(&state, &PortfolioViewModel::selectedCategoryChanged);
        QSignalSpy favorites(&state, &PortfolioViewModel::isShowingFavoritesChanged);
        QSignalSpy item(&state, &PortfolioViewModel::selectedItemChanged);

        state.setSearchText(u"lyon"_qs);
        state.setSearchText(u"lyon"_qs);
        state.setSelectedCategory(AppCategory::games);
        state.setSelectedCategory(AppCategory::games);
        state.setSelectedCategory(std::nullopt);
        state.setIsShowingFavorites(false);
        const PortfolioItem app(AppItem::sampleApps().first());
        state.setSelectedItem(app);
        state.setSelectedItem(app); // items have no equality: always a change

        QCOMPARE(search.count(), 1);
        // Two changes from three calls: none to games, the repeated games ignored, then games back
        // to none.
        QCOMPARE(category.count(), 2);
        QCOMPARE(favorites.count(), 0);
        QCOMPARE(item.count(), 2);

        // The QML-facing setters take raw values too.
        QVERIFY(state.setProperty("selectedCategory", u"Vidéos"_qs));
        QCOMPARE(state.selectedCategory(), std::optional<AppCategory>(AppCategory::videos));
        // An invalid QVariant stands for "no category", the counterpart of std::nullopt in the C++
        // setter.
        QVERIFY(state.setProperty("selectedCategory", QVariant()));
        QVERIFY(!state.selectedCategory());
    }

    // The accent follows the tint while any window state lives: closing the newer of two
    // windows leaves the other one tinted.
    void theAccentFollowsTheTintWhileAWindowLives()
    {
        m_services.preferences().setBackgroundTintName(u"purple"_qs);
        // Holds only if no earlier test left a state alive, since they all register with the same
        // shared services.
        QVERIFY(!m_services.hasWindowState());
        auto first = std::make_unique<PortfolioViewModel>(m_services);
        auto second = std::make_unique<PortfolioViewModel>(m_services);
        QCOMPARE(PortfolioViewModel::accentTint(m_services), namedColor(NamedColor::purple));
        second.reset();
        QVERIFY(m_services.hasWindowState());
        QCOMPARE(first->accentTint(), namedColor(NamedColor::purple));
        first.reset();
        QVERIFY(!m_services.hasWindowState());
        // The preference is still purple here. The default accent comes back because no window
        // state is left, not because the tint was changed.
        QCOMPARE(PortfolioViewModel::accentTint(m_services), defaultAccent());
        // Puts the shared preference back, as the same services are used by the next test.
        m_services.preferences().setBackgroundTintName(u"none"_qs);
    }

    void destroyingTheStateMidLoadIsSafe()
    {
        for (const QString& path : kPaths)
            m_server->setResponse(path, {.mode = Mode::drip});
        auto state = makeState();
        state->loadApps();
        QTRY_COMPARE(m_server->requestCount(kPaths[3]), 1);
        // The state goes away with its fetches still dripping and no cancel beforehand. Its
        // destruction has to end them, which the server sees as one disconnect per feed.
        state.reset();
        for (const QString& path : kPaths)
            QTRY_COMPARE(m_server->disconnectCount(path), 1);
    }
};

// No QGuiApplication is created, so the view model and the colour extraction exercised above have
// to work with a QCoreApplication alone.
QTEST_GUILESS_MAIN(TestPortfolioLoading)
#include "tst_portfolioloading.moc"
