#include "claimedpng.h"
#include "compressedbodies.h"
#include "eventloopprobe.h"
#include "faultyhttpserver.h"
#include "isolatedprofile.h"
#include "services/colorextractionservice.h"
#include "services/colors.h"
#include "ui/pages/remoteimage.h"
#include "ui/preview/linkpreview.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QNetworkAccessManager>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <QtQml/qqmlextensionplugin.h>
#include <sys/resource.h>

Q_IMPORT_QML_PLUGIN(OlvaneAppsPlugin)

using namespace std::chrono_literals;
using Answer = FaultyHttpServer::Answer;

namespace {

constexpr auto kStall = 1500ms;
constexpr int kClaimedSide = 30000;

qint64 peakMemoryMiB()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// A small picture of random pixels: nothing compresses it away, so a cut really removes pixels.
QByteArray encoded(const char* format, int side = 64)
{
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, QRandomGenerator::global()->generate() | 0xff000000u);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Real encoded pictures whose headers claim kClaimedSide × kClaimedSide pixels.
QByteArray claimingPng()
{
    return withClaimedPngSide(encoded("PNG"), kClaimedSide);
}

QByteArray claimingJpeg()
{
    QByteArray bytes = encoded("JPG");
    const qsizetype frame = bytes.indexOf("\xff\xc0");
    qToBigEndian(quint16(kClaimedSide), bytes.data() + frame + 5); // height, then width
    qToBigEndian(quint16(kClaimedSide), bytes.data() + frame + 7);
    return bytes;
}

QByteArray claimingBmp()
{
    QByteArray bytes = encoded("BMP");
    qToLittleEndian(qint32(kClaimedSide), bytes.data() + 18);
    qToLittleEndian(qint32(kClaimedSide), bytes.data() + 22);
    return bytes;
}

QByteArray claimingGif()
{
    // Qt writes no GIF: a screen and one image of the claimed size, a few bytes of LZW data.
    QByteArray bytes("GIF89a");
    const auto side = [&bytes] {
        bytes.append(char(kClaimedSide & 0xff)).append(char(kClaimedSide >> 8));
    };
    side();
    side();
    bytes.append("\x00\x00\x00", 3).append(',').append(QByteArray(4, '\0'));
    side();
    side();
    bytes.append("\x00\x02\x02\x44\x01\x00;", 7);
    return bytes;
}

QByteArray claimingSvg()
{
    return QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30000\" "
                             "height=\"30000\"><rect width=\"30000\" height=\"30000\" "
                             "fill=\"red\"/></svg>");
}

// A picture item as the detail page makes them, of the given size.
std::unique_ptr<RemoteImage> remoteImage(QQmlEngine& engine, const QSize& size)
{
    QQmlComponent component(&engine);
    component.setData(
        u"import OlvaneApps\nRemoteImage { width: %1; height: %2 }"_qs.arg(size.width())
            .arg(size.height())
            .toUtf8(),
        QUrl());
    std::unique_ptr<QObject> object(component.create());
    if (!qobject_cast<RemoteImage*>(object.get())) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    return std::unique_ptr<RemoteImage>(static_cast<RemoteImage*>(object.release()));
}

QByteArray truncated(const QByteArray& bytes)
{
    return bytes.left(bytes.size() / 3);
}

} // namespace

class TestImageFaults : public QObject
{
    Q_OBJECT

    IsolatedProfile m_profile;
    QNetworkAccessManager m_network;
    std::unique_ptr<FaultyHttpServer> m_server;

    // How a screenshot of the detail page ends with this address: ready, or in error.
    static RemoteImage::Status screenshotStatus(const QString& address)
    {
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/qt/qml"_qs);
        const std::unique_ptr<RemoteImage> screenshot = remoteImage(engine, QSize(320, 200));
        if (!screenshot)
            return RemoteImage::Null;
        screenshot->setSource(QUrl(address));
        // Still loading after the wait is an answer too: the caller compares it.
        (void)QTest::qWaitFor(
            [&screenshot] { return screenshot->status() != RemoteImage::Loading; }, 5000);
        return screenshot->status();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QTest::failOnWarning(QRegularExpression(u"Internal problem"_qs));
        m_server = std::make_unique<FaultyHttpServer>();
    }
    void cleanupTestCase() { m_server.reset(); }

    void hostileImages_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("decodes"); // what is left still makes a picture

