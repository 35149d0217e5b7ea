// The quick-look window's link previews: the meta-tag reader on saved pages, the loader against a
// local server (pages, images, limits, failures), and the window fed by QuickLook.

#include "compressedbodies.h"
#include "faultyhttpserver.h"
#include "isolatedprofile.h"
#include "platform/recordingworkspace.h"
#include "testhttpserver.h"
#include "testservices.h"
#include "ui/preview/linkpreview.h"
#include "ui/quicklook.h"
#include "ui/windowmanager.h"

#include <QBuffer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(OlvaneAppsPlugin)

using Mode = TestHttpServer::Response::Mode;

namespace {

QByteArray fixture(const QString& name)
{
    QFile file(QStringLiteral(OLVANE_TEST_DATA "/linkpreview/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

QByteArray png(int width, int height, QColor color = QColor(255, 128, 0))
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray page(const QByteArray& title, const QByteArray& image = {})
{
    QByteArray html = "<html><head><meta property=\"og:title\" content=\"" + title + "\">";
    if (!image.isEmpty())
        html += "<meta property=\"og:image\" content=\"" + image + "\">";
    return html + "</head><body></body></html>";
}

} // namespace

class TestLinkPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parsesSavedPages_data();
    void parsesSavedPages();
    void charsetFromTheHeaderWins();
    void entities_data();
    void entities();

    void loadsAPageAndItsPreviewImage();
    void loadsAnImageAddress();
    void failures_data();
    void failures();
    void unlabelledContentIsRecognised();
    void readsOnlyTheStartOfAHugePage();
    void givesUpAfterTheTimeout();
    void aNewAddressReplacesTheLoad();
    void redirectsStayOnTheWeb_data();
    void redirectsStayOnTheWeb();
    void readsTheStartOfAHugeGzippedPage();

    void windowShowsTheQuickLookListAndFollowsItsKeys();

private:
    std::unique_ptr<LinkPreviewLoader> loader(LinkPreviewLoader::Limits limits = {})
    {
        auto loader = std::make_unique<LinkPreviewLoader>();
        loader->setNetworkAccessManager(&m_network);
        loader->setLimits(limits);
        return loader;
    }
    static bool settle(LinkPreviewLoader& loader)
    {
        return QTest::qWaitFor([&] {
            return loader.status() != LinkPreviewLoader::Status::Loading &&
                   !loader.isImageLoading();
        });
    }

    IsolatedProfile m_profile;
    QNetworkAccessManager m_network;
    TestHttpServer m_server;
};

void TestLinkPreview::parsesSavedPages_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QUrl>("page");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QUrl>("image");

    QTest::newRow("Open Graph first, relative image")
        << u"opengraph.html"_qs << QUrl(u"https://olvane.fr/apps/ciel-clair"_qs)
        << u"Ciel Clair & la pluie dans l'heure"_qs
        << u"La météo, sans le bruit. Prévisions heure par heure."_qs
        << QUrl(u"https://olvane.fr/images/ciel-clair.png"_qs);
    QTest::newRow("Twitter tags, any case, unquoted, scheme-relative image")
        << u"twitter.html"_qs << QUrl(u"https://olvane.fr/partition"_qs) << u"Partition Vive"_qs
        << u"Solfège"_qs << QUrl(u"https://cdn.example.org/partition.jpg"_qs);
    QTest::newRow("plain title and description, comments and scripts skipped")
        << u"plain.html"_qs << QUrl(u"https://olvane.fr/ateliers/nuit"_qs)
        << u"Atelier « Nuit » — été"_qs << u"Un atelier \"nocturne\""_qs
        << QUrl(u"https://olvane.fr/ateliers/images/atelier.png"_qs);
    QTest::newRow("images that are not on the web are refused; broken end")
        << u"unsafeimage.html"_qs << QUrl(u"https://olvane.fr/x"_qs) << u"Image refusée"_qs
        << u"<b>gras</b> &unknown; &#0; fin"_qs << QUrl();
    QTest::newRow("charset from a meta tag") << u"latin1.html"_qs << QUrl(u"http://olvane.fr"_qs)
                                             << u"Café crème"_qs << u""_qs << QUrl();
    QTest::newRow("nothing to say")
        << u"empty.html"_qs << QUrl(u"https://olvane.fr"_qs) << u""_qs << u""_qs << QUrl();
}

void TestLinkPreview::parsesSavedPages()
{
    QFETCH(QString, file);
    QFETCH(QUrl, page);
    QFETCH(QString, title);
    QFETCH(QString, description);
    QFETCH(QUrl, image);
    const LinkPreview preview = parseLinkPreview(fixture(file), page);
    QCOMPARE(preview.title, title);
    QCOMPARE(preview.description, description);
    QCOMPARE(preview.image, image);
}

void TestLinkPreview::charsetFromTheHeaderWins()
{
    const QByteArray latin1 = "<title>Caf\xe9</title>";
    QCOMPARE(parseLinkPreview(latin1, {}, "text/html; charset=ISO-8859-1").title, u"Café"_qs);
    // Without a charset the page is read as UTF-8 (a byte order mark is skipped).
    QCOMPARE(parseLinkPreview("\xef\xbb\xbf<title>Caf\xc3\xa9</title>", {}).title, u"Café"_qs);
    // A very long title is shortened at a word, with an ellipsis.
    const QString long_ =
        parseLinkPreview(QByteArray("<title>" + QByteArray("mot ").repeated(200) + "</title>"), {})
            .title;
    QVERIFY(long_.size() <= 201);
    QVERIFY(long_.endsWith(u"mot…"));
}

void TestLinkPreview::entities_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decoded");
    QTest::newRow("named") << u"a &amp; b &lt;c&gt;"_qs << u"a & b <c>"_qs;
    QTest::newRow("decimal and hexadecimal") << u"&#233;&#xE9;&#X1F600;"_qs << u"éé😀"_qs;
    QTest::newRow("unknown kept") << u"&bogus; &amp"_qs << u"&bogus; &amp"_qs;
    QTest::newRow("NUL and surrogates refused") << u"&#0;&#xD800;"_qs << u"&#0;&#xD800;"_qs;
    QTest::newRow("past the last plane") << u"&#x110000;"_qs << u"&#x110000;"_qs;
}

