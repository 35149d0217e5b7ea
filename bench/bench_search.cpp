// Catalogue search, smart collections and image colour averaging on generated French catalogues.

#include "frenchtext.h"
#include "services/colorextractionservice.h"
#include "services/interesttracker.h"
#include "services/smartcollectionservice.h"
#include "summaryreporter.h"
#include "text/textsearch.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using FrenchText::Generator;

// Times catalogue search, collection building, text folding and image colour averaging on data
// generated from fixed seeds, then prints the wall times beside their targets. catalogue(),
// indexOf() and encodedPicture() build their data on first request and keep it in static maps, so
// the benchmarks prepare input before their timed loops and share it afterwards. The numbers given
// at registration choose the size, query or image format and also become part of each benchmark's
// name. printSummary() rebuilds those names to find the times, so registrations, the order of the
// queries and the summary must change together.
QList<AppItem> makeCatalogue(int count, unsigned seed)
{
    Generator g(seed);
    QList<AppItem> apps;
    apps.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString name = g.appName();
        AppItemFields fields{.slug = u"%1-%2"_s.arg(name.toLower().replace(u' ', u'-')).arg(i),
                             .name = name,
                             .description = g.paragraph(30, 60),
                             .slogans = g.lines(2, 3, 3, 8),
                             .highlights = g.lines(3, 5, 3, 7),
                             .motivation = g.lines(1, 2, 8, 16)};
        apps.append(AppItem(std::move(fields),
                            QUuid(uint(i + 1), 0x4f1a, 0x4e5b, 0x80, 1, 2, 3, 4, 5, 6, 7)));
    }
    return apps;
}

// Built once per size and shared by every benchmark.
const QList<AppItem>& catalogue(int count)
{
    // Map elements stay where they are when others are added, so the references returned here
    // remain valid for the whole run.
    static std::map<int, QList<AppItem>> catalogues;
    auto it = catalogues.find(count);
    if (it == catalogues.end())
        it = catalogues.emplace(count, makeCatalogue(count, 20250101u)).first;
    return it->second;
}

// Returns the index over catalogue(count), building both on first use. Callers fetch it before
// their timed loop, so the filter benchmark does not pay for the build that BM_SearchIndexBuild
// measures.
const SearchIndex& indexOf(int count)
{
    static std::map<int, SearchIndex> indexes;
    auto it = indexes.find(count);
    if (it == indexes.end())
        it = indexes.emplace(count, SearchIndex(catalogue(count), QLocale::system())).first;
    return it->second;
}

// Direct-pass queries, then the token-pass one: no field holds its whole text.
const std::array<QString, 4> queries{u"photo"_s, u"École"_s, u"lyon"_s, u"carte musique trains"_s};

// Takes a position in queries, the same number that the benchmarks receive as their second
// argument.
std::string queryLabel(qsizetype query)
{
    return queries[size_t(query)].toStdString();
}

