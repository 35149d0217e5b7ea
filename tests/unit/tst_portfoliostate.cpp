/*
 * Drives PortfolioViewModel, the state behind a window, against a local HTTP server and checks
 * what it shows, signals and writes to the shared store. A fixed catalogue is served once;
 * loadedState() builds a fresh state from it, and the tests act on that state and read back its
 * properties, the key-value store or the recording workspace. Apart from the tests of successive
 * runs, which build their own services over a temporary folder, they all share one AppServices.
 * Favourites, preferences and launch counts therefore outlive a test: the first two are put back
 * at its end, and launches are compared with a starting value.
 */
#include "isolatedprofile.h"
#include "platform/keyvaluestore.h"
#include "services/cloudsyncservice.h"
#include "services/colors.h"
#include "services/interesttracker.h"
#include "services/noveltytracker.h"
#include "services/smartcollectionservice.h"
#include "state/portfolioviewmodel.h"
#include "state/preferencestore.h"
#include "state/tints.h"
#include "testhttpserver.h"
#include "testservices.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

// Keeps the records in the order given and does not merge repeats, which lets the catalogue carry
// the slug "lecteur" twice.
QByteArray feed(std::initializer_list<QJsonObject> records)
{
    QJsonArray array;
    for (const QJsonObject& record : records)
        array.append(record);
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// The slug doubles as the title, so a window title can be predicted from it: "radio" gives "radio
// — OlvaneApps".
QJsonObject webApp(const QString& slug, const QString& description, const QString& demo = {})
{
    QJsonObject o{{u"slug"_qs, slug},
                  {u"title"_qs, slug},
                  {u"description"_qs, description},
                  {u"slogans"_qs, QJsonArray()},
                  {u"highlights"_qs, QJsonArray()},
                  {u"motivation"_qs, QJsonArray()},
                  {u"images"_qs, QJsonArray()}};
    // Without an address the key is left out altogether rather than sent empty; "radio" and
    // "studio" are such records.
    if (!demo.isEmpty())
        o.insert(u"demo"_qs, demo);
    return o;
}

// One text serves as both record id and video id, and the id ends up in the watch address that
// openingAddresses() expects.
QJsonObject video(const QString& title, const QString& description, const QString& videoId)
{
    return {{u"id"_qs, videoId},      {u"title"_qs, title},        {u"description"_qs, description},
            {u"videoId"_qs, videoId}, {u"type"_qs, u"youtube"_qs}, {u"duration"_qs, u"1:00"_qs}};
}

QStringList titles(const QList<VideoItem>& videos)
{
    QStringList list;
    for (const VideoItem& video : videos)
        list << video.title();
    return list;
}

QStringList slugs(const QList<AppItem>& apps)
{
    QStringList list;
    for (const AppItem& app : apps)
        list << app.slug();
    return list;
}

} // namespace

// QTest runs the private slots in the order of their declaration on a single instance, so what one
// test leaves in the services is met by the next. A failed QVERIFY or QCOMPARE returns at once and
// skips the clean-up at the end of its test, so one failure can bring others after it.
class TestPortfolioState : public QObject
{
    Q_OBJECT

    IsolatedProfile m_profile;
    TestHttpServer m_server;
    TestServices m_test;
    // Members are initialised in the order of declaration: this reference and m_workspace are
    // taken from m_test and have to stay below it.
    AppServices& m_services = m_test.services();
    RecordingWorkspace* m_workspace = m_test.workspace;

    // Each call gives a new window state over the same services, so calling it twice in a test
    // stands for two open windows.
    std::unique_ptr<PortfolioViewModel> loadedState()
    {
        return loadedFrom(m_services, m_server.baseURL());
    }

    // A window's state over the services, once its load from the site has ended.
    static std::unique_ptr<PortfolioViewModel> loadedFrom(AppServices& services,
                                                          const QString& site)
    {
        auto state = std::make_unique<PortfolioViewModel>(services);
        state->setPortfolioBaseURL(site);
        // The spy has to exist before loadApps() is called, or a signal emitted early would be
        // missed and the wait would run to its timeout.
        QSignalSpy finished(state.get(), &PortfolioViewModel::loadFinished);
        state->loadApps();
        // QVERIFY expands to a plain return on failure, which does not compile in a function that
        // returns a value; the lambda gives it a void one. After a timeout of ten seconds the
        // failure is recorded, but the state is still returned and the calling test goes on.
        [&] { QVERIFY(finished.wait(10000)); }();
        return state;
    }

