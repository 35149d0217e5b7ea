#include "compressedbodies.h"
#include "eventloopprobe.h"
#include "faultyhttpserver.h"
#include "isolatedprofile.h"
#include "services/cloudsyncservice.h"
#include "state/portfolioviewmodel.h"
#include "testservices.h"

#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

using namespace std::chrono_literals;
using Answer = FaultyHttpServer::Answer;
using Kind = Answer::Kind;

namespace {

const QString kFaultyFeed = u"/videos.json"_qs;
const QStringList kPaths{u"/apps/apps.json"_qs, u"/apps/apps-installables.json"_qs,
                         u"/videos.json"_qs, u"/games/games.json"_qs};

// Far beyond any turn of a healthy loop, far below what a blocked one takes: only a real
// stall trips it. The strict figures are measured in bench/faults.
constexpr auto kStall = 1500ms;

QByteArray fixture(const QString& path)
{
    QFile file(QStringLiteral(OLVANE_TEST_DATA "/portfolio") + path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(path));
    return file.readAll();
}

struct Options {
    std::chrono::milliseconds transferTimeout{60s};
    std::chrono::milliseconds deadline{120s};
    qint64 maxBodySize = qint64(32) << 20;
};

} // namespace
Q_DECLARE_METATYPE(Options)
Q_DECLARE_METATYPE(QList<FaultyHttpServer::Answer>)

class TestFeedFaults : public QObject
{
    Q_OBJECT

    IsolatedProfile m_profile;
    TestServices m_test{{.storeDirectory = m_profile.cloudDirectory()}};
    QTranslator m_qtFrench;
    std::unique_ptr<FaultyHttpServer> m_server;

    void serveFixtures()
    {
        for (const QString& path : kPaths)
            m_server->setAnswer(path, {.body = fixture(path)});
    }

