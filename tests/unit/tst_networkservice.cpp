/*
 * Runs real downloads against small local HTTP servers and checks what a fetch job reports at the
 * end: decoded records, or one error whose kind tells a refused status, a transport failure, a
 * decoding failure and an oversized body apart. Each test sets a canned answer, starts a fetch,
 * and lets await() spin the event loop until the job has finished. Only then are error(),
 * records() and feed() read. Tests with a _data() twin run once for each row of its table.
 */
#include "faultyhttpserver.h"
#include "feeds/networkservice.h"
#include "testhttpserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using Mode = TestHttpServer::Response::Mode;

namespace {

// One complete record, so a fetch that accepts this body must yield exactly one video whose
// videoId is "abc". Tests that expect a failure can send it too, which rules out the body as the
// cause.
const QByteArray kVideos =
    R"([{"id":"v1","title":"Intro","description":"d","videoId":"abc","type":"youtube","duration":"1:00"}])";

// Waits for the job to finish exactly once and hands it back.
template <typename Job>
Job* await(Job* job, std::chrono::milliseconds timeout = 10s)
{
    // The spy is connected before isFinished() is read, so a signal cannot slip between the two. A
    // job that had already finished leaves the count at 0, which is why the last check accepts 0
    // as well as 1.
    QSignalSpy finished(job, &FetchJob::finished);
    // QVERIFY returns without a value when it fails, which a function returning Job* cannot do,
    // hence the void lambdas. A failure leaves only the lambda: it is recorded, and await() still
    // hands the job back.
    if (!job->isFinished())
        [&] { QVERIFY(finished.wait(int(timeout.count()))); }();
    QTest::qWait(20); // a second emission would show up here
    [&] { QVERIFY(finished.count() <= 1); }();
    return job;
}

} // namespace

// The access manager lives as long as the test object and serves every test, while the server is
// replaced around each test function and each data row. Responses and request counts therefore
// start afresh for each row.
class TestNetworkService : public QObject
{
    Q_OBJECT

    QNetworkAccessManager m_network;
    std::unique_ptr<TestHttpServer> m_server;

    FeedFetch<RemoteVideo>* fetch(const QString& address, FetchOptions options = {})
    {
        return NetworkService::fetch<RemoteVideo>(m_network, address, this, options);
    }

private Q_SLOTS:
    void init() { m_server = std::make_unique<TestHttpServer>(); }
    void cleanup() { m_server.reset(); }

