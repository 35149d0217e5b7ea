/*
 * Starts a real DemoServer on a temporary folder and checks the raw bytes it answers over
 * loopback: status lines, paths that must not leave the folder, the address put into feeds, ETags
 * and the choice of port. initTestCase builds the folder and starts one server that the later
 * tests share, so a test that stops it must start it again. Requests go through exchange, which
 * opens a new connection for each.
 */
#include "app/demoserver.h"

#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

// The server behind --demo and the view fixtures: files of its folder and nothing else.
class TestDemoServer : public QObject
{
    Q_OBJECT

    QTemporaryDir m_outside;
    // Declared after the folder and so destroyed before it: the server is gone when its files are
    // removed.
    DemoServer m_server;

    // QVERIFY returns from the function it stands in, which works here because this one is void.
    // exchange returns a value and reports a failed connection as text that no status check
    // accepts.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Sends the bytes on a connection of its own and returns all that comes back.
    QByteArray exchange(const QByteArray& request) const
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, QUrl(m_server.baseURL()).port());
        if (!socket.waitForConnected(5000))
            return "no connection";
        socket.write(request);
        QByteArray answer;
        // Reads until the server closes the connection or sends nothing for 5 seconds; the last
        // readAll takes what arrived with the close. These waits do not run this thread's event
        // loop, so the answers have to come from outside it.
        while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000))
            answer += socket.readAll();
        return answer + socket.readAll();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A secret beside the served folder, and a link inside it that points out.
        QVERIFY(QDir(m_outside.path()).mkpath(u"site/apps"_qs));
        // requests() looks for this word in each answer, so no served file may contain it.
        write(m_outside.filePath(u"secret.txt"_qs), "secret");
        write(m_outside.filePath(u"site/apps/apps.json"_qs), R"([{"image": "{{BASE}}/a.png"}])");
        write(m_outside.filePath(u"site/a b.png"_qs), "\x89PNG");
        // The link's target exists, so a 404 for it comes from where it leads and not from a
        // dangling link.
        QVERIFY(QFile::link(m_outside.filePath(u"secret.txt"_qs),
                            m_outside.filePath(u"site/link.txt"_qs)));
        QVERIFY(m_server.start(m_outside.filePath(u"site"_qs)));
        QVERIFY(m_server.baseURL().startsWith(u"http://127.0.0.1:"_qs));
    }

    void requests_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("body"); // empty: not checked

        // The stated return type makes a real QByteArray of the sum, even where QStringBuilder
        // turns + into an expression that refers to temporaries.
        const auto get = [](const QByteArray& target) -> QByteArray {
            return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        };
        QTest::newRow("a feed") << get("/apps/apps.json") << QByteArray("200 OK") << QByteArray();
        QTest::newRow("a query is not part of the path")
            << get("/apps/apps.json?v=2") << QByteArray("200 OK") << QByteArray();
        QTest::newRow("an escaped name")
            << get("/a%20b.png") << QByteArray("200 OK") << QByteArray("\x89PNG");
        QTest::newRow("missing") << get("/nope.json") << QByteArray("404 Not Found")
                                 << QByteArray();
        QTest::newRow("a folder") << get("/apps") << QByteArray("404 Not Found") << QByteArray();
        QTest::newRow("up and out")
            << get("/../secret.txt") << QByteArray("404 Not Found") << QByteArray();
        QTest::newRow("up and out, escaped")
            << get("/%2e%2e/secret.txt") << QByteArray("404 Not Found") << QByteArray();
        QTest::newRow("a link that leads out")
            << get("/link.txt") << QByteArray("404 Not Found") << QByteArray();
        QTest::newRow("not a path")
            << get("secret.txt") << QByteArray("404 Not Found") << QByteArray();
        // The same path succeeds with GET, so the 405 is due to the method alone.
        QTest::newRow("another method") << QByteArray("POST /apps/apps.json HTTP/1.1\r\n\r\n")
                                        << QByteArray("405 Method Not Allowed") << QByteArray();
        QTest::newRow("not HTTP") << QByteArray("hello\r\n\r\n") << QByteArray("400 Bad Request")
                                  << QByteArray();
        // No blank line ends this head, so the server has to refuse it by size instead of waiting
        // for the rest.
        QTest::newRow("a head that never ends")
            << QByteArray("GET / HTTP/1.1\r\nX-Filler: " + QByteArray(20000, 'x'))
            << QByteArray("431 Request Header Fields Too Large") << QByteArray();
    }

    void requests()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, body);
        const QByteArray answer = exchange(request);
        QVERIFY2(answer.startsWith(QByteArray("HTTP/1.1 " + status + "\r\n")),
                 answer.left(80).constData());
        QVERIFY(!answer.contains("secret"));
        const qsizetype split = answer.indexOf("\r\n\r\n");
        QVERIFY(split > 0);
        const QByteArray head = answer.left(split);
        const QByteArray content = answer.mid(split + 4);
        // The number is matched without a line end after it, because head stops before the blank
        // line and this header may be the last one.
        QVERIFY(
            head.contains(QByteArray("\r\nContent-Length: " + QByteArray::number(content.size()))));
        if (!body.isEmpty())
            QCOMPARE(content, body);
    }

    // Feeds point back at the server itself.
    void feedsNameTheServer()
    {
        const QByteArray answer = exchange("GET /apps/apps.json HTTP/1.1\r\n\r\n");
        QVERIFY(answer.contains("\r\nContent-Type: application/json; charset=utf-8\r\n"));
        QVERIFY(answer.endsWith(
            QByteArray(R"([{"image": ")" + m_server.baseURL().toUtf8() + R"(/a.png"}])")));
    }

    // An unchanged document costs a 304 to a client that sends its ETag back.
    void anUnchangedDocumentIsNotSentAgain()
    {
        const QByteArray first = exchange("GET /apps/apps.json HTTP/1.1\r\n\r\n");
        const qsizetype at = first.indexOf("\r\nETag: ");
        QVERIFY(at > 0);
        // "\r\nETag: " is 8 bytes long, and the search for the line end starts at + 2 to pass over
        // the first "\r\n". With at = 100 and the end at 120, this takes 12 bytes from 108, quotes
        // included.
        const QByteArray etag = first.mid(at + 8, first.indexOf("\r\n", at + 2) - at - 8);
        QVERIFY(etag.startsWith('"') && etag.endsWith('"'));
        // The lower-case name and the weak tag in front check that header names ignore case and
        // that the whole list is searched.
        const QByteArray again = exchange(
            "GET /apps/apps.json HTTP/1.1\r\nif-none-match: W/\"x\", " + etag + "\r\n\r\n");
        QVERIFY2(again.startsWith("HTTP/1.1 304 Not Modified\r\n"), again.constData());
        QVERIFY(again.endsWith("\r\n\r\n")); // no body
        QVERIFY(exchange("GET /apps/apps.json HTTP/1.1\r\nIf-None-Match: \"other\"\r\n\r\n")
                    .startsWith("HTTP/1.1 200 OK"));
    }

    // The demo keeps its address from one run to the next while its port is free, so what the
    // app keeps of a site serves it again; a second server at once takes another port.
    void theAddressIsTheSameFromRunToRun()
    {
        DemoServer second;
        QVERIFY(second.start(m_outside.filePath(u"site"_qs)));
        QVERIFY(second.baseURL() != m_server.baseURL());
        const QString first = m_server.baseURL();
        // Skipping has to come before the stop below, or later tests would find the shared server
        // down.
        if (QUrl(first).port() != DemoServer::preferredPort)
            QSKIP("another process holds the demo's port");
        m_server.stop();
        DemoServer again;
        QVERIFY(again.start(m_outside.filePath(u"site"_qs)));
        QCOMPARE(again.baseURL(), first);
        // Frees the port first, so that the shared server can take it back for the tests that
        // follow.
        again.stop();
        QVERIFY(m_server.start(m_outside.filePath(u"site"_qs)));
    }

    // A client that connects and says nothing does not keep the others waiting.
    void silentClientBlocksNobody()
    {
        // Stays connected during the exchange: a server that handled one client at a time would
        // leave that request unanswered until its wait ran out.
        QTcpSocket silent;
        silent.connectToHost(QHostAddress::LocalHost, QUrl(m_server.baseURL()).port());
        QVERIFY(silent.waitForConnected(5000));
        QVERIFY(exchange("GET /apps/apps.json HTTP/1.1\r\n\r\n").startsWith("HTTP/1.1 200 OK"));
    }

    void missingFolder()
    {
        DemoServer server;
        // A failed start names the folder in its error and leaves no address behind.
        QVERIFY(!server.start(m_outside.filePath(u"nowhere"_qs)));
        QVERIFY(server.errorString().contains(u"nowhere"_qs));
        QVERIFY(server.baseURL().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDemoServer)
#include "tst_demoserver.moc"