    // Returns the first match: for "lecteur" that is the record with the https address, not its
    // repeat. A missing slug aborts the whole run through qFatal, which is why no return follows.
    static AppItem bySlug(const PortfolioViewModel& state, const QString& slug)
    {
        for (const AppItem& app : state.allApps()) {
            if (app.slug() == slug)
                return app;
        }
        qFatal("no app %s", qPrintable(slug));
    }

private Q_SLOTS:
    // Runs once, before the first test. The expected values below are counted from this catalogue:
    // five web records with four distinct slugs, and two videos. Changing a word such as
    // "playlist", "Photo" or "publié" changes what the searches and suggestions should find.
    void initTestCase()
    {
        m_server.setResponse(
            u"/apps/apps.json"_qs,
            {.body = feed(
                 {webApp(u"lecteur"_qs, u"Une playlist musique."_qs, u"https://lecteur.example"_qs),
                  webApp(u"radio"_qs, u"Votre playlist du matin."_qs),
                  webApp(u"studio"_qs, u"Photo et playlist."_qs),
                  webApp(u"local"_qs, u"Rien ici."_qs, u"file:///etc/passwd"_qs),
                  webApp(u"lecteur"_qs, u"Le même, publié deux fois."_qs)})});
        // The other two app feeds are served as empty arrays, so every app in a loaded state comes
        // from the list above and a load ends without an error message.
        m_server.setResponse(u"/apps/apps-installables.json"_qs, {.body = "[]"});
        m_server.setResponse(u"/games/games.json"_qs, {.body = "[]"});
        m_server.setResponse(
            u"/videos.json"_qs,
            {.body = feed(
                 {video(u"Introduction"_qs, u"Premiers pas"_qs, u"abc123"_qs),
                  video(u"Suite"_qs, u"Une vidéo YouTube sur l'introduction"_qs, u"def456"_qs)})});
    }

    // Runs before each test and before each row of a data-driven one, so the lists hold only what
    // the current row opened. The flag needs the reset because some rows turn it off. The services
    // and their store are not reset here.
    void init()
    {
        m_workspace->openedUrls.clear();
        m_workspace->shownFolders.clear();
        m_workspace->takesAddresses = true;
    }

    // Both toggles signal, including the one for a slug that no loaded app has. The store keeps
    // the ids in the order they were added, while favoriteIDs() is a set and is compared without
    // order.
    void favouritesToggleAgainstTheStore()
    {
        auto state = loadedState();
        QSignalSpy changed(state.get(), &PortfolioViewModel::favoriteIDsChanged);
        state->toggleFavorite(u"lecteur"_qs);
        state->toggleFavorite(u"gone"_qs); // no loaded app carries it: kept all the same
        QVERIFY(state->isFavorite(u"lecteur"_qs));
        QCOMPARE(changed.count(), 2);
        // The same slug in two items lists both.
        QCOMPARE(slugs(state->favoriteApps()), (QStringList{u"lecteur"_qs, u"lecteur"_qs}));
        QCOMPARE(state->cloudSync()->store().array(u"favoriteIDs"_qs),
                 std::optional(QStringList{u"lecteur"_qs, u"gone"_qs}));

        // Removing one favourite leaves the other in place; the last toggle then empties the
        // shared list for the tests that follow.
        state->toggleFavorite(u"lecteur"_qs);
        QVERIFY(!state->isFavorite(u"lecteur"_qs));
        QCOMPARE(state->favoriteIDs(), QSet<QString>{u"gone"_qs});
        state->toggleFavorite(u"gone"_qs);
    }

    // The two states know each other only through the services. The checks follow the toggles
    // directly, without running the event loop, so the change has to reach the other window within
    // the call.
    void aToggleInOneWindowShowsInTheOther()
    {
        auto first = loadedState();
        auto second = loadedState();
        first->toggleFavorite(u"radio"_qs);
        QVERIFY(second->isFavorite(u"radio"_qs));
        second->toggleFavorite(u"studio"_qs);
        QCOMPARE(first->favoriteIDs(), (QSet<QString>{u"radio"_qs, u"studio"_qs}));
        first->toggleFavorite(u"radio"_qs);
        first->toggleFavorite(u"studio"_qs);
        QVERIFY(second->favoriteIDs().isEmpty());
    }