    void status_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error"); // empty: success
        // 299 and 300 sit on either side of the boundary: the last 2xx code is still a success,
        // and the first code above it is already an error.
        QTest::newRow("200") << 200 << QString();
        QTest::newRow("299") << 299 << QString();
        QTest::newRow("300") << 300 << u"Erreur HTTP 300"_qs;
        QTest::newRow("404") << 404 << u"Erreur HTTP 404"_qs;
        QTest::newRow("503") << 503 << u"Erreur HTTP 503"_qs;
    }

    void status()
    {
        QFETCH(int, status);
        QFETCH(QString, error);
        // The body is valid whatever the status, so a 404 that still produced a record would show
        // up in the isEmpty() check below.
        m_server->setResponse(u"/videos.json"_qs, {.status = status, .body = kVideos});
        auto* job = await(fetch(m_server->url(u"/videos.json"_qs)));
        if (error.isEmpty()) {
            QVERIFY(!job->error());
            QCOMPARE(job->records().size(), 1);
            QCOMPARE(job->records().first().videoId, u"abc"_qs);
        } else {
            QVERIFY(job->error());
            QVERIFY(job->error()->networkError());
            QCOMPARE(job->error()->description(), error);
            QVERIFY(job->records().isEmpty());
        }
    }

    // The rows fail at successive stages: nothing to parse, text that is not JSON, then valid JSON
    // whose record has an id but lacks the other keys.
    void bodyProblemsAreTheDecodersOwn_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        QTest::newRow("empty body") << QByteArray() << int(DecodeError::Kind::emptyDocument);
        QTest::newRow("html") << QByteArray("<html></html>")
                              << int(DecodeError::Kind::malformedJson);
        QTest::newRow("missing key")
            << QByteArray(R"([{"id":"v1"}])") << int(DecodeError::Kind::missingKey);
    }

    void bodyProblemsAreTheDecodersOwn()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        m_server->setResponse(u"/videos.json"_qs, {.body = body});
        auto* job = await(fetch(m_server->url(u"/videos.json"_qs)));
        QVERIFY(job->error());
        QVERIFY(job->error()->decodeError());
        QCOMPARE(int(job->error()->decodeError()->kind), kind);
        // The general "nothing received" text belongs to addresses such as file: and data:, tested
        // below. An empty HTTP body must keep the decoder's own message.
        QVERIFY(job->error()->description() != u"Aucune donnée reçue");
    }

    // Two groups with different messages: text that gives no absolute address with a host is an
    // invalid URL, while well-formed file: and data: addresses are reported as having brought no
    // data.
    void addressesRefusedBeforeAnyRequest_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << QString() << u"URL invalide"_qs;
        QTest::newRow("words") << u"pas une adresse"_qs << u"URL invalide"_qs;
        QTest::newRow("no host") << u"http://"_qs << u"URL invalide"_qs;
        QTest::newRow("relative") << u"/videos.json"_qs << u"URL invalide"_qs;
        QTest::newRow("local file") << u"file:///etc/hostname"_qs << u"Aucune donnée reçue"_qs;
        QTest::newRow("data") << u"data:application/json,[]"_qs << u"Aucune donnée reçue"_qs;
    }

    void addressesRefusedBeforeAnyRequest()
    {
        QFETCH(QString, address);
        QFETCH(QString, error);
        auto* job = fetch(address);
        // The refusal is known at once but must be delivered later through the event loop. If the
        // job finished inside fetch(), a caller connecting to finished() afterwards would miss the
        // signal.
        QVERIFY(!job->isFinished()); // never finishes inside the call that made it
        await(job);
        QVERIFY(job->error());
        QCOMPARE(job->error()->description(), error);
    }

    void serverThatNeverAnswersTimesOut()
    {
        m_server->setResponse(u"/videos.json"_qs, {.mode = Mode::hang});
        // 300 ms is far below the 10 s that await() allows, so the job has to end through its own
        // timeout and not through the test giving up.
        auto* job = await(fetch(m_server->url(u"/videos.json"_qs), {.transferTimeout = 300ms}));
        QVERIFY(job->error());
        QVERIFY(job->error()->transportError());
        QCOMPARE(job->error()->transportError()->code, QNetworkReply::TimeoutError);
        // A timeout and a cancel both end a transfer early, yet callers must be able to tell them
        // apart, so only cancel() may count as a cancellation.
        QVERIFY(!job->error()->isCancellation());
        QVERIFY(!job->error()->description().isEmpty());
    }

    void refusedConnectionIsTheTransportsError()
    {
        // The address has to be read while the server exists, since the port comes from it.
        const QString address = m_server->url(u"/videos.json"_qs);
        m_server.reset(); // nobody listens on that port any more
        auto* job = await(fetch(address));
        QVERIFY(job->error());
        QCOMPARE(job->error()->transportError()->code, QNetworkReply::ConnectionRefusedError);
        QCOMPARE(job->error()->description(), job->error()->transportError()->message);
    }

    void cancelStopsTheDownload()
    {
        m_server->setResponse(u"/videos.json"_qs, {.mode = Mode::drip});
        auto* job = fetch(m_server->url(u"/videos.json"_qs));
        // Waits until the request has reached the server, so that cancel() meets a transfer under
        // way and not one still queued.
        QTRY_VERIFY(m_server->requestCount(u"/videos.json"_qs) == 1);
        QSignalSpy finished(job, &FetchJob::finished);
        job->cancel();
        // No event loop runs between cancel() and this check, so finished() must be emitted from
        // inside cancel() itself. The server only notices the dropped connection later, hence the
        // QTRY below.
        QCOMPARE(finished.count(), 1);
        QVERIFY(job->error() && job->error()->isCancellation());
        QTRY_COMPARE(m_server->disconnectCount(u"/videos.json"_qs), 1);
        job->cancel(); // a second cancel is harmless
        QCOMPARE(finished.count(), 1);
    }

    void deletingAJobInFlightIsSafe()
    {
        m_server->setResponse(u"/videos.json"_qs, {.mode = Mode::drip});
        auto* job = fetch(m_server->url(u"/videos.json"_qs));
        QTRY_VERIFY(m_server->requestCount(u"/videos.json"_qs) == 1);
        // A plain delete, without cancel() first: destroying the job must also end its transfer,
        // which the server sees as one disconnect.
        delete job;
        QTRY_COMPARE(m_server->disconnectCount(u"/videos.json"_qs), 1);
    }

    void oversizedBodiesAreRefused_data()
    {
        QTest::addColumn<TestHttpServer::Response>("response");
        QTest::addColumn<qint64>("limit");
        // The body is short but 64 MiB are announced against a limit of 1 MiB, so the refusal has
        // to come from the announced length.
        QTest::newRow("announced length")
            << TestHttpServer::Response{.body = kVideos, .declaredLength = qint64(64) << 20}
            << qint64(1 << 20);
        // With no length to go by, the limit can only be noticed while bytes arrive: 3 MiB are
        // streamed against 1 MiB.
        QTest::newRow("streamed without length")
            << TestHttpServer::Response{.mode = Mode::stream, .streamBytes = qint64(3) << 20}
            << qint64(1 << 20);
        // One byte over the default: 32 << 20 is 33554432, and 33554433 bytes are sent. The 0 in
        // the limit column means that maxBodySize is left untouched.
        QTest::newRow("default limit is 32 MiB")
            << TestHttpServer::Response{.mode = Mode::stream, .streamBytes = (qint64(32) << 20) + 1}
            << qint64(0);
    }

    void oversizedBodiesAreRefused()
    {
        QFETCH(TestHttpServer::Response, response);
        QFETCH(qint64, limit);
        m_server->setResponse(u"/videos.json"_qs, response);
        FetchOptions options;
        if (limit > 0)
            options.maxBodySize = limit;
        auto* job = await(fetch(m_server->url(u"/videos.json"_qs), options));
        QVERIFY(job->error());
        QVERIFY2(std::holds_alternative<BodyTooLargeError>(job->error()->cause()),
                 qPrintable(job->error()->description()));
        QVERIFY2(job->error()->description().contains(u"trop volumineuse"),
                 qPrintable(job->error()->description()));
    }

    void bodyAtTheLimitIsAccepted()
    {
        // Spaces around a valid document: exactly the limit, still decoded.
        QByteArray body = kVideos;
        // kVideos is 98 bytes long, so 3998 spaces bring it to 4096. JSON allows whitespace after
        // the closing bracket, and the limit is inclusive: 4096 bytes pass a limit of 4096.
        body.append(QByteArray(4096 - body.size(), ' '));
        m_server->setResponse(u"/videos.json"_qs, {.body = body});
        auto* job = await(fetch(m_server->url(u"/videos.json"_qs), {.maxBodySize = 4096}));
        if (job->error())
            QFAIL(qPrintable(job->error()->description()));
        QCOMPARE(job->records().size(), 1);
    }

    void cutOffBodyIsATransportError()
    {
        // The part that arrives could also fail to decode. The transport error must win, so that a
        // broken connection is not reported as a bad document.
        m_server->setResponse(u"/videos.json"_qs, {.body = kVideos, .mode = Mode::cutOff});
        auto* job = await(fetch(m_server->url(u"/videos.json"_qs)));
        QVERIFY(job->error());
        QVERIFY2(job->error()->transportError(), qPrintable(job->error()->description()));
    }

    void validatorsAreKeptOnlyAsHeaderValues_data()
    {
        QTest::addColumn<QByteArray>("etag");
        QTest::addColumn<QByteArray>("lastModified");
        QTest::addColumn<bool>("kept");
        QTest::newRow("strong and a date")
            << QByteArray("\"v1\"") << QByteArray("Sun, 14 Dec 2025 17:02:00 GMT") << true;
        // The two bytes above ASCII are one UTF-8 letter. They and the space must come back byte
        // for byte.
        QTest::newRow("weak, with a space and bytes above ASCII")
            << QByteArray("W/\"v 1 \xc3\xa9\"") << QByteArray() << true;
        QTest::newRow("a bare carriage return")
            << QByteArray("\"abc\"\rX-Injected: yes") << QByteArray() << false;
        // The explicit length of 6 is needed: without it QByteArray would stop at the NUL and hold
        // only the first three bytes.
        QTest::newRow("a NUL byte") << QByteArray("\"ab\0c\"", 6) << QByteArray() << false;
        QTest::newRow("a DEL byte") << QByteArray("\"ab\x7f\"") << QByteArray() << false;
        QTest::newRow("a date with a carriage return")
            << QByteArray() << QByteArray("Sun, 14 Dec 2025\r17:02:00 GMT") << false;
    }

    // What a server sends as a validator is kept for the next request only when it could go
    // out as a header value again.
    void validatorsAreKeptOnlyAsHeaderValues()
    {
        QFETCH(QByteArray, etag);
        QFETCH(QByteArray, lastModified);
        QFETCH(bool, kept);
        FaultyHttpServer server;
        FaultyHttpServer::Answer answer{.body = kVideos};
        // An empty column means that the header is not sent at all, so the matching feed field is
        // expected to be empty whatever "kept" says.
        if (!etag.isEmpty())
            answer.headers.append({"ETag", etag});
        if (!lastModified.isEmpty())
            answer.headers.append({"Last-Modified", lastModified});
        server.setAnswer(u"/videos.json"_qs, answer);
        auto* job = await(fetch(server.url(u"/videos.json"_qs)));
        if (job->error())
            QFAIL(qPrintable(job->error()->description()));
        // A validator that is dropped does not fail the fetch: the record is still delivered and
        // only the stored value stays empty.
        QCOMPARE(job->records().size(), 1);
        QCOMPARE(job->feed().etag, kept ? etag : QByteArray());
        QCOMPARE(job->feed().lastModified, kept ? lastModified : QByteArray());
    }

    void largeBodiesDecodeOffTheMainThread()
    {
        QJsonArray videos;
        for (int i = 0; i < 2000; ++i) {
            videos.append(QJsonObject{{u"id"_qs, u"v%1"_qs.arg(i)},
                                      {u"title"_qs, u"Vidéo"_qs},
                                      {u"description"_qs, u"d"_qs},
                                      {u"videoId"_qs, u"x"_qs},
                                      {u"type"_qs, u"youtube"_qs},
                                      {u"duration"_qs, u"1:00"_qs}});
        }
        const QByteArray body = QJsonDocument(videos).toJson(QJsonDocument::Compact);
        m_server->setResponse(u"/videos.json"_qs, {.body = body});
        // 2000 records of more than 80 bytes each make a body far above the 1024-byte threshold,
        // so the off-thread path is chosen. The last id, v1999, shows that the order survives it.
        auto* job =
            await(fetch(m_server->url(u"/videos.json"_qs), {.offThreadDecodeThreshold = 1024}));
        QVERIFY(!job->error());
        QCOMPARE(job->records().size(), 2000);
        QCOMPARE(job->records().last().id, u"v1999"_qs);
    }
};

// Supplies main() with a QCoreApplication, enough for the event loop that networking and signal
// spies need. The .moc include must follow because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(TestNetworkService)
#include "tst_networkservice.moc"
