#include "faultyhttpserver.h"
#include "feeds/httpdownload.h"
#include "isolatedprofile.h"
#include "ui/pages/picturecache.h"
#include "ui/pages/remoteimage.h"

#include <QBuffer>
#include <QDirIterator>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(OlvaneAppsPlugin)

using namespace std::chrono_literals;
using Answer = FaultyHttpServer::Answer;

Q_DECLARE_METATYPE(DownloadOptions)

namespace {

const QSize kSeen(40, 30);    // the picture first downloaded
const QSize kChanged(50, 20); // what the server has since

QByteArray png(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// No freshness given, as the demo server answers: online, every load asks the server again, so
// only the fallback takes the cached copy.
Answer picture(const QSize& size)
{
    return {.contentType = "image/png", .body = png(size)};
}

struct Shown {
    RemoteImage::Status status = RemoteImage::Null;
    QSize size;
};

// One run of the app: an engine with the pictures' cache shows one screenshot, and goes.
Shown show(PictureCache& cache, const QString& address)
{
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_qs);
    engine.setNetworkAccessManagerFactory(&cache);
    QQmlComponent component(&engine);
    component.setData("import OlvaneApps\nRemoteImage { width: 320; height: 200 }", QUrl());
    std::unique_ptr<QObject> object(component.create());
    auto* image = qobject_cast<RemoteImage*>(object.get());
    if (!image) {
        qWarning().noquote() << component.errorString();
        return {};
    }
    image->setSource(QUrl(address));
    (void)QTest::qWaitFor([image] { return image->status() != RemoteImage::Loading; }, 10000);
    return {image->status(), QSize(int(image->implicitWidth()), int(image->implicitHeight()))};
}

struct Fetched {
    QByteArray body;
    std::optional<QNetworkReply::NetworkError> failure;
};

Fetched fetch(QNetworkAccessManager& network, const QString& address,
              const DownloadOptions& options)
{
    std::unique_ptr<HttpDownload> download(HttpDownload::get(network, QUrl(address), options));
    QSignalSpy finished(download.get(), &HttpDownload::finished);
    if (!finished.wait(10000))
        return {};
    Fetched fetched{download->takeBody(), std::nullopt};
    if (download->failure()) {
        const auto* transport = std::get_if<TransportError>(&*download->failure());
        fetched.failure = transport ? transport->code : QNetworkReply::UnknownContentError;
    }
    return fetched;
}

} // namespace

class TestPictureCache : public QObject
{
    Q_OBJECT

    IsolatedProfile m_profile;
    DownloadOptions m_shownOptions;

private Q_SLOTS:
    void initTestCase()
    {
        // A server that never answers is given up on quickly.
        m_shownOptions = RemoteImage::downloadOptions();
        DownloadOptions quick = m_shownOptions;
        quick.transferTimeout = 500ms;
        RemoteImage::setDownloadOptions(quick);
    }
    void cleanupTestCase() { RemoteImage::setDownloadOptions(m_shownOptions); }

    void offline_data()
    {
        QTest::addColumn<bool>("keepsPictures"); // a cache folder is given
        QTest::addColumn<bool>("seenBefore");    // a first run showed the picture
        QTest::addColumn<bool>("serverGone");
        QTest::addColumn<Answer>("later"); // otherwise, how the server answers the second run
        QTest::addColumn<RemoteImage::Status>("status");
        QTest::addColumn<QSize>("size");

        const Answer none;
        const Answer silent{.kind = Answer::Kind::silent};
        Answer cutOff = picture(kChanged);
        cutOff.kind = Answer::Kind::reset;
        cutOff.interval = 50ms;
        const Answer notFound{.status = 404, .contentType = "text/plain", .body = "Not found"};
        using S = RemoteImage::Status;

        QTest::newRow("server gone") << true << true << true << none << S::Ready << kSeen;
        QTest::newRow("no answer") << true << true << false << silent << S::Ready << kSeen;
        QTest::newRow("cut off") << true << true << false << cutOff << S::Ready << kSeen;
        QTest::newRow("server gone, never seen")
            << true << false << true << none << S::Error << QSize();
        QTest::newRow("server gone, nothing kept")
            << false << true << true << none << S::Error << QSize();
        // The server's word stands, even with a copy at hand.
        QTest::newRow("404") << true << true << false << notFound << S::Error << QSize();
        QTest::newRow("changed online")
            << true << true << false << picture(kChanged) << S::Ready << kChanged;
    }