    void aChangeFromAnotherMachineIsFollowed()
    {
        auto state = loadedState();
        // Another machine syncing the same folder writes its own favourites.
        KeyValueStore elsewhere(m_services.cloudSync().store().directory());
        // A second store over the same directory plays the other machine: its write reaches the
        // window through the folder, not through an object they share.
        elsewhere.setArray(u"favoriteIDs"_qs, {u"studio"_qs});
        QVERIFY(elsewhere.synchronize());
        // The news comes in while the event loop runs, hence a check that is repeated until it
        // holds or times out, where a plain QVERIFY would look too early.
        QTRY_VERIFY(state->isFavorite(u"studio"_qs));
        state->toggleFavorite(u"studio"_qs);
    }

    // The star does what its label says: a stored entry that is no text hides no favourite, and
    // a click adds what the window shows as absent, even when the store gained it meanwhile.
    void favouritesToggleAgainstWhatIsShown()
    {
        KeyValueStore& store = m_services.cloudSync().store();
        // The number 42 is the entry that is no text. It must neither hide the two slugs beside it
        // nor be lost when the list is rewritten.
        store.setValue(u"favoriteIDs"_qs, QJsonArray{u"radio"_qs, u"studio"_qs, 42});
        QVERIFY(store.synchronize());
        auto state = loadedState();
        QCOMPARE(state->favoriteIDs(), (QSet<QString>{u"radio"_qs, u"studio"_qs}));
        QCOMPARE(slugs(state->favoriteApps()), (QStringList{u"radio"_qs, u"studio"_qs}));
        state->toggleFavorite(u"radio"_qs);
        QCOMPARE(state->favoriteIDs(), QSet<QString>{u"studio"_qs});
        // After the toggle the foreign entry sits under a key of its own, so the list of
        // favourites can be written as plain text entries.
        QCOMPARE(store.value(u"favoriteIDsSetAside"_qs).toArray(), QJsonArray{42});

        // Another machine stars "lecteur"; this window has not heard of it yet.
        KeyValueStore elsewhere(store.directory());
        elsewhere.setArray(u"favoriteIDs"_qs, {u"studio"_qs, u"lecteur"_qs});
        QVERIFY(elsewhere.synchronize());
        // No event loop runs between the other store's write and this check, so the window still
        // shows "lecteur" as absent. Waiting here would let the change in and remove the case
        // being tested.
        QVERIFY(!state->isFavorite(u"lecteur"_qs));
        // The store may already hold "lecteur" at this point. A toggle decided by the store's
        // content would take it out; decided by what is shown, it adds it, and the result lists it
        // once.
        state->toggleFavorite(u"lecteur"_qs);
        QVERIFY(state->isFavorite(u"lecteur"_qs));
        QCOMPARE(store.array(u"favoriteIDs"_qs),
                 std::optional(QStringList{u"studio"_qs, u"lecteur"_qs}));

        state->toggleFavorite(u"studio"_qs);
        state->toggleFavorite(u"lecteur"_qs);
        // The set-aside entry is not touched by toggling favourites back, so its key is removed by
        // hand to leave the shared store as it was.
        store.removeValue(u"favoriteIDsSetAside"_qs);
        QVERIFY(store.synchronize());
    }

    // The favourite is kept as the video's idText(), so finding it again from a second load
    // requires that text to come out the same each time the feed is read.
    void videoFavouriteSurvivesAReload()
    {
        auto state = loadedState();
        const VideoItem intro = state->remoteVideos().first();
        state->toggleFavorite(intro.idText());
        auto later = loadedState();
        QCOMPARE(later->favoriteVideos().size(), 1);
        QCOMPARE(later->favoriteVideos().first().title(), u"Introduction"_qs);
        state->toggleFavorite(intro.idText());
    }

    // Of the two items called "lecteur" one is expected: the description of the repeat speaks of
    // neither music nor a playlist, and nor does that of "local". Once the favourite is gone there
    // is nothing to suggest from.
    void suggestionsFromFavourites()
    {
        auto state = loadedState();
        state->toggleFavorite(u"radio"_qs);
        // radio shares "Musique & Audio" with the first lecteur and studio; itself excluded.
        QCOMPARE(slugs(state->suggestedFromFavorites()),
                 (QStringList{u"lecteur"_qs, u"studio"_qs}));
        state->toggleFavorite(u"radio"_qs);
        QVERIFY(state->suggestedFromFavorites().isEmpty());
    }