void TestLinkPreview::entities()
{
    QFETCH(QString, text);
    QFETCH(QString, decoded);
    QCOMPARE(decodeHtmlEntities(text), decoded);
}

void TestLinkPreview::loadsAPageAndItsPreviewImage()
{
    m_server.setResponse(u"/page"_qs, {.body = page("Ciel Clair", "/cover.png"),
                                       .contentType = "text/html; charset=utf-8"});
    m_server.setResponse(u"/cover.png"_qs, {.body = png(40, 20), .contentType = "image/png"});
    const auto preview = loader();
    QSignalSpy status(preview.get(), &LinkPreviewLoader::statusChanged);
    preview->setUrl(QUrl(m_server.url(u"/page"_qs)));
    QCOMPARE(preview->status(), LinkPreviewLoader::Status::Loading);
    QVERIFY(settle(*preview));
    QCOMPARE(preview->status(), LinkPreviewLoader::Status::Ready);
    QCOMPARE(preview->kind(), LinkPreviewLoader::Kind::Page);
    QCOMPARE(preview->title(), u"Ciel Clair"_qs);
    QCOMPARE(preview->imageUrl(), QUrl(m_server.url(u"/cover.png"_qs)));
    QVERIFY(preview->hasImage());
    QCOMPARE(preview->image().size(), QSize(40, 20));
}

void TestLinkPreview::loadsAnImageAddress()
{
    m_server.setResponse(u"/photo"_qs, {.body = png(3000, 1000), .contentType = "image/png"});
    const auto preview = loader();
    preview->setUrl(QUrl(m_server.url(u"/photo"_qs)));
    QVERIFY(settle(*preview));
    QCOMPARE(preview->status(), LinkPreviewLoader::Status::Ready);
    QCOMPARE(preview->kind(), LinkPreviewLoader::Kind::Image);
    // Scaled down to the largest side kept.
    QCOMPARE(preview->image().size(), QSize(1600, 533));
}

