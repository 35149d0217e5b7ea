/*
 * Checks the catalogue kept on disk, first through FeedCache alone and then through
 * PortfolioViewModel against a local HTTP server. The first group writes, damages or blocks the
 * file and asks what can be read back. The second makes a first visit that fills the cache,
 * changes what the server answers, then starts a new view model to see what it shows, requests and
 * keeps. init() gives each test its own server and folder, and cleanup() takes them down in an
 * order that lets background writes end first.
 */
#include "feeds/feedcache.h"
#include "filesizelimit.h"
#include "isolatedprofile.h"
#include "portfoliofixture.h"
#include "smallfilesystem.h"
#include "state/portfolioviewmodel.h"
#include "testhttpserver.h"
#include "testservices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using Response = TestHttpServer::Response;

namespace {

// The position in this list is also the index into CachedCatalogue::feeds, so kPaths[i] and
// feeds[i] have to mean the same feed throughout.
const QStringList& kPaths = PortfolioFixture::feedPaths;
using PortfolioFixture::slugs;

// A short name for the function that returns a feed's text; fixture(kPaths[0]) gives the web apps
// with the slugs atlas and carnet.
constexpr auto fixture = &PortfolioFixture::feed;

// Builds a full catalogue without a server. Its tags run from "v0" to "v3", unlike the server's
// "e0" to "e3", and one feed alone has a modification date, so both a filled and an empty value go
// through the file.
CachedCatalogue sampleCatalogue(const QString& site)
{
    CachedCatalogue catalogue{
        .site = site, .loadedAt = QDateTime::fromMSecsSinceEpoch(1765731720000), .feeds = {}};
    for (int i = 0; i < 4; ++i)
        catalogue.feeds[i] = {.body = fixture(kPaths[i]),
                              .etag = "\"v" + QByteArray::number(i) + '"',
                              .lastModified = i == 2 ? "Sun, 14 Dec 2025 17:02:00 GMT" : ""};
    return catalogue;
}

// Writes raw bytes past FeedCache, which is how the tests plant files that FeedCache itself would
// not produce.
bool rewrite(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

// A file that is missing or cannot be opened reads as empty, the same as an empty file.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The profile lives as long as the test object and keeps the user's own folders out of it. The
// pointers below are filled by init() and emptied by cleanup() around each test and each data row.
class TestFeedCache : public QObject
{
    Q_OBJECT

    IsolatedProfile m_profile;
    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<QTemporaryDir> m_cacheFolder;
    std::unique_ptr<TestServices> m_test;

    // Makes a new object on every call, so what a test reads back has passed through the folder
    // and not through a member of the object that wrote it.
    FeedCache cache() const { return FeedCache(m_cacheFolder->filePath(u"catalogues"_qs)); }

    // Gives each feed a tag of its own, "e0" to "e3", so a tag sent for the wrong feed would be
    // noticed. Calling it again later puts a broken site right.
    void serveFixtures()
    {
        for (int i = 0; i < 4; ++i)
            m_server->setResponse(kPaths[i], {.body = fixture(kPaths[i]),
                                              .etag = "\"e" + QByteArray::number(i) + '"'});
    }

    // A new view model on the same services stands for a new start of the program: it begins with
    // nothing loaded and finds what an earlier one left in the cache folder.
    std::unique_ptr<PortfolioViewModel> makeState(const QString& site)
    {
        auto state = std::make_unique<PortfolioViewModel>(m_test->services());
        state->setPortfolioBaseURL(site);
        return state;
    }

    // A first visit: loads from the network and waits until the catalogue is written.
    void visit(const QString& site)
    {
        auto state = makeState(site);
        // Both spies are set up before the load starts, so neither signal can be missed.
        QSignalSpy kept(state.get(), &PortfolioViewModel::catalogueKept);
        QSignalSpy finished(state.get(), &PortfolioViewModel::loadFinished);
        state->loadApps();
        QVERIFY(finished.wait(10000));
        QVERIFY(!state->errorMessage());
        // The write may end before or after the load is reported. If its signal has already come,
        // waiting for another would run into the timeout, so the count is looked at first.
        QVERIFY(kept.count() == 1 || kept.wait(10000));
        // The signal's argument tells whether the write worked; its arrival alone proves nothing
        // about the file.
        QCOMPARE(kept.first().first().toBool(), true);
    }

    // Waits for the end of a load that is already under way. The spy starts here, so the event
    // loop must not have had a chance to deliver the signal before; in practice, call it right
    // after loadApps() or while the server still holds its answers back.
    static void finish(PortfolioViewModel& state)
    {
        QSignalSpy finished(&state, &PortfolioViewModel::loadFinished);
        QVERIFY(finished.wait(10000));
    }

private Q_SLOTS:
    void init()
    {
        // The folder has to exist before the services are built, because cache() takes its path
        // from it.
        m_server = std::make_unique<TestHttpServer>();
        m_cacheFolder = std::make_unique<QTemporaryDir>();
        m_test = std::make_unique<TestServices>(
            AppServices::Parts{.feedCacheDirectory = cache().directory()});
    }

    void cleanup()
    {
        // The services go before the server they may still be talking to. m_server may already be
        // empty, since some tests drop it to play a dead site; resetting it again does nothing.
        m_test.reset();
        m_server.reset();
        // Let a write still running finish before its folder goes.
        QThreadPool::globalInstance()->waitForDone();
        m_cacheFolder.reset();
    }

    void aCatalogueIsReadBackAsWritten()
    {
        // Tags, dates, bodies and the load time are all compared, so a field left out of the file
        // format fails here.
        const CachedCatalogue written = sampleCatalogue(u"https://example.org"_qs);
        QVERIFY(cache().write(written));
        const std::optional<CachedCatalogue> read = cache().read(written.site);
        QVERIFY(read);
        QCOMPARE(read->site, written.site);
        QCOMPARE(read->loadedAt, written.loadedAt);
        QVERIFY(read->feeds == written.feeds);
        // Keyed by the address: another site has no catalogue yet.
        QVERIFY(!cache().read(u"https://example.org/other"_qs));
    }

    void aDamagedOrForeignFileIsNoCatalogue_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("empty") << u"empty"_qs;
        QTest::newRow("cut in half") << u"half"_qs;
        QTest::newRow("one byte changed") << u"flip"_qs;
        QTest::newRow("not ours") << u"garbage"_qs;
        QTest::newRow("another site's file") << u"foreign"_qs;
        QTest::newRow("a folder") << u"folder"_qs;
    }

    void aDamagedOrForeignFileIsNoCatalogue()
    {
        QFETCH(QString, damage);
        const QString site = u"https://example.org"_qs;
        const QString path = cache().filePath(site);
        // Each row starts from a file that is known to be good, so the damage is the one reason
        // left for read() to refuse it.
        QVERIFY(cache().write(sampleCatalogue(site)));
        QByteArray data = contents(path);
        if (damage == u"empty") {
            data.clear();
        } else if (damage == u"half") {
            // The start of the file is intact, so a check of the first bytes would not be enough
            // to refuse it.
            data.truncate(data.size() / 2);
        } else if (damage == u"flip") {
            // Inside the first feed's text: the document would still decode.
            const qsizetype at = data.indexOf("atlas");
            // Also makes sure the feed's text can be found in the file as it is; with no match,
            // the index would be -1.
            QVERIFY(at > 0);
            // One letter changes and the length does not: atlas becomes Atlas. Sizes and syntax
            // still fit, so it takes a check over the contents to notice.
            data[at] = 'A';
        } else if (damage == u"garbage") {
            data = "{\"apps\": []}";
        } else if (damage == u"foreign") {
            // A sound file, but written for example.net and then placed under example.org's name.
            // The site recorded inside has to be compared with the one asked for.
            QVERIFY(cache().write(sampleCatalogue(u"https://example.net"_qs)));
            data = contents(cache().filePath(u"https://example.net"_qs));
        }
        if (damage == u"folder") {
            // mkpath() cannot make a folder where a file of that name exists, so the file goes
            // first.
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkpath(path));
        } else {
            QVERIFY(rewrite(path, data));
        }

        QVERIFY(!cache().read(site));
        if (damage != u"folder") {
            // The next good load replaces it.
            QVERIFY(cache().write(sampleCatalogue(site)));
            QVERIFY(cache().read(site));
        }
    }