    // A picture shown once is shown again when the network fails, from the disk cache.
    void offline()
    {
        QFETCH(bool, keepsPictures);
        QFETCH(bool, seenBefore);
        QFETCH(bool, serverGone);
        QFETCH(Answer, later);
        QFETCH(RemoteImage::Status, status);
        QFETCH(QSize, size);

        QTemporaryDir folder;
        PictureCache cache(keepsPictures ? folder.filePath(u"images"_qs) : QString());
        auto server = std::make_unique<FaultyHttpServer>();
        server->setAnswer(u"/shot.png"_qs, picture(kSeen));
        const QString address = server->url(u"/shot.png"_qs);
        if (seenBefore)
            QCOMPARE(show(cache, address).status, RemoteImage::Ready);

        if (serverGone)
            server.reset();
        else
            server->setAnswer(u"/shot.png"_qs, later);
        // Twice: a failed load leaves the kept copy as it was.
        for (int run = 0; run < 2; ++run) {
            const Shown shown = show(cache, address);
            QCOMPARE(shown.status, status);
            QCOMPARE(shown.size, size);
        }
    }

    void fallback_data()
    {
        QTest::addColumn<DownloadOptions>("options");
        QTest::addColumn<bool>("seenBefore");
        QTest::addColumn<bool>("fromCache");

        QTest::newRow("picture") << pictureDownloadOptions() << true << true;
        QTest::newRow("picture never seen") << pictureDownloadOptions() << false << false;
        // Feeds keep their own copies: Qt's cache is not read for them.
        QTest::newRow("feed") << DownloadOptions{} << true << false;
    }

    // Only the options that ask for it read the cache; a miss tells the network's failure, not
    // the cache's.
    void fallback()
    {
        QFETCH(DownloadOptions, options);
        QFETCH(bool, seenBefore);
        QFETCH(bool, fromCache);

        QTemporaryDir folder;
        PictureCache cache(folder.filePath(u"images"_qs));
        std::unique_ptr<QNetworkAccessManager> network(cache.create(nullptr));
        QVERIFY(network->cache());
        auto server = std::make_unique<FaultyHttpServer>();
        server->setAnswer(u"/shot.png"_qs, picture(kSeen));
        const QString address = server->url(u"/shot.png"_qs);
        if (seenBefore)
            QCOMPARE(fetch(*network, address, pictureDownloadOptions()).body, png(kSeen));

        server.reset();
        const Fetched fetched = fetch(*network, address, options);
        if (fromCache) {
            QCOMPARE(fetched.failure, std::nullopt);
            QCOMPARE(fetched.body, png(kSeen));
        } else {
            QCOMPARE(fetched.failure, QNetworkReply::ConnectionRefusedError);
        }
    }

    // A new run finds the pictures of the last one on disk; the server says they are still good
    // (304), and each is rewritten in place. Qt counts the old copies out of a size it never
    // counted them into.
    void revalidatedInANewRun()
    {
        QTemporaryDir folder;
        PictureCache cache(folder.filePath(u"images"_qs));
        FaultyHttpServer server;
        const QList<QSize> sizes{{8, 8}, {64, 64}, {16, 16}, {128, 128}};
        for (qsizetype i = 0; i < sizes.size(); ++i)
            server.setAnswer(u"/%1.png"_qs.arg(i), picture(sizes.at(i)));
        {
            std::unique_ptr<QNetworkAccessManager> lastRun(cache.create(nullptr));
            for (qsizetype i = 0; i < sizes.size(); ++i)
                QCOMPARE(fetch(*lastRun, server.url(u"/%1.png"_qs.arg(i)), pictureDownloadOptions())
                             .body,
                         png(sizes.at(i)));
        }

        std::unique_ptr<QNetworkAccessManager> network(cache.create(nullptr));
        for (qsizetype i = 0; i < sizes.size(); ++i) {
            const QString path = u"/%1.png"_qs.arg(i);
            // What it says of them now is kept with them.
            server.setAnswer(
                path, {.status = 304, .contentType = "image/png", .headers = {{"ETag", "\"2\""}}});
            QCOMPARE(fetch(*network, server.url(path), pictureDownloadOptions()).body,
                     png(sizes.at(i)));
        }
    }