        QTest::newRow("PNG claiming 30000²") << claimingPng() << QByteArray("image/png") << false;
        QTest::newRow("JPEG claiming 30000²")
            << claimingJpeg() << QByteArray("image/jpeg") << false;
        QTest::newRow("BMP claiming 30000²") << claimingBmp() << QByteArray("image/bmp") << false;
        QTest::newRow("GIF claiming 30000²") << claimingGif() << QByteArray("image/gif") << false;
        QTest::newRow("SVG claiming 30000²")
            << claimingSvg() << QByteArray("image/svg+xml") << false;
        QTest::newRow("truncated PNG")
            << truncated(encoded("PNG", 256)) << QByteArray("image/png") << false;
        // libjpeg pads a cut scan with grey and warns: a picture, but not the whole one.
        QTest::newRow("truncated JPEG")
            << truncated(encoded("JPG", 256)) << QByteArray("image/jpeg") << true;
        QTest::newRow("1 GB without a length") << QByteArray() << QByteArray("image/png") << false;
        QTest::newRow("HTML labelled as a PNG")
            << QByteArray("<!DOCTYPE html><html></html>") << QByteArray("image/png") << false;
    }

    // Colour extraction, the detail page's screenshots and the quick-look preview all meet the
    // same bytes: none allocates what the header claims, none stalls the loop, each settles.
    void hostileImages()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, contentType);
        QFETCH(bool, decodes);
        const QString path = u"/%1"_qs.arg(QString::fromLatin1(QTest::currentDataTag()))
                                 .replace(QRegularExpression(u"[^A-Za-z0-9/]"_qs), u"-"_qs);
        m_server->setAnswer(path, {.contentType = contentType,
                                   .body = bytes,
                                   .fillerBytes = bytes.isEmpty() ? qint64(1) << 30 : 0,
                                   .announceLength = false});
        const QString address = m_server->url(path);
        const qint64 peakBefore = peakMemoryMiB();
        EventLoopProbe probe;

        ColorExtractionService colours(m_network);
        const AppItem app({.slug = u"hostile"_qs, .name = u"Hostile"_qs, .images = {address}});
        std::optional<QColor> colour;
        colours.colorForApp(app, [&colour](const QColor& c) { colour = c; });
        QTRY_VERIFY(colour.has_value());
        QCOMPARE(colours.extractedCount(), decodes ? 1 : 0);
        if (!decodes)
            QCOMPARE(*colour, derivedColor(u"Hostile"_qs));

        QCOMPARE(screenshotStatus(address), decodes ? RemoteImage::Ready : RemoteImage::Error);

        LinkPreviewLoader preview;
        preview.setNetworkAccessManager(&m_network);
        preview.setUrl(QUrl(address));
        QTRY_VERIFY(preview.status() != LinkPreviewLoader::Status::Loading);
        if (decodes) {
            QCOMPARE(preview.status(), LinkPreviewLoader::Status::Ready);
        } else {
            QCOMPARE(preview.status(), LinkPreviewLoader::Status::Error);
            QVERIFY(!preview.errorString().isEmpty());
        }

        QVERIFY(probe.longestGap() < kStall);
        // A flood is read up to the detail page's 32 MiB cap (held twice while it is copied) plus
        // what arrives before the reply is let go; never the whole gigabyte.
        // AddressSanitizer keeps freed blocks in quarantine, so the peak says nothing there.
#ifdef __SANITIZE_ADDRESS__
        const qint64 boundMiB = 4096;
#else
        const qint64 boundMiB = bytes.isEmpty() ? 160 : 64;