// Arguments are the number of apps and the position of the query. The "found" counter can be set
// beside that of BM_SearchIndexFilter for the same pair, to see whether both searches match as
// many apps.
void BM_SmartFilter(benchmark::State& state)
{
    const QList<AppItem>& apps = catalogue(int(state.range(0)));
    const QString& query = queries[size_t(state.range(1))];
    qsizetype found = 0;
    for (auto _ : state) {
        const QList<AppItem> result = InterestTracker::smartFilter(apps, query);
        found = result.size();
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(queryLabel(state.range(1)));
    state.counters["found"] = double(found);
}

void BM_SearchIndexFilter(benchmark::State& state)
{
    const SearchIndex& index = indexOf(int(state.range(0)));
    const QString& query = queries[size_t(state.range(1))];
    qsizetype found = 0;
    for (auto _ : state) {
        // The result list is also destroyed within the iteration, so its release counts in the
        // time.
        const QList<AppItem> result = index.filter(query);
        found = result.size();
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(queryLabel(state.range(1)));
    state.counters["found"] = double(found);
}

void BM_SearchIndexBuild(benchmark::State& state)
{
    const QList<AppItem>& apps = catalogue(int(state.range(0)));
    for (auto _ : state) {
        SearchIndex index(apps, QLocale::system());
        benchmark::DoNotOptimize(index);
    }
}

void BM_GenerateCollections(benchmark::State& state)
{
    const QList<AppItem>& apps = catalogue(int(state.range(0)));
    qsizetype collections = 0;
    for (auto _ : state) {
        // A new service for each iteration keeps one run's collections from reaching the next;
        // making and destroying it is part of the time.
        SmartCollectionService service;
        service.generateCollections(apps);
        collections = service.collections().size();
        benchmark::DoNotOptimize(collections);
    }
    state.counters["collections"] = double(collections);
}

// A photograph-like 4000x3000 picture: gradients, shapes and noise, so that codecs work for real.
const QImage& sourcePicture()
{
    static const QImage picture = [] {
        QImage image(4000, 3000, QImage::Format_RGB32);
        std::mt19937 random(7);
        for (int y = 0; y < image.height(); ++y) {
            // Format_RGB32 stores each pixel in 32 bits, which is what allows a scan line to be
            // written as QRgb values.
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int noise = int(random() % 24);
                // The mask wraps values past 255 instead of clamping them: at x = 3999 red is 254
                // before noise, and noise of 23 makes 277, stored as 21. A few pixels near the
                // bright edges therefore turn dark.
                line[x] = qRgb((x * 255 / 4000 + noise) & 0xFF, (y * 255 / 3000 + noise) & 0xFF,
                               ((x + y) / 28 + noise) & 0xFF);
            }
        }
        QPainter painter(&image);
        for (int i = 0; i < 60; ++i) {
            painter.setBrush(QColor::fromRgb(random() % 256, random() % 256, random() % 256));
            painter.drawEllipse(int(random() % 4000), int(random() % 3000),
                                150 + int(random() % 600), 150 + int(random() % 600));
        }
        return image;
    }();
    return picture;
}

const QByteArray& encodedPicture(const char* format)
{
    // Keyed by std::string so that formats are compared by their text and not by the address of
    // the literal.
    static std::map<std::string, QByteArray> encoded;
    auto it = encoded.find(format);
    if (it == encoded.end()) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        writer.setQuality(85);
        // A failed write is kept as an empty array. decode() then returns a null image, and the
        // benchmarks report an error instead of timing nothing.
        if (!writer.write(sourcePicture()))
            bytes.clear();
        it = encoded.emplace(format, bytes).first;
    }
    return it->second;
}

QImage decode(const QByteArray& bytes)
{
    QBuffer buffer;
    // QBuffer accepts new data only while it is closed, so this comes before open().
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The limit is in megabytes and is static in QImageReader, so it applies to the whole process.
    // The picture needs about 46 MiB at four bytes per pixel.
    reader.setAllocationLimit(1024);
    return reader.read();
}

// The result serves as the writer's format, the benchmark's label and the summary's text; any
// number but 0 means PNG.
const char* formatOf(int64_t which)
{
    return which == 0 ? "jpeg" : "png";
}

// Folding an app's texts: accented letters, with or without one character beyond the first plane,
// which takes the general path. Both must stay linear in the length.
void BM_Fold(benchmark::State& state)
{
    const bool emoji = state.range(0) != 0;
    // The emoji takes two UTF-16 units, so the prefixes are three and two units long; beside
    // 400,000 letters the difference does not matter.
    const QString text = (emoji ? u"\U0001F600 "_s : u"  "_s) + QString(state.range(1), u'é');
    for (auto _ : state) {
        const QString folded = Text::lowerCasedFoldingDiacritics(text);
        benchmark::DoNotOptimize(folded);
    }
}