    // Where an address's entry lies, as Qt's disk cache writes it: the cap is checked on the file
    // before anything of it is read.
    void entryPath_data()
    {
        QTest::addColumn<QString>("address");
        for (const char* address :
             {"http://127.0.0.1:8080/shot.png", "https://example.org/a/b%20c.jpg?x=1&y=2",
              "http://user:secret@example.org/shot.png#part", "http://example.org/",
              "https://example.org/\u00e9t\u00e9.png"})
            QTest::newRow(address) << QString::fromUtf8(address);
    }
    void entryPath()
    {
        QFETCH(QString, address);
        QTemporaryDir folder;
        QNetworkDiskCache writer;
        writer.setCacheDirectory(folder.path());
        QNetworkCacheMetaData entry;
        entry.setUrl(QUrl(address));
        entry.setSaveToDisk(true);
        QIODevice* body = writer.prepare(entry);
        QVERIFY(body);
        body->write("picture");
        writer.insert(body);
        const QString path = PictureCache::entryPath(folder.path(), QUrl(address));
        QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
        QCOMPARE(writer.fileMetaData(path).url(),
                 QUrl(address).adjusted(QUrl::RemovePassword | QUrl::RemoveFragment));
    }

    // A copy the server said was good for a day is shown without asking it again, read aside;
    // one heavier than any picture (a cache of another version, a damaged file) is set aside
    // unread, and the picture comes from the server again.
    void keptCopies_data()
    {
        QTest::addColumn<qint64>("filler"); // bytes after the kept picture
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("kept");

        QTest::newRow("fresh copy") << qint64(0) << kSeen << 0 << true;
        QTest::newRow("copy at the cap") << qint64(19) * 1024 * 1024 << kSeen << 0 << true;
        QTest::newRow("copy over the cap") << qint64(24) * 1024 * 1024 << kChanged << 1 << false;
    }
    void keptCopies()
    {
        QFETCH(qint64, filler);
        QFETCH(QSize, shown);
        QFETCH(int, requests);
        QFETCH(bool, kept);

        QTemporaryDir folder;
        const QString images = folder.filePath(u"images"_qs);
        FaultyHttpServer server;
        server.setAnswer(u"/shot.png"_qs, picture(kChanged));
        const QUrl address(server.url(u"/shot.png"_qs));
        {
            QNetworkDiskCache writer;
            writer.setCacheDirectory(images);
            writer.setMaximumCacheSize(qint64(1) << 40);
            QNetworkCacheMetaData entry;
            entry.setUrl(address);
            entry.setSaveToDisk(true);
            entry.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(1));
            entry.setRawHeaders({{"Content-Type", "image/png"}});
            entry.setAttributes({{QNetworkRequest::HttpStatusCodeAttribute, 200}});
            QIODevice* body = writer.prepare(entry);
            QVERIFY(body);
            body->write(png(kSeen)); // PNG decoders stop at the image's end
            body->write(QByteArray(filler, '\0'));
            writer.insert(body);
        }
        const QString file = PictureCache::entryPath(images, address);
        QVERIFY(QFileInfo(file).size() > filler);