#endif
        QVERIFY2(peakMemoryMiB() - peakBefore < boundMiB,
                 qPrintable(u"peak memory rose by %1 MiB"_qs.arg(peakMemoryMiB() - peakBefore)));

        // Letting a flood go closes its connection: the rest of the gigabyte is never read, and
        // the next image on that host does not wait behind it.
        if (bytes.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(m_server->abandonedCount(path), m_server->requestCount(path),
                                      2000);
            const qint64 sent = m_server->bytesSent(path);
            QTest::qWait(200);
            QCOMPARE(m_server->bytesSent(path), sent);
        }
    }

    // A page whose preview image is hostile is still previewed, without its image.
    // A feed's picture address that is not on the web is never read: not a local file, not
    // bytes carried in the address.
    void localAddressesAreNeverRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("local file") << u"file"_qs;
        QTest::newRow("data address") << u"data"_qs;
    }
    void localAddressesAreNeverRead()
    {
        QFETCH(QString, kind);
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"secret.png"_qs);
        QVERIFY(picture.save(path));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        const QString address =
            kind == u"file" ? QUrl::fromLocalFile(path).toString()
                            : u"data:image/png;base64,"_qs + QString::fromLatin1(png.toBase64());

        ColorExtractionService colours(m_network);
        const AppItem app({.slug = u"local"_qs, .name = u"Local"_qs, .images = {address}});
        std::optional<QColor> colour;
        colours.colorForApp(app, [&colour](const QColor& c) { colour = c; });
        QTRY_VERIFY(colour.has_value());
        QCOMPARE(colours.extractedCount(), 0);

        QCOMPARE(screenshotStatus(address), RemoteImage::Error);
    }

    void pageWithAHostilePreviewImage()
    {
        m_server->setAnswer(u"/claims.png"_qs, {.contentType = "image/png", .body = claimingPng()});
        m_server->setAnswer(u"/page"_qs,
                            {.contentType = "text/html",
                             .body = "<html><head><title>Page</title><meta property=\"og:image\" "
                                     "content=\"/claims.png\"></head></html>"});
        LinkPreviewLoader preview;
        preview.setNetworkAccessManager(&m_network);
        preview.setUrl(QUrl(m_server->url(u"/page"_qs)));
        QTRY_VERIFY(preview.status() != LinkPreviewLoader::Status::Loading &&
                    !preview.isImageLoading());
        QCOMPARE(preview.status(), LinkPreviewLoader::Status::Ready);
        QCOMPARE(preview.title(), u"Page"_qs);
        QVERIFY(!preview.hasImage());
    }

    void silentServersAreGivenUp_data()
    {
        QTest::addColumn<QString>("shownIn");
        QTest::newRow("screenshot") << u"screenshot"_qs;
        QTest::newRow("colour") << u"colour"_qs;
        QTest::newRow("link preview image") << u"preview"_qs;
    }

    // A picture server that accepts the connection and never answers is given up after the
    // timeout, wherever the picture is shown; the page does not wait for it for ever.
    void silentServersAreGivenUp()
    {
        QFETCH(QString, shownIn);
        m_server->setAnswer(u"/silent"_qs, {.kind = Answer::Kind::silent});
        m_server->setAnswer(u"/page"_qs,
                            {.contentType = "text/html",
                             .body = "<html><head><title>Page</title><meta property=\"og:image\" "
                                     "content=\"/silent\"></head></html>"});
        const QString address = m_server->url(u"/silent"_qs);
        DownloadOptions options = pictureDownloadOptions();
        options.transferTimeout = 300ms;

        if (shownIn == u"screenshot") {
            const DownloadOptions saved = RemoteImage::downloadOptions();
            RemoteImage::setDownloadOptions(options);
            const RemoteImage::Status status = screenshotStatus(address);
            RemoteImage::setDownloadOptions(saved);
            QCOMPARE(status, RemoteImage::Error);
        } else if (shownIn == u"colour") {
            ColorExtractionService colours(m_network, options);
            const AppItem app({.slug = u"silent"_qs, .name = u"Silent"_qs, .images = {address}});
            std::optional<QColor> colour;
            colours.colorForApp(app, [&colour](const QColor& c) { colour = c; });
            QTRY_VERIFY_WITH_TIMEOUT(colour.has_value(), 5000);
            QCOMPARE(*colour, derivedColor(u"Silent"_qs));
        } else {
            LinkPreviewLoader preview;
            preview.setNetworkAccessManager(&m_network);
            LinkPreviewLoader::Limits limits;
            limits.timeout = 300ms;
            preview.setLimits(limits);
            preview.setUrl(QUrl(m_server->url(u"/page"_qs)));
            QTRY_VERIFY_WITH_TIMEOUT(preview.status() != LinkPreviewLoader::Status::Loading &&
                                         !preview.isImageLoading(),
                                     5000);
            QCOMPARE(preview.status(), LinkPreviewLoader::Status::Ready);
            QVERIFY(!preview.hasImage());
        }
    }

    // A picture sent gzipped that inflates past every picture cap is refused, wherever it is
    // shown, without holding the inflated bytes.
    void gzipBombPictures()
    {
        m_server->setAnswer(u"/bomb.png"_qs,
                            {.contentType = "image/png",
                             .body = compressedbodies::gzipOf(qint64(64) << 20, '\0'),
                             .headers = {{"Content-Encoding", "gzip"}}});
        const QString address = m_server->url(u"/bomb.png"_qs);
        const qint64 peakBefore = peakMemoryMiB();

        ColorExtractionService colours(m_network);
        const AppItem app({.slug = u"bomb"_qs, .name = u"Bomb"_qs, .images = {address}});
        std::optional<QColor> colour;
        colours.colorForApp(app, [&colour](const QColor& c) { colour = c; });
        QTRY_VERIFY(colour.has_value());
        QCOMPARE(*colour, derivedColor(u"Bomb"_qs));

        QCOMPARE(screenshotStatus(address), RemoteImage::Error);

        LinkPreviewLoader preview;
        preview.setNetworkAccessManager(&m_network);
        preview.setUrl(QUrl(address));
        QTRY_VERIFY(preview.status() != LinkPreviewLoader::Status::Loading);
        QCOMPARE(preview.status(), LinkPreviewLoader::Status::Error);
        QCOMPARE(preview.errorString(), u"L'image est trop volumineuse pour un aperçu."_qs);
#ifndef __SANITIZE_ADDRESS__
        QVERIFY2(peakMemoryMiB() - peakBefore < 96,
                 qPrintable(u"peak memory rose by %1 MiB"_qs.arg(peakMemoryMiB() - peakBefore)));
#endif
    }

    void picturesAreHeldAtTheSizeDrawn_data()
    {
        QTest::addColumn<QSize>("item");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("held"); // empty: the picture fitted in the screen

        QTest::newRow("landscape in a tile")
            << QSize(240, 160) << QSize(2400, 1600) << QSize(240, 160);
        QTest::newRow("portrait in a tile")
            << QSize(240, 160) << QSize(1000, 2000) << QSize(80, 160);
        QTest::newRow("smaller than the tile")
            << QSize(240, 160) << QSize(120, 60) << QSize(120, 60);
        QTest::newRow("item larger than the screen")
            << QSize(6000, 6000) << QSize(5600, 5600) << QSize();
    }

    // A picture is decoded at the size it is drawn, never larger than the screen; the item still
    // tells the picture's own size.
    void picturesAreHeldAtTheSizeDrawn()
    {
        QFETCH(QSize, item);
        QFETCH(QSize, picture);
        QFETCH(QSize, held);
        if (held.isEmpty())
            held = picture.scaled(QGuiApplication::primaryScreen()->size(), Qt::KeepAspectRatio);
        const QString path = u"/banded-%1x%2"_qs.arg(picture.width()).arg(picture.height());
        m_server->setAnswer(
            path, {.contentType = "image/png",
                   .body = compressedbodies::bandedPng(picture.width(), picture.height())});
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/qt/qml"_qs);
        const std::unique_ptr<RemoteImage> image = remoteImage(engine, item);
        QVERIFY(image);
        image->setSource(QUrl(m_server->url(path)));
        QTRY_VERIFY(image->status() != RemoteImage::Loading);
        QCOMPARE(image->status(), RemoteImage::Ready);
        QCOMPARE(image->decodedSize(), held);
        QCOMPARE(QSizeF(image->implicitWidth(), image->implicitHeight()), QSizeF(picture));
        QCOMPARE(image->paintedRect(),
                 RoundedImage::fittedRect(QSizeF(picture), QRectF(QPointF(), QSizeF(item))));
    }

    // Growing a little keeps the picture held; growing well past it decodes it again, larger.
    void aPictureDrawnLargerIsDecodedAgain()
    {
        m_server->setAnswer(u"/grows"_qs, {.contentType = "image/png",
                                           .body = compressedbodies::bandedPng(2400, 1600)});
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/qt/qml"_qs);
        const std::unique_ptr<RemoteImage> image = remoteImage(engine, QSize(240, 160));
        QVERIFY(image);
        image->setSource(QUrl(m_server->url(u"/grows"_qs)));
        QTRY_COMPARE(image->status(), RemoteImage::Ready);
        QCOMPARE(image->decodedSize(), QSize(240, 160));
        image->setSize(QSizeF(260, 174));
        QTest::qWait(500); // a decode, were one started, would be back by now
        QCOMPARE(image->decodedSize(), QSize(240, 160));
        image->setSize(QSizeF(480, 320));
        QTRY_COMPARE(image->decodedSize(), QSize(480, 320));
        QCOMPARE(image->status(), RemoteImage::Ready);
    }
};

QTEST_MAIN(TestImageFaults)
#include "tst_imagefaults.moc"