void TestLinkPreview::failures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<TestHttpServer::Response>("response");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("requests");

    QTest::newRow("not found") << u"/missing"_qs
                               << TestHttpServer::Response{.status = 404, .body = "non"}
                               << u"Le site a répondu par l'erreur 404."_qs << 1;
    QTest::newRow("another content type")
        << u"/doc"_qs << TestHttpServer::Response{.body = "%PDF", .contentType = "application/pdf"}
        << u"Aucun aperçu pour ce type de contenu."_qs << 1;
    QTest::newRow("unlabelled bytes that are no page")
        << u"/blob"_qs
        << TestHttpServer::Response{.body = "\x01\x02binaire",
                                    .contentType = "application/octet-stream"}
        << u"Aucun aperçu pour ce type de contenu."_qs << 1;
    QTest::newRow("an image announced too big")
        << u"/big"_qs
        << TestHttpServer::Response{.body = png(4, 4),
                                    .contentType = "image/png",
                                    .declaredLength = 20 * 1024 * 1024}
        << u"L'image est trop volumineuse pour un aperçu."_qs << 1;
    QTest::newRow("an image that does not decode")
        << u"/broken"_qs
        << TestHttpServer::Response{.body = "pas une image", .contentType = "image/png"}
        << u"Cette image ne peut pas être lue."_qs << 1;
    QTest::newRow("not a web address: nothing fetched")
        << u"file:///etc/hosts"_qs << TestHttpServer::Response{}
        << u"Seules les adresses web (http, https) ont un aperçu."_qs << 0;
}

void TestLinkPreview::failures()
{
    QFETCH(QString, path);
    QFETCH(TestHttpServer::Response, response);
    QFETCH(QString, error);
    QFETCH(int, requests);
    const bool local = path.startsWith(u'/');
    if (local)
        m_server.setResponse(path, response);
    const auto preview = loader();
    preview->setUrl(QUrl(local ? m_server.url(path) : path));
    QVERIFY(settle(*preview));
    QCOMPARE(preview->status(), LinkPreviewLoader::Status::Error);
    QCOMPARE(preview->errorString(), error);
    QVERIFY(!preview->hasImage());
    if (local)
        QCOMPARE(m_server.requestCount(path), requests);
}

void TestLinkPreview::unlabelledContentIsRecognised()
{
    m_server.setResponse(u"/page.html"_qs, {.body = fixture(u"opengraph.html"_qs),
                                            .contentType = "application/octet-stream"});
    m_server.setResponse(u"/photo"_qs,
                         {.body = png(10, 10), .contentType = "application/octet-stream"});
    const auto preview = loader();
    preview->setUrl(QUrl(m_server.url(u"/page.html"_qs)));
    QVERIFY(settle(*preview));
    QCOMPARE(preview->kind(), LinkPreviewLoader::Kind::Page);
    QCOMPARE(preview->title(), u"Ciel Clair & la pluie dans l'heure"_qs);
    preview->setUrl(QUrl(m_server.url(u"/photo"_qs)));
    QVERIFY(settle(*preview));
    QCOMPARE(preview->kind(), LinkPreviewLoader::Kind::Image);
    QCOMPARE(preview->image().size(), QSize(10, 10));
}

void TestLinkPreview::readsOnlyTheStartOfAHugePage()
{
    QByteArray body = page("Tête");
    body += QByteArray(512 * 1024, ' ');
    m_server.setResponse(u"/huge"_qs, {.body = body, .contentType = "text/html"});
    LinkPreviewLoader::Limits limits;
    limits.maxPageBytes = 16 * 1024;
    const auto preview = loader(limits);
    preview->setUrl(QUrl(m_server.url(u"/huge"_qs)));
    QVERIFY(settle(*preview));
    QCOMPARE(preview->status(), LinkPreviewLoader::Status::Ready);
    QCOMPARE(preview->title(), u"Tête"_qs);
}

void TestLinkPreview::givesUpAfterTheTimeout()
{
    m_server.setResponse(u"/hang"_qs, {.mode = Mode::hang});
    LinkPreviewLoader::Limits limits;
    limits.timeout = std::chrono::milliseconds(200);
    const auto preview = loader(limits);
    preview->setUrl(QUrl(m_server.url(u"/hang"_qs)));
    QVERIFY(settle(*preview));
    QCOMPARE(preview->status(), LinkPreviewLoader::Status::Error);
    QCOMPARE(preview->errorString(), u"La page n'a pas répondu à temps."_qs);
}

void TestLinkPreview::aNewAddressReplacesTheLoad()
{
    m_server.setResponse(u"/slow"_qs, {.mode = Mode::hang});
    m_server.setResponse(u"/fast"_qs, {.body = page("Rapide"), .contentType = "text/html"});
    const auto preview = loader();
    preview->setUrl(QUrl(m_server.url(u"/slow"_qs)));
    QTRY_COMPARE(m_server.requestCount(u"/slow"_qs), 1);
    preview->setUrl(QUrl(m_server.url(u"/fast"_qs)));
    QVERIFY(settle(*preview));
    QCOMPARE(preview->title(), u"Rapide"_qs);
    preview->setUrl({});
    QCOMPARE(preview->status(), LinkPreviewLoader::Status::Null);
    QCOMPARE(preview->title(), QString());
}