    std::unique_ptr<PortfolioViewModel> makeState(const Options& options = {})
    {
        auto state = std::make_unique<PortfolioViewModel>(m_test.services());
        state->setPortfolioBaseURL(m_server->baseURL());
        state->setFetchOptions({.transferTimeout = options.transferTimeout,
                                .deadline = options.deadline,
                                .maxBodySize = options.maxBodySize});
        return state;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The application shows Qt's own messages in French; so does this test.
        QVERIFY(
            m_qtFrench.load(u"qtbase_fr"_qs, QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        QCoreApplication::installTranslator(&m_qtFrench);
    }
    void init()
    {
        // Seen when an abandoned reply is made to fail twice.
        QTest::failOnWarning(QRegularExpression(u"Internal problem"_qs));
        m_server = std::make_unique<FaultyHttpServer>();
        serveFixtures();
    }
    void cleanup() { m_server.reset(); }

    void oneBadFeed_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<Options>("options");
        QTest::addColumn<QString>("message"); // empty: the load succeeds

        QTest::newRow("accepts and never answers")
            << Answer{.kind = Kind::silent} << Options{.transferTimeout = 300ms}
            << u"La requête a expiré."_qs;
        // Slow is not silent: each byte arrives well within the timeout.
        QTest::newRow("drips a valid feed")
            << Answer{.kind = Kind::drip, .body = "[ ]", .interval = 100ms}
            << Options{.transferTimeout = 400ms} << QString();
        // Steady is not enough: a feed that never ends is given up at the deadline.
        QTest::newRow("drips for ever")
            << Answer{.kind = Kind::drip, .interval = 100ms}
            << Options{.transferTimeout = 400ms, .deadline = 1s} << u"La requête a expiré."_qs;
        QTest::newRow("resets mid-body")
            << Answer{.kind = Kind::reset, .body = fixture(kFaultyFeed), .interval = 50ms}
            << Options{} << u"La connexion a été coupée avant la fin de la réponse."_qs;
        QTest::newRow("1 GB announced")
            << Answer{.fillerBytes = qint64(1) << 30} << Options{.maxBodySize = qint64(1) << 20}
            << u"Réponse trop volumineuse (plus de 1 Mio)"_qs;
        QTest::newRow("1 GB unannounced")
            << Answer{.fillerBytes = qint64(1) << 30, .announceLength = false}
            << Options{.maxBodySize = qint64(1) << 20}
            << u"Réponse trop volumineuse (plus de 1 Mio)"_qs;
        // Qt inflates gzip itself: the cap holds for what it inflates to, not for the wire.
        QTest::newRow("gzip inflating past the cap")
            << Answer{.body = compressedbodies::gzipOf(qint64(8) << 20),
                      .headers = {{"Content-Encoding", "gzip"}}}
            << Options{.maxBodySize = qint64(1) << 20}
            << u"Réponse trop volumineuse (plus de 1 Mio)"_qs;
        QTest::newRow("gzip inflating past the real cap")
            << Answer{.body = compressedbodies::gzipOf(qint64(64) << 20),
                      .headers = {{"Content-Encoding", "gzip"}}}
            << Options{} << u"Réponse trop volumineuse (plus de 32 Mio)"_qs;
        QTest::newRow("gzipped feed")
            << Answer{.body = compressedbodies::gzipped(fixture(kFaultyFeed)),
                      .headers = {{"Content-Encoding", "gzip"}}}
            << Options{} << QString();
        QTest::newRow("redirects to itself")
            << Answer{.status = 302, .headers = {{"Location", kFaultyFeed.toLatin1()}}} << Options{}
            << u"Trop de redirections."_qs;
        QTest::newRow("HTML page")
            << Answer{.contentType = "text/html; charset=utf-8",
                      .body = "<!DOCTYPE html><html><head><title>Maintenance</title></head></html>"}
            << Options{} << u"JSON invalide à la position 0 : caractère inattendu."_qs;
    }

    // Whatever one feed does, the load ends, says in French what went wrong, keeps the window's
    // loop turning and leaves the favourites alone.
    void oneBadFeed()
    {
        QFETCH(Answer, answer);
        QFETCH(Options, options);
        QFETCH(QString, message);
        m_server->setAnswer(kFaultyFeed, answer);

        auto state = makeState(options);
        state->toggleFavorite(u"atlas"_qs);
        const QSet<QString> favourites = state->favoriteIDs();

        EventLoopProbe probe;
        QSignalSpy finished(state.get(), &PortfolioViewModel::loadFinished);
        state->loadApps();
        QVERIFY(finished.wait(20000));
        QVERIFY(probe.longestGap() < kStall);
        QVERIFY(!state->isLoading());

        if (message.isEmpty()) {
            QVERIFY2(!state->errorMessage(), qPrintable(state->errorMessage().value_or(QString())));
            QCOMPARE(state->remoteWebApps().size(), 2);
        } else {
            QCOMPARE(state->errorMessage().value_or(QString()), message);
            QVERIFY(state->remoteWebApps().isEmpty());
        }
        QCOMPARE(state->favoriteIDs(), favourites);
        QCOMPARE(m_test.services().cloudSync().favoriteIDs(), favourites);
        state->toggleFavorite(u"atlas"_qs); // back as it was for the next row

        if (answer.fillerBytes > 0) {
            // Cut at the cap: the server could only hand over what its socket buffers held.
            QVERIFY2(m_server->bytesSent(kFaultyFeed) < qint64(64) << 20,
                     qPrintable(QString::number(m_server->bytesSent(kFaultyFeed))));
        }
    }

    void supersededLoadsLetGoCleanly_data()
    {
        QTest::addColumn<QList<Answer>>("answers"); // in feed order
        QTest::addColumn<int>("rounds");
        QTest::addColumn<QString>("message");
        QTest::newRow("waiting, reading, failing")
            << QList<Answer>{{.kind = Kind::silent},
                             {.kind = Kind::drip, .interval = 5ms},
                             {.kind = Kind::reset, .body = QByteArray(4096, ' '), .interval = 0ms},
                             {.status = 404}}
            << 40 << u"La requête a expiré."_qs;
        // Each connection fails at about the moment the next load lets go of it.
        const Answer reset{.kind = Kind::reset, .body = QByteArray(64, ' '), .interval = 0ms};
        QTest::newRow("failing as they are let go")
            << QList<Answer>{reset, reset, reset, reset} << 400
            << u"La connexion a été coupée avant la fin de la réponse."_qs;
    }

    // A load that supersedes one still running lets go of replies in every phase. None may report
    // an error twice (the warning fails the test), and every connection let go is closed.
    void supersededLoadsLetGoCleanly()
    {
        QFETCH(QList<Answer>, answers);
        QFETCH(int, rounds);
        QFETCH(QString, message);
        for (qsizetype i = 0; i < kPaths.size(); ++i)
            m_server->setAnswer(kPaths.at(i), answers.at(i));

        auto state = makeState({.transferTimeout = 2s});
        EventLoopProbe probe;
        for (int round = 0; round < rounds; ++round) {
            state->loadApps();
            QTest::qWait(round % 8);
        }
        QSignalSpy finished(state.get(), &PortfolioViewModel::loadFinished);
        state->loadApps();
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(state->errorMessage().value_or(QString()), message);
        QVERIFY(probe.longestGap() < kStall);
        if (answers.first().kind == Kind::silent)
            QTRY_COMPARE_WITH_TIMEOUT(m_server->abandonedCount(kPaths.first()),
                                      m_server->requestCount(kPaths.first()), 10000);
    }
};

QTEST_GUILESS_MAIN(TestFeedFaults)
#include "tst_feedfaults.moc"
