// What keeping a picture costs the main thread when the pictures' cache is full: Qt's own disk
// cache walks its folder there, the app's walks it aside. The folder holds a little over the
// bound, in entries of the given size (icons and thumbnails are small, screenshots large).

#include "ui/pages/picturecache.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

void keep(QAbstractNetworkCache& cache, int i, const QByteArray& body)
{
    QNetworkCacheMetaData metaData;
    metaData.setUrl(QUrl(QStringLiteral("http://127.0.0.1:1/images/%1.png").arg(i)));
    metaData.setRawHeaders({{"Content-Type", "image/png"}});
    metaData.setSaveToDisk(true);
    QIODevice* device = cache.prepare(metaData);
    device->write(body);
    cache.insert(device);
}

// A folder just over the bound, in entries of entryKiB.
void fill(const QString& folder, const QByteArray& body, int from)
{
    QNetworkDiskCache writer;
    writer.setCacheDirectory(folder);
    writer.setMaximumCacheSize(qint64(1) << 40);
    const qint64 wanted = PictureCache::maximumSize + PictureCache::maximumSize / 20;
    for (int i = from; writer.cacheSize() < wanted; ++i)
        keep(writer, i, body);
}

// The first picture kept in a run, on a full folder: Qt walks the folder and removes a tenth.
template <bool Aside>
void BM_FirstPictureKept(benchmark::State& state)
{
    const QByteArray body(int(state.range(0)) * 1024, 'x');
    QTemporaryDir folder;
    fill(folder.path(), body, 0);
    int next = 1'000'000;
    for (auto _ : state) {
        std::unique_ptr<QNetworkAccessManager> network;
        std::unique_ptr<QNetworkDiskCache> plain;
        QAbstractNetworkCache* cache = nullptr;
        PictureCache pictures(folder.path());
        if constexpr (Aside) {
            network.reset(pictures.create(nullptr));
            cache = network->cache();
        } else {
            plain = std::make_unique<QNetworkDiskCache>();
            plain->setCacheDirectory(folder.path());
            plain->setMaximumCacheSize(PictureCache::maximumSize);
            cache = plain.get();
        }
        QElapsedTimer timer;
        timer.start();
        keep(*cache, next++, body);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);

        state.PauseTiming();
        network.reset();
        plain.reset();
        QThreadPool::globalInstance()->waitForDone(); // the walk aside, if any
        fill(folder.path(), body, next);
        next += 100'000;
        state.ResumeTiming();
    }
}

// The same cases for Qt's cache and ours.
void cases(benchmark::internal::Benchmark* bench)
{
    bench->Arg(200)->Arg(20)->Arg(5)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}

BENCHMARK(BM_FirstPictureKept<false>)->Name("qt_walks_on_main_thread")->Apply(cases);
BENCHMARK(BM_FirstPictureKept<true>)->Name("app_walks_aside")->Apply(cases);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
