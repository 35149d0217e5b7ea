#include "claimedpng.h"
#include "eventloopprobe.h"
#include "faultyhttpserver.h"
#include "isolatedprofile.h"
#include "services/colorextractionservice.h"
#include "services/colors.h"
#include "ui/detail/remoteimage.h"
#include "ui/preview/linkpreview.h"

#include <QBuffer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRandomGenerator>
#include <QRegularExpression>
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
        QQmlComponent component(&engine);
        component.setData("import OlvaneApps\nRemoteImage { width: 320; height: 200 }", QUrl());
        std::unique_ptr<QObject> object(component.create());
        auto* screenshot = qobject_cast<RemoteImage*>(object.get());
        if (!screenshot) {
            qWarning().noquote() << component.errorString();
            return RemoteImage::Null;
        }
        screenshot->setSource(QUrl(address));
        // Still loading after the wait is an answer too: the caller compares it.
        (void)QTest::qWaitFor([screenshot] { return screenshot->status() != RemoteImage::Loading; },
                              5000);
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
};

QTEST_MAIN(TestImageFaults)
#include "tst_imagefaults.moc"