void BM_DecodeImage(benchmark::State& state)
{
    const QByteArray& bytes = encodedPicture(formatOf(state.range(0)));
    for (auto _ : state) {
        const QImage image = decode(bytes);
        // A null image would make later iterations nearly free, so the run ends as an error.
        if (image.isNull()) {
            state.SkipWithError("the image does not decode");
            break;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(formatOf(state.range(0)));
}

void BM_AverageColor(benchmark::State& state)
{
    // The decoded image, in whatever format the decoder produced, as the service sees it.
    const QImage image = decode(encodedPicture(formatOf(state.range(0))));
    // Decoding happens once, before the loop, and stays out of the measured time. Returning here
    // is allowed because the loop has not started.
    if (image.isNull()) {
        state.SkipWithError("the image does not decode");
        return;
    }
    for (auto _ : state) {
        const QColor color = averageColor(image);
        benchmark::DoNotOptimize(color);
    }
    state.SetLabel(formatOf(state.range(0)));
}

// How many entries at the front of queries take the direct pass. printSummary() gives positions 0
// to 2 the stricter target, so a new direct query must go before the token one and raise this
// number.
constexpr int64_t directQueries = 3;

// UseRealTime() appends "/real_time" to the name, giving BM_SearchIndexBuild/10000/real_time;
// printSummary() depends on that ending.
BENCHMARK(BM_SearchIndexBuild)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// ArgsProduct runs every size with every query, twelve cases here, and the second list must stay
// within the bounds of queries.
BENCHMARK(BM_SearchIndexFilter)
    ->ArgsProduct({{1'000, 10'000, 100'000}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// There is no 100,000 size here, so printSummary() finds no such entry and leaves those lines out.
BENCHMARK(BM_SmartFilter)
    ->ArgsProduct({{1'000, 10'000}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_GenerateCollections)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Fold)
    ->ArgsProduct({{0, 1}, {400'000, 1'000'000}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_DecodeImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AverageColor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Remembers each benchmark's wall time per iteration in milliseconds (the median when repeated).
// Milliseconds of wall time against the targets, written after the table.
void printSummary(const BenchTimes& times, std::FILE* out)
{
    std::fprintf(out, "\n%-44s %12s %12s  %s\n", "measure (wall time)", "ms", "target", "verdict");
    // A target of 0 means there is none: the time is printed with a dash and no verdict. A name
    // absent from times, as after a filtered run, prints nothing.
    const auto line = [&](const std::string& label, const std::string& name, double target) {
        const auto it = times.find(name);
        if (it == times.end())
            return;
        if (target > 0)
            std::fprintf(out, "%-44s %12.3f %12.3f  %s\n", label.c_str(), it->second, target,
                         it->second <= target ? "PASS" : "MISS");
        else
            std::fprintf(out, "%-44s %12.3f %12s\n", label.c_str(), it->second, "-");
    };
    for (int count : {1'000, 10'000, 100'000}) {
        const std::string n = std::to_string(count);
        line("SearchIndex build, " + n + " apps", "BM_SearchIndexBuild/" + n + "/real_time",
             count == 10'000 ? 1000.0 : 0.0);
        for (int64_t q = 0; q < int64_t(queries.size()); ++q) {
            const std::string suffix = n + "/" + std::to_string(q) + "/real_time";
            // Only 10,000 apps have a target: query 2 gets 2 ms, query 3 gets 10 ms, and other
            // sizes get 0.
            const double target = count != 10'000 ? 0.0 : q < directQueries ? 2.0 : 10.0;
            line("SearchIndex filter \"" + queryLabel(q) + "\", " + n,
                 "BM_SearchIndexFilter/" + suffix, target);
            line("  smartFilter \"" + queryLabel(q) + "\", " + n, "BM_SmartFilter/" + suffix, 0.0);
        }
    }
    line("generateCollections, 1000 apps", "BM_GenerateCollections/1000/real_time", 0.0);
    line("generateCollections, 10000 apps", "BM_GenerateCollections/10000/real_time", 300.0);
    // Linear: 2.5 times the text may take at most 3.5 times as long.
    const auto shorter = times.find("BM_Fold/1/400000/real_time");
    for (const char* size : {"400000", "1000000"}) {
        const bool longer = std::strcmp(size, "1000000") == 0;
        line(std::string("fold ") + size + " accented letters",
             std::string("BM_Fold/0/") + size + "/real_time", 0.0);
        // If the shorter text took 40 ms, the longer one may take 140. Without the shorter time
        // there is nothing to compare with, and the target falls back to 0.
        line(std::string("  the same after an emoji") + (longer ? " (linear)" : ""),
             std::string("BM_Fold/1/") + size + "/real_time",
             longer && shorter != times.end() ? shorter->second * 3.5 : 0.0);
    }
    for (int64_t which : {0, 1}) {
        const std::string arg = std::to_string(which);
        const auto decode = times.find("BM_DecodeImage/" + arg + "/real_time");
        // The target follows from this run's own decoding time: a decode of 150 ms allows 30 ms
        // for averaging.
        const double target = decode == times.end() ? 0.0 : decode->second / 5.0;
        line(std::string("decode 4000x3000 ") + formatOf(which),
             "BM_DecodeImage/" + arg + "/real_time", 0.0);
        line(std::string("averageColor 4000x3000 ") + formatOf(which) + " (decode/5)",
             "BM_AverageColor/" + arg + "/real_time", target);
    }
}

} // namespace

// Own main so the summary follows the table.
int main(int argc, char** argv)
{
    // Image plugins and the lexicon resource want an application object.
    int appArgc = 1;
    // Qt sees only the program name, which leaves the benchmark flags in argc and argv for
    // runWithSummary(). The application keeps a reference to appArgc, so that variable must
    // outlive it.
    QCoreApplication app(appArgc, argv);
    return runWithSummary(
        argc, argv,
        [](const BenchRun& run) {
            // The time comes in the unit of the registration; dividing by the multiplier gives
            // seconds, and 1e3 turns them into milliseconds. So 2500 us becomes 0.0025 s, then 2.5
            // ms.
            return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) *
                   1e3;
        },
        printSummary);
}
