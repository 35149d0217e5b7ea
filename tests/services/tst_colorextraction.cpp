/*
 * Runs ColorExtractionService against a local HTTP server and checks the colours it gives to apps.
 * Images painted in memory are encoded and served by init(), which Qt Test calls before each test.
 * A test then asks for one app's colour through colorOf(), or preloads a list and watches the
 * service's signals, and compares the result with a mean worked out by hand or with derivedColor()
 * of the app's name. The server's request counts show which downloads took place.
 */
#include "services/colorextractionservice.h"
#include "services/colors.h"
#include "testhttpserver.h"

#include <QBuffer>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

// Left half one colour, right half another: the average is their mean.
QByteArray encodedImage(const char* format, QColor left, QColor right)
{
    // Both halves hold 20 x 20 pixels, so the mean is unweighted: (200, 0, 0) and (0, 0, 100) give
    // (100, 0, 50), the 640032 expected below.
    QImage image(40, 20, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 20, 20, left);
    painter.fillRect(20, 0, 20, 20, right);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 100 keeps the JPEG loss within the tolerance of 2 used by pngAndJpegAreAveraged();
    // PNG is lossless at any quality.
    image.save(&buffer, format, 100);
    return bytes;
}

// Slug and name are the same string, so a test can use it both for cachedHex() and for
// derivedColor().
AppItem appWithImages(const QString& slug, QStringList images)
{
    return AppItem(AppItemFields{.slug = slug, .name = slug, .images = std::move(images)});
}

} // namespace

class TestColorExtraction : public QObject
{
    Q_OBJECT

    QNetworkAccessManager m_network;
    // Replaced before each test, so requestCount() starts from zero and no test sees another's
    // downloads.
    std::unique_ptr<TestHttpServer> m_server;

    // Turns the callback of colorForApp() into a return value by running the event loop until the
    // callback has set done. It works whether the callback runs during the call or later. On a
    // timeout the test is marked as failed and an invalid QColor comes back. Declared outside the
    // slots section, so Qt Test does not run it as a test.
    QColor colorOf(ColorExtractionService& service, const AppItem& app)
    {
        QColor result;
        bool done = false;
        service.colorForApp(app, [&](const QColor& color) {
            result = color;
            done = true;
        });
        // The macro leaves its function with a plain return on failure, which would not compile in
        // a function returning QColor; the void lambda gives it a place to return from.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(done, 10000); }();
        return result;
    }

private Q_SLOTS:
    void init()
    {
        m_server = std::make_unique<TestHttpServer>();
        m_server->setResponse(u"/a.png"_qs,
                              {.body = encodedImage("PNG", QColor(200, 0, 0), QColor(0, 0, 100)),
                               .contentType = "image/png"});
        m_server->setResponse(u"/b.jpg"_qs,
                              {.body = encodedImage("JPEG", QColor(0, 128, 0), QColor(0, 128, 0)),
                               .contentType = "image/jpeg"});
        m_server->setResponse(u"/not-an-image.png"_qs,
                              {.body = "<html>", .contentType = "text/html"});
    }
    void cleanup() { m_server.reset(); }

    void averagesEveryPixelIgnoringAlpha()
    {
        QImage image(2, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, qRgba(255, 0, 0, 0)); // transparent still counts
        image.setPixel(1, 0, qRgba(0, 0, 255, 255));
        // Red and blue each average (255 + 0) / 2 = 127.5, and the fraction is dropped: 7F, not
        // 80.
        QCOMPARE(toHex(averageColor(image)), u"7F007F"_qs);

        QImage gray(3, 3, QImage::Format_Grayscale8);
        gray.fill(QColor(51, 51, 51));
        QCOMPARE(toHex(averageColor(gray)), u"333333"_qs);

        // An indexed picture taller than a band of conversion: every band counts.
        QImage indexed(4, 150, QImage::Format_Indexed8);
        indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
        for (int y = 0; y < indexed.height(); ++y)
            std::fill_n(indexed.scanLine(y), indexed.width(), uchar(y < 100 ? 0 : 1));
        // 100 red rows and 50 blue ones: 255 * 100 / 150 = 170 (AA) and 255 * 50 / 150 = 85 (55).
        // Skipping or repeating rows would shift this ratio.
        QCOMPARE(toHex(averageColor(indexed)), u"AA0055"_qs);
    }

    void pngAndJpegAreAveraged()
    {
        ColorExtractionService service(m_network);
        QSignalSpy extracted(&service, &ColorExtractionService::extractedCountChanged);
        const QColor png =
            colorOf(service, appWithImages(u"png"_qs, {m_server->url(u"/a.png"_qs)}));
        QCOMPARE(toHex(png), u"640032"_qs);
        const QColor jpeg =
            colorOf(service, appWithImages(u"jpg"_qs, {m_server->url(u"/b.jpg"_qs)}));
        // JPEG is lossy even for a flat colour, so the channels are compared within 2 instead of
        // exactly.
        QVERIFY2(qAbs(jpeg.green() - 128) <= 2 && jpeg.red() <= 2, qPrintable(toHex(jpeg)));
        QCOMPARE(service.extractedCount(), 2);
        QCOMPARE(extracted.count(), 2);
        QCOMPARE(service.cachedHex(u"png"_qs), std::optional(u"640032"_qs));
    }