    void aFolderThatCannotBeMadeIsAFailedWrite()
    {
        // A folder cannot be made below a regular file, whoever runs the test. Taking away write
        // permission would not stop the root user.
        const QString blocker = m_cacheFolder->filePath(u"file"_qs);
        QVERIFY(rewrite(blocker, "x"));
        const FeedCache unwritable(blocker + u"/catalogues"_qs);
        QVERIFY(!unwritable.write(sampleCatalogue(u"https://example.org"_qs)));
        QVERIFY(!unwritable.read(u"https://example.org"_qs));
    }

    void aWriteCutShortKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("nearly full file system") << u"full"_qs;
        QTest::newRow("file size limit") << u"file size limit"_qs;
    }

    // A full disk cuts a large write short without an error: the old file stays whole, and the
    // next write once there is room replaces it.
    void aWriteCutShortKeepsTheOldFile()
    {
        QFETCH(QString, fault);
        const QString site = u"https://example.org"_qs;
        // Stays empty in the row for the file size limit, which needs no file system of its own.
        std::unique_ptr<SmallFileSystem> fileSystem;
        if (fault == u"full") {
            // The file system is mounted over this folder, so the folder has to be there first.
            QVERIFY(QDir().mkpath(cache().directory()));
            fileSystem = std::make_unique<SmallFileSystem>(cache().directory(), 512 * 1024);
            // Mounting may not be possible where the tests run. The row is then skipped with the
            // reason, not failed.
            if (!fileSystem->isMounted())
                QSKIP(qPrintable(fileSystem->why()));
        }
        // Comes after the mount and before the space is used up, so the old file lies in the same
        // place as the new one will.
        QVERIFY(cache().write(sampleCatalogue(site)));
        const QByteArray old = contents(cache().filePath(site));
        CachedCatalogue larger = sampleCatalogue(site);
        // Spaces in front of JSON change nothing in its meaning, so the feed stays valid while the
        // file grows by 96 KiB. That is more than either fault leaves room for.
        larger.feeds[0].body = QByteArray(96 * 1024, ' ') + larger.feeds[0].body;

        const QString filler = cache().directory() + u"/filler"_qs;
        std::unique_ptr<FileSizeLimit> limit;
        if (fault == u"full") {
            // Full, then room for a part of the new file only.
            QFile file(filler);
            // Without a buffer, write() reports a short count at once; buffered data would seem
            // written until a later flush.
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(4096, 'x');
            // Ends at the first block that does not fit completely, whether write() returns a
            // smaller count or an error.
            while (file.write(block) == block.size()) {
            }
            // Gives back 48 KiB, twelve of the 4096-byte blocks. The new file needs at least 96
            // KiB, so its write starts well and then runs out of space.
            QVERIFY(file.resize(file.size() - 48 * 1024));
        } else {
            // The limit is 16 KiB above the size of the old file, while the new one is 96 KiB
            // larger. It is set after the old file is written and stays in force until limit is
            // reset.
            limit = std::make_unique<FileSizeLimit>(rlim_t(old.size() + 16 * 1024));
        }
        QVERIFY(!cache().write(larger));
        QCOMPARE(contents(cache().filePath(site)), old);
        QVERIFY(cache().read(site));
        // With the full file system the folder holds the catalogue and the filler, otherwise the
        // catalogue alone. Hidden files are counted too, since temporary files often start with a
        // dot.
        QCOMPARE(QDir(cache().directory()).entryList(QDir::Files | QDir::Hidden).size(),
                 fault == u"full" ? 2 : 1); // no leftover beside it

        if (fault == u"full")
            QVERIFY(QFile::remove(filler));
        // Does nothing in the row for the full file system, where no limit was set.
        limit.reset();
        // The same catalogue that failed above now goes through, so the failure left nothing
        // behind that blocks a later write.
        QVERIFY(cache().write(larger));
        const std::optional<CachedCatalogue> read = cache().read(site);
        QVERIFY(read);
        QCOMPARE(read->feeds[0].body, larger.feeds[0].body);
    }

    void aLinkNamedLikeTheFileIsReplacedNotFollowed_data()
    {
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("link to a file") << true;
        QTest::newRow("dangling link") << false;
    }

    // Whatever a link under the file's name points at is left alone: the file itself is written.
    void aLinkNamedLikeTheFileIsReplacedNotFollowed()
    {
        QFETCH(bool, targetExists);
        const QString site = u"https://example.org"_qs;
        const QString target = m_cacheFolder->filePath(u"notes.txt"_qs);
        if (targetExists)
            QVERIFY(rewrite(target, "précieux"));
        QVERIFY(QDir().mkpath(cache().directory()));
        // The link takes the exact name the cache will write to. A link to a target that does not
        // exist can be made as well, which the second row uses.
        QVERIFY(QFile::link(target, cache().filePath(site)));

        QVERIFY(cache().write(sampleCatalogue(site)));
        // In the dangling row this must stay false: opening the link for writing would have
        // created the target.
        QCOMPARE(QFileInfo::exists(target), targetExists);
        if (targetExists)
            QCOMPARE(contents(target), "précieux");
        const QFileInfo written(cache().filePath(site));
        // isFile() follows links and would accept a link to a file, so the link itself has to be
        // ruled out first.
        QVERIFY(!written.isSymLink());
        QVERIFY(written.isFile());
        QVERIFY(cache().read(site));
    }

    // A returning visitor sees the kept catalogue before the network answers; unchanged feeds
    // then cost a 304 each and change nothing on screen.
    void aWarmStartShowsTheKeptCatalogueThenConfirmsIt()
    {
        serveFixtures();
        visit(m_server->baseURL());
        // The starting point for the second visit: one plain request, and the server has not sent
        // a 304 yet.
        QCOMPARE(m_server->requestCount(kPaths[0]), 1);

        for (const QString& path : kPaths) {
            // The half second holds the answers back long enough to look at the screen state that
            // comes from the cache. The tags are the same as before, so the kept ones still match.
            Response slow{.body = fixture(path), .delay = std::chrono::milliseconds(500)};
            slow.etag = "\"e" + QByteArray::number(kPaths.indexOf(path)) + '"';
            m_server->setResponse(path, slow);
        }
        auto state = makeState(m_server->baseURL());
        QSignalSpy web(state.get(), &PortfolioViewModel::remoteWebAppsChanged);
        QSignalSpy restoring(state.get(), &PortfolioViewModel::isRestoringChanged);
        state->loadApps();
        // Already true when loadApps() returns, before the event loop has run: the file is read in
        // the background and the view can show that it is waiting.
        QVERIFY(state->isRestoring());
        QVERIFY(restoring.wait(5000));
        // Shown from the cache while the requests are still out.
        QVERIFY(!state->isRestoring());
        // Loading means there is nothing to show yet, refreshing means a catalogue is on screen
        // while the site is asked again. With a kept catalogue it is the second.
        QVERIFY(!state->isLoading());
        QVERIFY(state->isRefreshing());
        QCOMPARE(slugs(state->remoteWebApps()), (QStringList{u"atlas"_qs, u"carnet"_qs}));
        QCOMPARE(state->remoteVideos().size(), 1);
        QCOMPARE(web.count(), 1);
        QVERIFY(state->catalogueDate().isValid());
        QVERIFY(!state->catalogueDateText().isEmpty());

        finish(*state);
        // For i = 2 the request must carry "e2", the tag kept for that very feed, and be answered
        // with a 304. A mix-up of two feeds would fail on the tag.
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(m_server->notModifiedCount(kPaths[i]), 1);
            QCOMPARE(m_server->lastRequestHeader(kPaths[i], "If-None-Match"),
                     "\"e" + QByteArray::number(i) + '"');
        }
        QVERIFY(!state->errorMessage());
        QVERIFY(!state->isRefreshing() && !state->isCatalogueStale());
        QCOMPARE(web.count(), 1); // the same catalogue: nothing announced again
    }

    void aKeptValidatorThatIsNoHeaderValueIsNeverSent_data()
    {
        QTest::addColumn<QByteArray>("etag");
        QTest::addColumn<QByteArray>("lastModified");
        // A lone carriage return, without the line feed that normally follows it, has to be
        // refused as well.
        QTest::newRow("a bare carriage return")
            << QByteArray("\"abc\"\rX-Injected: yes") << QByteArray();
        QTest::newRow("a line feed") << QByteArray("\"abc\"\nX-Injected: yes") << QByteArray();
        // The length is given because a plain C string would end at the NUL byte. Two quotes,
        // three letters and the NUL make 6.
        QTest::newRow("a NUL byte") << QByteArray("\"ab\0c\"", 6) << QByteArray();
        QTest::newRow("a date with a carriage return")
            << QByteArray() << QByteArray("Sun, 14 Dec 2025 17:02:00 GMT\rX-Injected: yes");
    }

    // A kept file holding a validator that could end the header line (written by anyone) sends
    // no validator for that feed: a plain request, and the others still conditional.
    void aKeptValidatorThatIsNoHeaderValueIsNeverSent()
    {
        QFETCH(QByteArray, etag);
        QFETCH(QByteArray, lastModified);
        serveFixtures();
        const QString site = m_server->baseURL();
        CachedCatalogue kept = sampleCatalogue(site);
        // Replaces the sample's tags with those the server knows and clears its dates, so the
        // other three feeds can get a 304 by their tag alone.
        for (int i = 0; i < 4; ++i)
            kept.feeds[i] = {.body = fixture(kPaths[i]),
                             .etag = "\"e" + QByteArray::number(i) + '"',
                             .lastModified = {}};
        kept.feeds[0].etag = etag;
        kept.feeds[0].lastModified = lastModified;
        QVERIFY(cache().write(kept));

        auto state = makeState(site);
        state->loadApps();
        finish(*state);
        QVERIFY(!state->errorMessage());
        // The feed is still fetched once, in full: a validator that cannot be used costs the 304,
        // not the load.
        QCOMPARE(m_server->requestCount(kPaths[0]), 1);
        QVERIFY(m_server->lastRequestHeader(kPaths[0], "If-None-Match").isEmpty());
        QVERIFY(m_server->lastRequestHeader(kPaths[0], "If-Modified-Since").isEmpty());
        QVERIFY(m_server->lastRequestHeader(kPaths[0], "X-Injected").isEmpty());
        QCOMPARE(m_server->notModifiedCount(kPaths[0]), 0);
        // One bad validator must not cost the other feeds theirs, so the second feed is still
        // answered with a 304.
        QCOMPARE(m_server->lastRequestHeader(kPaths[1], "If-None-Match"), "\"e1\"");
        QCOMPARE(m_server->notModifiedCount(kPaths[1]), 1);
    }

    void aChangedFeedReplacesTheKeptOne()
    {
        serveFixtures();
        visit(m_server->baseURL());
        // Changes one slug and the tag, so the kept "e0" no longer matches and the server sends
        // the whole feed.
        const QByteArray changed = fixture(kPaths[0]).replace("\"carnet\"", "\"carnet-2\"");
        m_server->setResponse(kPaths[0], {.body = changed, .etag = "\"changed\""});

        auto state = makeState(m_server->baseURL());
        QSignalSpy kept(state.get(), &PortfolioViewModel::catalogueKept);
        state->loadApps();
        finish(*state);
        QCOMPARE(slugs(state->remoteWebApps()), (QStringList{u"atlas"_qs, u"carnet-2"_qs}));
        QCOMPARE(m_server->notModifiedCount(kPaths[0]), 0);
        // The feeds are treated one by one: the changed one arrives in full and its neighbour is
        // confirmed from the cache, within the same load.
        QCOMPARE(m_server->notModifiedCount(kPaths[1]), 1);
        QVERIFY(kept.count() == 1 || kept.wait(5000));
        const std::optional<CachedCatalogue> read = cache().read(m_server->baseURL());
        QVERIFY(read);
        // The new text and its new tag have to be stored as a pair. With the old tag beside the
        // new text, the next start would fetch the feed again for nothing.
        QCOMPARE(read->feeds[0].body, changed);
        QCOMPARE(read->feeds[0].etag, "\"changed\"");
    }

    // When the site fails, the kept catalogue stays, said to be of its date, never the sample.
    void aFailedLoadKeepsTheKeptCatalogue_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("offline");
        QTest::newRow("server gone") << u"gone"_qs << true;
        QTest::newRow("damaged body") << u"damaged"_qs << false;
        QTest::newRow("server error") << u"500"_qs << false;
    }

    void aFailedLoadKeepsTheKeptCatalogue()
    {
        QFETCH(QString, failure);
        QFETCH(bool, offline);
        serveFixtures();
        const QString site = m_server->baseURL();
        visit(site);
        // The raw bytes are kept for comparison, so even a rewrite with the same catalogue and a
        // new date would be noticed.
        const QByteArray keptFile = contents(cache().filePath(site));
        const CachedCatalogue before = *cache().read(site);

        // Three ways to fail: no connection, an answer cut off in mid-JSON, and a server error.
        // The damaged body has a new tag, so it is really sent and not replaced by a 304. One bad
        // feed of the four is enough to fail the load.
        if (failure == u"gone")
            m_server.reset();
        else if (failure == u"damaged")
            m_server->setResponse(kPaths[1], {.body = "[{\"title\": ", .etag = "\"new\""});
        else
            m_server->setResponse(kPaths[3], {.status = 500, .body = "oops"});

        auto state = makeState(site);
        state->loadApps();
        finish(*state);
        QVERIFY(state->errorMessage());
        QVERIFY(state->isCatalogueStale());
        // Offline means the site could not be reached. A site that answers, even with rubbish or a
        // 500, is not offline.
        QCOMPARE(state->isOffline(), offline);
        QVERIFY(!state->isLoading() && !state->isRefreshing());
        QCOMPARE(slugs(state->remoteWebApps()), (QStringList{u"atlas"_qs, u"carnet"_qs}));
        QCOMPARE(state->remoteGames().size(), 2);
        // The date shown stays that of the last good load, not that of the failed attempt.
        QCOMPARE(state->catalogueDate(), before.loadedAt);
        // What failed is never kept.
        QCOMPARE(contents(cache().filePath(site)), keptFile);

        if (!m_server)
            return;
        // "Réessayer" once the site is well again: the catalogue stays on screen meanwhile.
        serveFixtures();
        state->loadApps();
        // Pressing retry does not yet make the catalogue fresh: it stays marked as stale until the
        // load has succeeded.
        QVERIFY(state->isRefreshing() && !state->isLoading() && state->isCatalogueStale());
        finish(*state);
        QVERIFY(!state->isCatalogueStale() && !state->errorMessage());
        QVERIFY(state->catalogueDate() > before.loadedAt);
    }

    void withoutAKeptCatalogueAFailureShowsTheBuiltInApps_data()
    {
        QTest::addColumn<QString>("cacheFile");
        QTest::newRow("nothing kept") << u"none"_qs;
        QTest::newRow("damaged file") << u"damaged"_qs;
        QTest::newRow("kept feed no longer decodes") << u"undecodable"_qs;
    }

    void withoutAKeptCatalogueAFailureShowsTheBuiltInApps()
    {
        QFETCH(QString, cacheFile);
        // Taken while the server still runs, since it is dropped below and the address is needed
        // afterwards.
        const QString site = m_server->baseURL();
        if (cacheFile == u"damaged") {
            QVERIFY(cache().write(sampleCatalogue(site)));
            QVERIFY(rewrite(cache().filePath(site), "damaged"));
        } else if (cacheFile == u"undecodable") {
            CachedCatalogue catalogue = sampleCatalogue(site);
            // The file itself is sound and passes every check of FeedCache, but this feed's text
            // is an object that does not decode as its list. The catalogue is then dropped as a
            // whole, the three good feeds included.
            catalogue.feeds[2].body = "{}";
            QVERIFY(cache().write(catalogue));
        }
        m_server.reset();

        auto state = makeState(site);
        QSignalSpy loading(state.get(), &PortfolioViewModel::isLoadingChanged);
        state->loadApps();
        finish(*state);
        // A flag that fell while the cache was tried and rose again for the network would change
        // more than once, and the view would flicker.
        QCOMPARE(loading.count(), 1); // loading all along, as on a first start
        QVERIFY(state->errorMessage());
        QVERIFY(!state->isCatalogueStale());
        QStringList sample;
        // Worked out from the list itself, so it follows a change to the sample. As none of the
        // nine sample apps is a web app, this comes to an empty list: atlas and carnet from the
        // rejected file must not appear.
        for (const AppItem& app : AppItem::sampleApps()) {
            if (app.category() == AppCategory::web)
                sample << app.slug();
        }
        QCOMPARE(slugs(state->remoteWebApps()), sample);
        // The built-in apps were not loaded from the site at any time, so there is no date to show
        // for them.
        QVERIFY(!state->catalogueDate().isValid());
    }

    void aDamagedKeptFileIsReplacedByTheNextGoodLoad()
    {
        serveFixtures();
        const QString site = m_server->baseURL();
        // Nothing has been written in this test yet, so the folder has to be made by hand before
        // the damaged file can be planted.
        QVERIFY(QDir().mkpath(cache().directory()));
        QVERIFY(rewrite(cache().filePath(site), "damaged"));
        visit(site);
        const std::optional<CachedCatalogue> read = cache().read(site);
        QVERIFY(read);
        // "e0" is the server's tag, which shows that the file now comes from this load.
        QCOMPARE(read->feeds[0].etag, "\"e0\"");
    }

    void withoutACacheEveryLoadGoesToTheNetwork()
    {
        serveFixtures();
        // Built without a cache folder, unlike m_test, so its view models have nowhere to keep a
        // catalogue.
        TestServices plain;
        // The second round matters most: if the first had left anything behind, it would show as a
        // restore, a validator in the request or a 304.
        for (int round = 0; round < 2; ++round) {
            PortfolioViewModel state(plain.services());
            state.setPortfolioBaseURL(m_server->baseURL());
            QSignalSpy finished(&state, &PortfolioViewModel::loadFinished);
            state.loadApps();
            QVERIFY(state.isLoading() && !state.isRestoring());
            QVERIFY(finished.wait(10000));
        }
        QCOMPARE(m_server->requestCount(kPaths[0]), 2);
        QCOMPARE(m_server->notModifiedCount(kPaths[0]), 0);
        QVERIFY(m_server->lastRequestHeader(kPaths[0], "If-None-Match").isEmpty());
        // Also true when the folder was not made at all.
        QVERIFY(QDir(cache().directory()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFeedCache)
#include "tst_feedcache.moc"