void TestLinkPreview::redirectsStayOnTheWeb_data()
{
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<QString>("error"); // empty: the page at the end is previewed

    QTest::newRow("to another page of the site") << QByteArray("/landing") << QString();
    QTest::newRow("to a local file")
        << QByteArray("file:///etc/hosts")
        << u"La page renvoie vers une adresse qui n'est pas une page web."_qs;
    QTest::newRow("to bytes in the address")
        << QByteArray("data:text/html,<title>Ailleurs</title>")
        << u"La page renvoie vers une adresse qui n'est pas une page web."_qs;
}

// Each hop of a redirection is checked: it may lead to another web page, never off the web.
void TestLinkPreview::redirectsStayOnTheWeb()
{
    QFETCH(QByteArray, location);
    QFETCH(QString, error);
    FaultyHttpServer server;
    server.setAnswer(u"/moved"_qs, {.status = 302, .headers = {{"Location", location}}});
    server.setAnswer(u"/landing"_qs, {.contentType = "text/html", .body = page("Arrivée")});
    const auto preview = loader();
    preview->setUrl(QUrl(server.url(u"/moved"_qs)));
    QVERIFY(settle(*preview));
    if (error.isEmpty()) {
        QCOMPARE(preview->status(), LinkPreviewLoader::Status::Ready);
        QCOMPARE(preview->title(), u"Arrivée"_qs);
    } else {
        QCOMPARE(preview->status(), LinkPreviewLoader::Status::Error);
        QCOMPARE(preview->errorString(), error);
    }
}

// A page sent gzipped is cut at the page limit as it inflates, and previewed from its head.
void TestLinkPreview::readsTheStartOfAHugeGzippedPage()
{
    FaultyHttpServer server;
    QByteArray body = page("Tête");
    body += QByteArray(8 * 1024 * 1024, ' ');
    server.setAnswer(u"/huge"_qs, {.contentType = "text/html",
                                   .body = compressedbodies::gzipped(body),
                                   .headers = {{"Content-Encoding", "gzip"}}});
    LinkPreviewLoader::Limits limits;
    limits.maxPageBytes = 16 * 1024;
    const auto preview = loader(limits);
    preview->setUrl(QUrl(server.url(u"/huge"_qs)));
    QVERIFY(settle(*preview));
    QCOMPARE(preview->status(), LinkPreviewLoader::Status::Ready);
    QCOMPARE(preview->title(), u"Tête"_qs);
}

void TestLinkPreview::windowShowsTheQuickLookListAndFollowsItsKeys()
{
    m_server.setResponse(u"/a"_qs, {.body = page("Première page"), .contentType = "text/html"});
    m_server.setResponse(u"/b.png"_qs, {.body = png(8, 8), .contentType = "image/png"});
    TestServices test;
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_qs);
    WindowManager windows(&engine, test.services());
    windows.setQuitOnLastMainWindowClosed(false);

    QuickLook* quickLook = windows.quickLook();
    quickLook->show(
        QStringList{m_server.url(u"/a"_qs), u"pas une adresse"_qs, m_server.url(u"/b.png"_qs)});
    QCOMPARE(quickLook->items().size(), 2);
    QVERIFY(quickLook->isVisible());

    QQuickWindow* window = windows.showPreview();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    auto* loader = window->findChild<LinkPreviewLoader*>();
    QVERIFY(loader);
    QTRY_COMPARE(loader->title(), u"Première page"_qs);
    QCOMPARE(window->title(), u"Aperçu rapide — Première page"_qs);

    // The window's keys: → moves on (and stays on the last item), Space closes.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Right);
    QCOMPARE(quickLook->currentIndex(), 1);
    QTRY_COMPARE(loader->kind(), LinkPreviewLoader::Kind::Image);
    QTest::keyClick(window, Qt::Key_Right);
    QCOMPARE(quickLook->currentIndex(), 1);
    QTest::keyClick(window, Qt::Key_Left);
    QCOMPARE(quickLook->currentIndex(), 0);

    // Showing again keeps the one window.
    quickLook->show(QStringList{m_server.url(u"/a"_qs)});
    QCOMPARE(windows.showPreview(), window);

    QTest::keyClick(window, Qt::Key_Space);
    QVERIFY(!quickLook->isVisible());
    QVERIFY(!window->isVisible());
}

QTEST_MAIN(TestLinkPreview)
#include "tst_linkpreview.moc"