    void unusableImagesFallThroughToTheNext()
    {
        ColorExtractionService service(m_network);
        // Ordered from worst to best: text that is no address, a local file, a path with no
        // response set, a body that is not an image, then two good pictures. The first good one
        // decides the colour.
        const AppItem app = appWithImages(
            u"app"_qs, {u"pas une adresse"_qs, u"file:///etc/hostname"_qs,
                        m_server->url(u"/missing.png"_qs), m_server->url(u"/not-an-image.png"_qs),
                        m_server->url(u"/a.png"_qs), m_server->url(u"/b.jpg"_qs)});
        QCOMPARE(toHex(colorOf(service, app)), u"640032"_qs);
        QCOMPARE(service.extractedCount(), 1);
        QCOMPARE(m_server->requestCount(u"/b.jpg"_qs), 0); // later images are not tried
    }

    void appWithoutUsableImagesGetsItsDerivedColour()
    {
        ColorExtractionService service(m_network);
        const AppItem app = appWithImages(u"Atlas"_qs, {m_server->url(u"/not-an-image.png"_qs)});
        QCOMPARE(colorOf(service, app), derivedColor(u"Atlas"));
        QCOMPARE(colorOf(service, appWithImages(u"Nada"_qs, {})), derivedColor(u"Nada"));
        // Derived colours are cached, as the next line shows, but do not count as extracted.
        QCOMPARE(service.extractedCount(), 0);
        QCOMPARE(service.cachedHex(u"Atlas"_qs), std::optional(toHex(derivedColor(u"Atlas"))));
    }

    void secondPreloadDownloadsNothing()
    {
        ColorExtractionService service(m_network);
        const QList<AppItem> apps{appWithImages(u"one"_qs, {m_server->url(u"/a.png"_qs)}),
                                  appWithImages(u"two"_qs, {m_server->url(u"/b.jpg"_qs)}),
                                  appWithImages(u"three"_qs, {})};
        QSignalSpy extracting(&service, &ColorExtractionService::isExtractingChanged);
        QSignalSpy finished(&service, &ColorExtractionService::preloadFinished);

        service.preloadColors(apps);
        QVERIFY(service.isExtracting());
        // wait() needs an emission that comes after it starts, so preloadFinished must not be
        // emitted inside preloadColors(), even when everything is cached as in the second call
        // below.
        QVERIFY(finished.wait(10000));
        QVERIFY(!service.isExtracting());
        // One change to true at the start and one back to false at the end.
        QCOMPARE(extracting.count(), 2);
        QCOMPARE(service.extractedCount(), 2);

        service.preloadColors(apps);
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.count(), 2);
        QCOMPARE(m_server->requestCount(u"/a.png"_qs), 1);
        QCOMPARE(m_server->requestCount(u"/b.jpg"_qs), 1);
    }

    // More apps than are cached in one turn of the event loop, preloaded twice over: each is
    // coloured once, by its picture or its name, and the preload ends once.
    void largePreloadColoursEveryAppOnce()
    {
        ColorExtractionService service(m_network);
        QList<AppItem> apps;
        for (int i = 0; i < 5000; ++i)
            apps.append(appWithImages(u"app-%1"_qs.arg(i), {}));
        // Index 2500 falls inside the first 3000 apps, so the overlapping second preload asks for
        // the picture again while the first is running; one request must serve both.
        apps.insert(2500, appWithImages(u"pictured"_qs, {m_server->url(u"/a.png"_qs)}));
        QSignalSpy cached(&service, &ColorExtractionService::colorCached);
        QSignalSpy finished(&service, &ColorExtractionService::preloadFinished);

        service.preloadColors(apps);
        service.preloadColors(apps.mid(0, 3000));
        QVERIFY(service.isExtracting());
        QTRY_VERIFY_WITH_TIMEOUT(!service.isExtracting(), 10000);
        QCOMPARE(finished.count(), 1);
        // 5001 apps in all; the 3000 repeated ones add no signal.
        QCOMPARE(cached.count(), apps.size());
        QCOMPARE(service.extractedCount(), 1);
        QCOMPARE(service.cachedHex(u"pictured"_qs), std::optional(u"640032"_qs));
        QCOMPARE(service.cachedHex(u"app-4999"_qs),
                 std::optional(toHex(derivedColor(u"app-4999"))));
        QCOMPARE(m_server->requestCount(u"/a.png"_qs), 1);
    }
};

QTEST_GUILESS_MAIN(TestColorExtraction)
#include "tst_colorextraction.moc"