        PictureCache cache(images);
        const Shown first = show(cache, address.toString());
        QCOMPARE(first.status, RemoteImage::Ready);
        QCOMPARE(first.size, shown);
        QCOMPARE(server.requestCount(u"/shot.png"_qs), requests);
        QCOMPARE(QFileInfo(file).size() > filler, kept);
    }

    void managers_data()
    {
        QTest::addColumn<QString>("made");
        QTest::addColumn<bool>("cached");

        QTest::newRow("engine's") << u"main"_qs << true;
        QTest::newRow("no folder") << u"no folder"_qs << false;
        // Qt's cache takes its folder to be its own.
        QTest::newRow("second in the folder") << u"second"_qs << false;
        QTest::newRow("after the first went") << u"after"_qs << true;
        QTest::newRow("another thread") << u"thread"_qs << false;
    }

    // Which managers keep pictures, where, and up to what size.
    void managers()
    {
        QFETCH(QString, made);
        QFETCH(bool, cached);

        QTemporaryDir folder;
        const QString images = folder.filePath(u"images"_qs);
        PictureCache cache(made == u"no folder" ? QString() : images);
        std::unique_ptr<QNetworkAccessManager> first;
        if (made == u"second" || made == u"after")
            first.reset(cache.create(nullptr));
        if (made == u"after")
            first.reset();

        std::unique_ptr<QNetworkAccessManager> network;
        if (made == u"thread") {
            std::unique_ptr<QThread> thread(QThread::create([&] {
                network.reset(cache.create(nullptr));
                network->moveToThread(QCoreApplication::instance()->thread());
            }));
            thread->start();
            QVERIFY(thread->wait(10000));
        } else {
            network.reset(cache.create(nullptr));
        }
        QVERIFY(network);
        auto* disk = qobject_cast<QNetworkDiskCache*>(network->cache());
        QCOMPARE(disk != nullptr, cached);
        if (disk) {
            QCOMPARE(disk->cacheDirectory(), QDir(images).absolutePath() + u'/');
            QCOMPARE(disk->maximumCacheSize(), qint64(100) * 1024 * 1024);
        }
    }

    void sweep_data()
    {
        QTest::addColumn<int>("bound"); // in entries
        QTest::addColumn<int>("kept");  // the newest ones

        QTest::newRow("over the bound") << 5 << 4; // down to nine tenths
        QTest::newRow("at the bound") << 10 << 10;
        QTest::newRow("under the bound") << 20 << 10;
    }

    // The walk that keeps the folder bounded takes the entries written longest ago, and never
    // one being written.
    void sweep()
    {
        QFETCH(int, bound);
        QFETCH(int, kept);

        QTemporaryDir folder;
        const auto address = [](int i) {
            return QUrl(u"http://127.0.0.1:1/shot-%1.png"_qs.arg(i));
        };
        QNetworkDiskCache writer;
        writer.setCacheDirectory(folder.path());
        const auto entry = [&](int i) {
            QNetworkCacheMetaData metaData;
            metaData.setUrl(address(i));
            metaData.setSaveToDisk(true);
            return writer.prepare(metaData);
        };
        for (int i = 0; i < 10; ++i) {
            QIODevice* device = entry(i);
            QVERIFY(device);
            device->write(QByteArray(1000, 'x'));
            writer.insert(device);
        }
        // One on its way in, as Qt names it until it is complete: older than all, and not ours.
        QVERIFY(QDir(folder.path()).mkpath(u"prepared"_qs));
        QFile coming(folder.filePath(u"prepared/a1b2c3.d"_qs));
        QVERIFY(coming.open(QIODevice::WriteOnly));
        coming.write(QByteArray(1000, 'x'));
        QVERIFY(coming.setFileTime(QDateTime::currentDateTime().addYears(-1),
                                   QFileDevice::FileModificationTime));
        coming.close();
        QNetworkDiskCache reader;
        reader.setCacheDirectory(folder.path());
        qint64 entrySize = 0;
        const QDateTime written = QDateTime::currentDateTime().addDays(-1);
        QDirIterator it(folder.path(), {u"*.d"_qs}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.fileName().contains(u"/prepared/"))
                continue;
            const QUrl url = reader.fileMetaData(file.fileName()).url();
            const int i = url.path().section(u'-', 1).section(u'.', 0, 0).toInt();
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(written.addSecs(60 * i), QFileDevice::FileModificationTime));
            entrySize = file.size();
        }

        QCOMPARE(PictureCache::sweep(folder.path(), bound * entrySize), kept * entrySize);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(reader.metaData(address(i)).isValid(), i >= 10 - kept);
        QVERIFY(coming.exists());
    }

    // Tests never fill the user's own cache.
    void defaultFolder()
    {
        QStandardPaths::setTestModeEnabled(true);
        const QString folder = PictureCache::defaultFolder();
        QStandardPaths::setTestModeEnabled(false);
        QVERIFY2(folder.contains(u"/.qttest/"_qs), qPrintable(folder));
        QVERIFY(folder.endsWith(u"/images"_qs));
    }
};

QTEST_MAIN(TestPictureCache)
#include "tst_picturecache.moc"
