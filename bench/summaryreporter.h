#pragma once

// The table of Google Benchmark, then a summary the bench writes from the times it kept: each
// benchmark's median when repeated, its only run otherwise. The summary goes to stderr when
// stdout carries JSON that must stay parseable.

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>

using BenchTimes = std::map<std::string, double>;
using BenchRun = benchmark::BenchmarkReporter::Run;

template <typename Base>
class SummaryReporter : public Base
{
public:
    template <typename... Options>
    explicit SummaryReporter(std::function<double(const BenchRun&)> timeOf, Options... options)
        : Base(options...)
        , m_timeOf(std::move(timeOf))
    {
    }

    void ReportRuns(const std::vector<BenchRun>& runs) override
    {
        for (const BenchRun& run : runs) {
            if (run.error_occurred)
                continue;
            const bool median =
                run.run_type == BenchRun::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == BenchRun::RT_Iteration || median)
                m_times[run.run_name.str()] = m_timeOf(run);
        }
        Base::ReportRuns(runs);
    }

    const BenchTimes& times() const { return m_times; }

private:
    std::function<double(const BenchRun&)> m_timeOf;
    BenchTimes m_times;
};

// Runs the benchmarks the command line picks (console or JSON table), then the summary. Call
// after creating whatever application object the benchmarks need.
inline int runWithSummary(int argc, char** argv, std::function<double(const BenchRun&)> timeOf,
                          const std::function<void(const BenchTimes&, std::FILE*)>& summary)
{
    std::string format = "console";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--benchmark_format=", 19) == 0)
            format = argv[i] + 19;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const auto run = [&](auto& reporter, std::FILE* out) {
        benchmark::RunSpecifiedBenchmarks(&reporter);
        summary(reporter.times(), out);
        benchmark::Shutdown();
        return 0;
    };
    if (format == "json") {
        SummaryReporter<benchmark::JSONReporter> reporter(timeOf);
        return run(reporter, stderr);
    }
    if (format != "console") {
        std::fprintf(stderr, "only --benchmark_format=console or json are supported\n");
        return 1;
    }
    SummaryReporter<benchmark::ConsoleReporter> reporter(
        timeOf, isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                      : benchmark::ConsoleReporter::OO_Tabular);
    return run(reporter, stdout);
}
