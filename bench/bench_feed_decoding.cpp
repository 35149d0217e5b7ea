// Cost of decoding a web-apps feed compared with the bare JSON parse underneath it.

#include "feeds/feeddecoder.h"
#include "feeds/remoterecords.h"
#include "summaryreporter.h"

#include <QJsonArray>
#include <QJsonDocument>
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

// Times the decoding of a generated web-apps feed against a bare QJsonDocument parse of the same
// bytes, then prints the ratio of the two. A seeded Generator fills RemoteApp records,
// webAppsFeed() serialises them once per size, and both benchmarks borrow that cached array before
// their timed loops start. The names they are registered under, such as BM_QJsonDocumentParse/50,
// are the keys printRatios() looks up, so renaming a benchmark without changing the lookup drops
// its ratio line without an error.
constexpr int smallFeed = 50;
constexpr int largeFeed = 10'000;

// Accented words so that strings take the non-ASCII path of the parser, as the real feeds do.
constexpr std::array words{
    "météo",     "carnet",       "itinéraire", "été",      "forêt",   "rivière", "lumière",
    "chaîne",    "élève",        "cœur",       "à",        "la",      "le",      "des",
    "pour",      "avec",         "sans",       "écran",    "réseau",  "données", "hors",
    "ligne",     "photographie", "numérique",  "partager", "créer",   "modèle",  "sûr",
    "rapide",    "légère",       "française",  "noël",     "août",    "où",      "ça",
    "préférées", "agenda",       "notes",      "musique",  "cuisine", "vélo",    "jardin",
};

class Generator
{
public:
    explicit Generator(unsigned seed)
        : m_random(seed)
    {
    }

    // Both ends are included, so word() passes the array size minus one; low must not exceed high.
    int between(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }
    bool coin() { return between(0, 1) == 1; }

    QString word() { return QString::fromUtf8(words[size_t(between(0, int(words.size()) - 1))]); }

    QString sentence(int minWords, int maxWords)
    {
        QString s = word();
        s[0] = s[0].toUpper();
        // The first word is already in place: a draw of 4 adds three more.
        for (int n = between(minWords, maxWords) - 1; n > 0; --n)
            s += u' ' + word();
        return s + u'.';
    }

    QStringList sentences(int minCount, int maxCount, int minWords, int maxWords)
    {
        QStringList list;
        for (int n = between(minCount, maxCount); n > 0; --n)
            list.append(sentence(minWords, maxWords));
        return list;
    }

private:
    std::mt19937 m_random;
};

RemoteApp makeApp(Generator& g, int index)
{
    RemoteApp a;
    // The index keeps slugs distinct even when the same word is drawn twice.
    a.slug = u"appli-%1-%2"_s.arg(index).arg(g.word());
    // chopped(1) removes the full stop that sentence() adds.
    a.title = g.sentence(1, 3).chopped(1);
    a.description = g.sentences(2, 4, 8, 20).join(u' ');
    a.slogans = g.sentences(2, 4, 4, 9);
    a.highlights = g.sentences(3, 5, 3, 8);
    a.motivation = g.sentences(1, 3, 10, 22);
    if (g.coin())
        a.demo = u"https://olvane.fr/demo/"_s + a.slug;
    if (g.coin())
        a.github = u"https://github.com/olvane/"_s + a.slug;
    for (int n = g.between(0, 4); n > 0; --n)
        a.images.append(u"https://olvane.fr/images/apps/%1-%2.png"_s.arg(a.slug).arg(n));
    return a;
}

// Built once per size: the benchmarks only read it.
const QByteArray& webAppsFeed(int count)
{
    // A std::map never moves its elements, so a reference handed out for one size stays valid when
    // another size is added.
    static std::map<int, QByteArray> feeds;
    auto it = feeds.find(count);
    if (it == feeds.end()) {
        // The seed follows from the size, 20240657 for 50 records, so the content does not depend
        // on which benchmark asks first.
        Generator g(20240607u + unsigned(count));
        QJsonArray array;
        for (int i = 0; i < count; ++i)
            array.append(toJson(makeApp(g, i)));
        it = feeds.emplace(count, QJsonDocument(array).toJson(QJsonDocument::Compact)).first;
    }
    return it->second;
}

void BM_QJsonDocumentParse(benchmark::State& state)
{
    const QByteArray& json = webAppsFeed(int(state.range(0)));
    for (auto _ : state) {
        QJsonParseError error;
        QJsonDocument document = QJsonDocument::fromJson(json, &error);
        benchmark::DoNotOptimize(document);
        if (error.error != QJsonParseError::NoError || !document.isArray()) {
            // SkipWithError() does not leave a range-based loop by itself, hence the break.
            state.SkipWithError("the generated feed does not parse");
            break;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * json.size());
    state.counters["records"] = double(state.range(0));
}

void BM_DecodeFeedWebApps(benchmark::State& state)
{
    const QByteArray& json = webAppsFeed(int(state.range(0)));
    for (auto _ : state) {
        DecodeResult<RemoteApp> result = decodeFeed<RemoteApp>(json);
        benchmark::DoNotOptimize(result);
        // The count is checked as well as the error, since a decode that dropped records would do
        // less work and spoil the comparison.
        if (result.error || result.records.size() != state.range(0)) {
            state.SkipWithError("the generated feed does not decode");
            break;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * json.size());
    state.counters["records"] = double(state.range(0));
}

BENCHMARK(BM_QJsonDocumentParse)->Arg(smallFeed)->Arg(largeFeed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeFeedWebApps)->Arg(smallFeed)->Arg(largeFeed)->Unit(benchmark::kMicrosecond);

// Remembers each benchmark's time per iteration (the median when repeated) for the summary.
// decode / parse, written after the table.
void printRatios(const BenchTimes& times, std::FILE* out)
{
    std::fprintf(out, "\ndecode / parse (CPU time, target <= 1.5):\n");
    for (int count : {smallFeed, largeFeed}) {
        const auto parse = times.find("BM_QJsonDocumentParse/" + std::to_string(count));
        const auto decode = times.find("BM_DecodeFeedWebApps/" + std::to_string(count));
        // A filtered run may lack either time, and a parse time of zero cannot be a divisor; such
        // a size gets no line.
        if (parse == times.end() || decode == times.end() || parse->second <= 0)
            continue;
        // A parse of 200 us and a decode of 320 us give 1.60, over target. The unrounded ratio is
        // compared, so 1.504 prints as 1.50 and is still marked.
        const double ratio = decode->second / parse->second;
        std::fprintf(out, "  %5d records: parse %.1f us, decode %.1f us, ratio %.2f%s\n", count,
                     parse->second, decode->second, ratio, ratio > 1.5 ? "  (over target)" : "");
    }
}

} // namespace

// Own main so the ratio is printed after the table.
int main(int argc, char** argv)
{
    // The adjusted CPU time comes in the unit of the registration, microseconds here, which is
    // what the "us" in printRatios() relies on.
    return runWithSummary(
        argc, argv, [](const BenchRun& run) { return run.GetAdjustedCPUTime(); }, printRatios);
}