    void recentsAreNewestFirstWithoutRepeatsAndCapped()
    {
        // No load is needed here, as recordRecent() takes the item itself and does not look it up
        // in the catalogue.
        PortfolioViewModel state(m_services);
        const AppItem x(AppItemFields{.slug = u"x"_qs});
        const AppItem y(AppItemFields{.slug = u"y"_qs});
        state.recordRecent(x);
        state.recordRecent(y);
        // Opening x again moves it to the front instead of adding a third entry: x, y, x gives x,
        // y.
        state.recordRecent(x);
        QCOMPARE(state.recentItems().size(), 2);
        QCOMPARE(state.recentItems().at(0).id(), x.id());
        QCOMPARE(state.recentItems().at(1).id(), y.id());

        QList<QUuid> opened;
        // All 21 items share the slug "n" yet count as different, because repeats are told by id.
        // The list stops at 20, so x, y and the first of these drop out; opened has the newest at
        // index 0, which makes index 19 the item from i = 1, the oldest one kept.
        for (int i = 0; i < 21; ++i) {
            const AppItem item(AppItemFields{.slug = u"n"_qs});
            opened.prepend(item.id());
            state.recordRecent(item);
        }
        QCOMPARE(state.recentItems().size(), 20);
        QCOMPARE(state.recentItems().first().id(), opened.first());
        QCOMPARE(state.recentItems().last().id(), opened.at(19));
    }

    void userNameAndTintAreMirroredToTheStore()
    {
        PortfolioViewModel state(m_services);
        QCOMPARE(state.userName(), u"Olvané"_qs);
        QSignalSpy name(&state, &PortfolioViewModel::userNameChanged);
        // An empty name is a value like any other: the store then holds an empty string, which
        // differs from having no entry, and the state does not fall back to the default name.
        state.setUserName(QString());
        QCOMPARE(state.userName(), QString());
        QCOMPARE(name.count(), 1);
        QCOMPARE(state.cloudSync()->store().string(u"userName"_qs), std::optional(QString()));

        // The settings window writes the preference directly: every window hears it.
        QSignalSpy tint(&state, &PortfolioViewModel::backgroundTintNameChanged);
        m_services.preferences().setBackgroundTintName(u"purple"_qs);
        QCOMPARE(tint.count(), 1);
        QCOMPARE(state.backgroundTintColor(), namedColor(NamedColor::purple));
        // The static function gives purple because a window state is alive;
        // accentIsTheDefaultWithoutAWindowState() covers the same preference without one.
        QCOMPARE(PortfolioViewModel::accentTint(m_services), namedColor(NamedColor::purple));
        QCOMPARE(state.tintedColor(AppCategory::web), namedColor(NamedColor::purple));
        // What the views read.
        QCOMPARE(state.property("accentTint").value<QColor>(), namedColor(NamedColor::purple));
        QCOMPARE(state.property("backgroundTints").value<QList<BackgroundTint>>().size(), 9);

        // Set through the state this time, and read back from the store. With "none" the
        // background is fully transparent, whereas the accent falls back to its default, since
        // controls still need a visible colour.
        state.setBackgroundTintName(u"none"_qs);
        QCOMPARE(state.cloudSync()->store().string(u"backgroundTintName"_qs),
                 std::optional(u"none"_qs));
        QCOMPARE(state.backgroundTintColor().alpha(), 0);
        QCOMPARE(PortfolioViewModel::accentTint(m_services), defaultAccent());
        state.setUserName(u"Olvané"_qs);
    }

    // Relies on the states of earlier tests being destroyed when those tests ended; one kept alive
    // in a member would make hasWindowState() true.
    void accentIsTheDefaultWithoutAWindowState()
    {
        m_services.preferences().setBackgroundTintName(u"purple"_qs);
        QVERIFY(!m_services.hasWindowState());
        QCOMPARE(PortfolioViewModel::accentTint(m_services), defaultAccent());
        m_services.preferences().setBackgroundTintName(u"none"_qs);
    }

    void searchFiltersAppsAndVideos()
    {
        auto state = loadedState();
        // An empty search lets the whole catalogue through, in its own order and with the repeated
        // slug.
        QCOMPARE(state->filteredApps(), state->allApps());
        QCOMPARE(state->filteredVideos(), state->remoteVideos());

        QSignalSpy filtered(state.get(), &PortfolioViewModel::filteredAppsChanged);
        // Case is ignored and descriptions are searched: "PHOTO" finds "Photo et playlist." in
        // "studio" alone. The list for a category goes through the same filter.
        state->setSearchText(u"PHOTO"_qs);
        QCOMPARE(filtered.count(), 1);
        QCOMPARE(slugs(state->filteredApps()), QStringList{u"studio"_qs});
        QCOMPARE(slugs(state->apps(AppCategory::web)), QStringList{u"studio"_qs});
        QVERIFY(state->apps(AppCategory::iOS).isEmpty());

        // Hides the function of the same name above, and reads the filtered videos anew at each
        // call, so it follows every change of the search text.
        const auto titles = [&] {
            QStringList list;
            for (const VideoItem& v : state->filteredVideos())
                list << v.title();
            return list;
        };
        // The first video matches by its title, the second by the word "introduction" in its
        // description.
        state->setSearchText(u"INTRO"_qs);
        QCOMPARE(titles(), (QStringList{u"Introduction"_qs, u"Suite"_qs}));
        state->setSearchText(u"youtube"_qs); // the platform name is not searched, the text is
        QCOMPARE(titles(), QStringList{u"Suite"_qs});
        // The ordinary search tells accented letters apart: the ç keeps this from matching
        // "Introduction".
        state->setSearchText(u"introduçtion"_qs);
        QVERIFY(titles().isEmpty());
    }

    // The window's title names the page shown, with the pages' precedence.
    void windowTitleFollowsThePage()
    {
        auto state = loadedState();
        QSignalSpy changed(state.get(), &PortfolioViewModel::windowTitleChanged);
        QCOMPARE(state->windowTitle(), u"OlvaneApps"_qs);
        // Each page is opened without closing the one before, so every step shows that the newer
        // one takes precedence: favourites, then category, then collection, then the selected
        // item. Undoing only some of the steps would leave a lower page's title showing.
        state->setIsShowingFavorites(true);
        QCOMPARE(state->windowTitle(), u"Favoris — OlvaneApps"_qs);
        state->setSelectedCategory(AppCategory::web);
        QCOMPARE(state->windowTitle(), u"Apps Web — OlvaneApps"_qs);
        state->setSelectedCollection(
            SmartCollection(u"c"_qs, u"Musique & Audio"_qs, u"music.note"_qs, {}));
        QCOMPARE(state->windowTitle(), u"Musique & Audio — OlvaneApps"_qs);
        state->selectAndOpen(bySlug(*state, u"radio"_qs));
        QCOMPARE(state->windowTitle(), u"radio — OlvaneApps"_qs);
        state->selectVideo(state->remoteVideos().first());
        QCOMPARE(state->windowTitle(), u"Introduction — OlvaneApps"_qs);
        // One signal for each of the five changes of title above; the initial title does not
        // count.
        QCOMPARE(changed.count(), 5);
        state->setSelectedItem(std::nullopt);
        state->setSelectedCollection(std::nullopt);
        state->setSelectedCategory(std::nullopt);
        state->setIsShowingFavorites(false);
        QCOMPARE(state->windowTitle(), u"OlvaneApps"_qs);
        // White space at the ends is dropped and the line break inside becomes one space, so a
        // title from a feed stays on one line.
        QCOMPARE(PortfolioViewModel::windowTitle(u"  Ciel\nClair "_qs),
                 u"Ciel Clair — OlvaneApps"_qs);
    }

    // A category counts what its page lists: the videos category its videos.
    void categoriesCountWhatTheirPageLists_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("web");
        QTest::addColumn<int>("iOS");
        QTest::addColumn<int>("videos");
        // The web count is of items, not of slugs, so "lecteur" adds two to the five. In the
        // second row "photo" leaves only "studio", while both videos still count although neither
        // contains the word.
        QTest::newRow("no search") << QString() << 5 << 0 << 2;
        QTest::newRow("the page of videos is not searched") << u"photo"_qs << 1 << 0 << 2;
    }
    void categoriesCountWhatTheirPageLists()
    {
        QFETCH(QString, search);
        QFETCH(int, web);
        QFETCH(int, iOS);
        QFETCH(int, videos);
        auto state = loadedState();
        state->setSearchText(search);
        QCOMPARE(state->itemCount(AppCategory(AppCategory::web).rawValue()), web);
        QCOMPARE(state->itemCount(AppCategory(AppCategory::iOS).rawValue()), iOS);
        QCOMPARE(state->itemCount(AppCategory(AppCategory::videos).rawValue()), videos);
        // Categories are passed as raw text here, and a text that names none of them counts as
        // zero.
        QCOMPARE(state->itemCount(u"pas une catégorie"_qs), 0);
    }

    // A search that finds nothing offers what it finds with accents ignored; one that finds
    // something offers nothing more.
    void aSearchWithoutResultOffersAccentFreeMatches()
    {
        auto state = loadedState();
        QSignalSpy offered(state.get(), &PortfolioViewModel::forgivingMatchesChanged);
        // Only the repeated "lecteur" contains "publié". The strict search does not equate e with
        // é and finds nothing, which is the condition for an offer to be made.
        state->setSearchText(u"publie"_qs);
        QVERIFY(state->filteredApps().isEmpty());
        QVERIFY(state->filteredVideos().isEmpty());
        // The offer may come after the search text has been set, so it is waited for. The queries
        // for one category further down are read directly.
        QTRY_COMPARE(slugs(state->forgivingMatches()), QStringList{u"lecteur"_qs});
        QVERIFY(offered.count() >= 2);

        // A category's page the search leaves empty offers its own apps found so.
        const QString web = AppCategory(AppCategory::web).rawValue();
        QCOMPARE(slugs(state->forgivingMatchesIn(web)), QStringList{u"lecteur"_qs});
        QVERIFY(state->forgivingMatchesIn(AppCategory(AppCategory::macOS).rawValue()).isEmpty());
        QVERIFY(state->forgivingVideos().isEmpty());
        // Videos are offered too.
        state->setSearchText(u"video youtube"_qs);
        // With case and accents ignored, "video youtube" occurs in "Une vidéo YouTube sur
        // l'introduction", so "Suite" is the one offered.
        QVERIFY(state->filteredVideos().isEmpty());
        QCOMPARE(state->forgivingVideos().size(), 1);
        QCOMPARE(state->forgivingVideos().first().title(), u"Suite"_qs);

        state->setSearchText(u"photo"_qs);
        QCOMPARE(slugs(state->filteredApps()), QStringList{u"studio"_qs});
        QVERIFY(state->forgivingMatches().isEmpty());
        QVERIFY(state->forgivingMatchesIn(web).isEmpty());
        // Two more ways to have no offer: nothing matches even with accents ignored, and no search
        // at all.
        state->setSearchText(u"zzz"_qs);
        QVERIFY(state->forgivingMatches().isEmpty());
        state->setSearchText(QString());
        QVERIFY(state->forgivingMatches().isEmpty());
    }

    void openingAnAppsPageRecordsTheVisit()
    {
        auto state = loadedState();
        state->setSelectedCategory(AppCategory::web);
        const AppItem radio = bySlug(*state, u"radio"_qs);
        // The count lives in the store that all tests share and may already be above zero, so the
        // test checks the increase.
        const qint64 launches = state->cloudSync()->launchCount(u"radio"_qs);
        state->selectAndOpen(radio);
        QCOMPARE(state->selectedItem()->id(), radio.id());
        // Opening an item leaves the category selected underneath it.
        QCOMPARE(state->selectedCategory(), std::optional<AppCategory>(AppCategory::web));
        QCOMPARE(state->interestTracker()->viewCount(radio.id()), 1);
        QCOMPARE(state->cloudSync()->launchCount(u"radio"_qs), launches + 1);
        QCOMPARE(state->recentItems().first().id(), radio.id());
        // Showing an app's page counts as a launch but hands nothing to the workspace; openApp()
        // is the call that does.
        QVERIFY(m_workspace->openedUrls.isEmpty());

        const VideoItem intro = state->remoteVideos().first();
        state->selectVideo(intro);
        QCOMPARE(state->selectedItem()->id(), intro.id());
        QCOMPARE(state->interestTracker()->viewCount(intro.id()), 1);
        QCOMPARE(state->recentItems().size(), 2);
    }

    // Two runs over one store folder: the first meets a smaller catalogue, the second the full one.
    void newItemsOfTheNextVisit()
    {
        TestHttpServer before;
        before.setResponse(u"/apps/apps.json"_qs,
                           {.body = feed({webApp(u"radio"_qs, u"Votre playlist du matin."_qs)})});
        before.setResponse(u"/apps/apps-installables.json"_qs, {.body = "[]"});
        before.setResponse(u"/games/games.json"_qs, {.body = "[]"});
        before.setResponse(
            u"/videos.json"_qs,
            {.body = feed({video(u"Introduction"_qs, u"Premiers pas"_qs, u"abc123"_qs)})});
        // Declared outside the first run's block so that the folder outlives it: what the first
        // run recorded there is all that the second one knows of it.
        QTemporaryDir cloud;
        {
            TestServices firstRun(AppServices::Parts{.storeDirectory = cloud.path()});
            // On a first visit nothing is new, although nothing has been seen before: there is no
            // earlier record to compare with.
            QVERIFY(loadedFrom(firstRun.services(), before.baseURL())->newIDs().isEmpty());
        }

        TestServices secondRun(AppServices::Parts{.storeDirectory = cloud.path()});
        auto load = [&] { return loadedFrom(secondRun.services(), m_server.baseURL()); };
        auto state = load();
        // Five app records less the known "radio" make four, the repeated slug being listed for
        // both its items. With the new video that gives the five of newItems(), videos last.
        QCOMPARE(slugs(state->newApps()),
                 (QStringList{u"lecteur"_qs, u"studio"_qs, u"local"_qs, u"lecteur"_qs}));
        QCOMPARE(titles(state->newVideos()), QStringList{u"Suite"_qs});
        QCOMPARE(state->newItems().size(), 5);
        QVERIFY(state->newItems().last().isVideo());
        QVERIFY(!state->isNew(u"radio"_qs));
        QVERIFY(!state->isNew(state->remoteVideos().first().idText()));

        // Opened in one window: no longer new in any, its page still says it.
        auto other = load();
        // The spy watches the other window, so its count of two shows that both openings reached
        // it.
        QSignalSpy changed(other.get(), &PortfolioViewModel::newItemsChanged);
        state->selectAndOpen(bySlug(*state, u"studio"_qs));
        state->selectVideo(state->newVideos().first());
        QCOMPARE(changed.count(), 2);
        // Ids are listed without repeats, so the two remaining items called "lecteur" appear here
        // once.
        QCOMPARE(other->newIDs(), (QStringList{u"lecteur"_qs, u"local"_qs}));
        QVERIFY(other->isNewOnPage(u"studio"_qs));
        QVERIFY(!other->isNewOnPage(u"radio"_qs));
        // Opening an item that is not new changes nothing.
        state->selectAndOpen(bySlug(*state, u"radio"_qs));
        QCOMPARE(changed.count(), 2);
        const std::optional<IntegerDictionary> stored =
            secondRun.services().cloudSync().store().dictionary(CloudKey::newItems);
        QVERIFY(stored);
        QCOMPARE(stored->keys(), (QStringList{u"lecteur"_qs, u"local"_qs}));
    }

    // The built-in apps of a failed load are never recorded: were they known, the next real
    // catalogue would be all new.
    void sampleAppsAreNeverRecorded()
    {
        QTemporaryDir cloud;
        {
            TestServices firstRun(AppServices::Parts{.storeDirectory = cloud.path()});
            // Nothing is expected to answer at this local port, so the load ends with an error and
            // the state shows its built-in apps.
            const auto state = loadedFrom(firstRun.services(), u"http://127.0.0.1:9"_qs);
            QVERIFY(state->errorMessage());
            QVERIFY(!state->allApps().isEmpty());
            QVERIFY(state->newIDs().isEmpty());
            QVERIFY(!firstRun.services().cloudSync().store().keys().contains(CloudKey::knownItems));
        }
        TestServices secondRun(AppServices::Parts{.storeDirectory = cloud.path()});
        const auto state = loadedFrom(secondRun.services(), m_server.baseURL());
        QVERIFY(!state->errorMessage());
        // The failed run left no record, so this counts as a first visit and nothing is new. The
        // record made now is the one later visits compare with.
        QVERIFY(state->newIDs().isEmpty());
        QCOMPARE(secondRun.services().cloudSync().store().dictionary(CloudKey::knownItems)->size(),
                 6); // four slugs (lecteur comes twice) and the two videos
    }

    void openingAddresses()
    {
        auto state = loadedState();
        state->openApp(bySlug(*state, u"lecteur"_qs));
        state->openApp(bySlug(*state, u"radio"_qs)); // no address: the file viewer
        state->openApp(bySlug(*state, u"local"_qs)); // a feed may not open local files
        state->openVideo(state->remoteVideos().first());
        // Two of the four calls give an address: "radio" has none and shows a folder instead, and
        // the file address of "local" is turned down before it reaches the workspace. The video's
        // address is built from its id.
        QCOMPARE(m_workspace->openedUrls,
                 (QList<QUrl>{QUrl(u"https://lecteur.example"_qs),
                              QUrl(u"https://www.youtube.com/watch?v=abc123"_qs)}));
        QCOMPARE(m_workspace->shownFolders.size(), 1);
        QVERIFY(state->recentItems().isEmpty()); // opening is not visiting
    }

    // A launch is counted when the address reached the browser (or the file viewer); an address
    // that could not be handed over is told to the window instead.
    void aLaunchCountsOnlyWhatWasHandedOver_data()
    {
        QTest::addColumn<QString>("slug");
        QTest::addColumn<bool>("platformTakes");
        QTest::addColumn<bool>("counted");
        QTest::addColumn<QString>("failure");
        QTest::newRow("web address") << u"lecteur"_qs << true << true << QString();
        QTest::newRow("no browser")
            << u"lecteur"_qs << false << false << u"https://lecteur.example"_qs;
        // The platform would take the address in this row, so what fails is the check on the
        // address itself: no launch is counted and the window is told.
        QTest::newRow("local file") << u"local"_qs << true << false << u"file:///etc/passwd"_qs;
        QTest::newRow("file viewer") << u"radio"_qs << true << true << QString();
        QTest::newRow("no file viewer") << u"radio"_qs << false << false << u"file viewer"_qs;
    }
    void aLaunchCountsOnlyWhatWasHandedOver()
    {
        QFETCH(QString, slug);
        QFETCH(bool, platformTakes);
        QFETCH(bool, counted);
        QFETCH(QString, failure);
        auto state = loadedState();
        QStringList failures;
        // The workspace outlives the test while the lambdas refer to a local list. Passing the
        // state as context ends the connections when it is destroyed, so later rows do not call
        // into a list that is gone.
        connect(m_workspace, &Workspace::openFailed, state.get(),
                [&](const QString& address) { failures.append(address); });
        connect(m_workspace, &Workspace::fileViewerFailed, state.get(),
                [&] { failures.append(u"file viewer"_qs); });
        m_workspace->takesAddresses = platformTakes;
        const qint64 launches = state->cloudSync()->launchCount(slug);
        state->openApp(bySlug(*state, slug));
        // Exactly one of the two outcomes is expected in each row: the count goes up by one, or
        // one failure is reported.
        QCOMPARE(state->cloudSync()->launchCount(slug), launches + (counted ? 1 : 0));
        QCOMPARE(failures, failure.isEmpty() ? QStringList() : QStringList{failure});
    }

    void webSearchAddresses_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("address");
        // Letters outside ASCII are encoded as their UTF-8 bytes, so é becomes %C3%A9, and a space
        // becomes %20.
        QTest::newRow("accents and space")
            << u"café crème"_qs << QByteArray("https://duckduckgo.com/?q=caf%C3%A9%20cr%C3%A8me");
        QTest::newRow("ampersand") << u"a&b"_qs << QByteArray("https://duckduckgo.com/?q=a%26b");
        // A bare plus in a query is commonly read as a space, so "C++" would be searched as "C" if
        // the signs were not encoded.
        QTest::newRow("plus signs") << u"C++"_qs << QByteArray("https://duckduckgo.com/?q=C%2B%2B");
        QTest::newRow("equals and semicolon")
            << u"x=1;y"_qs << QByteArray("https://duckduckgo.com/?q=x%3D1%3By");
        QTest::newRow("unreserved stay")
            << u"a-b._~"_qs << QByteArray("https://duckduckgo.com/?q=a-b._~");
        QTest::newRow("empty: home page") << QString() << QByteArray("https://duckduckgo.com");
    }

    void webSearchAddresses()
    {
        QFETCH(QString, query);
        QFETCH(QByteArray, address);
        PortfolioViewModel state(m_services);
        state.performWebSearch(query);
        QCOMPARE(m_workspace->openedUrls.size(), 1);
        // Compared in encoded form, since a QUrl turned into readable text could show some escapes
        // decoded and hide a difference.
        QCOMPARE(m_workspace->openedUrls.first().toEncoded(), address);
        QCOMPARE(state.searchText(), QString());
    }
};

// Runs with a core application only, so no display is needed. The moc include below is required
// because the class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestPortfolioState)
#include "tst_portfoliostate.moc"
