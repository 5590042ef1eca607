#include "bench/BenchMain.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct RatioEntry {
    std::string label, numerator, denominator;
};

std::vector<RatioEntry>& ratios()
{
    static std::vector<RatioEntry> entries;
    return entries;
}

// Keeps the real time per iteration of every run (the median of repeated runs when the run
// reports aggregates) besides the usual console output.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> plain, median;
    int errors = 0;

    // Colours only on a terminal, so that logs and the CTest output stay plain.
    RecordingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                ++errors;
                continue;
            }
            const double seconds = run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median")
                    median[run.run_name.str()] = seconds;
            } else {
                plain[run.run_name.str()] = seconds;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    bool find(const std::string& name, double& seconds) const
    {
        auto m = median.find(name);
        if (m != median.end()) {
            seconds = m->second;
            return true;
        }
        auto p = plain.find(name);
        if (p != plain.end()) {
            seconds = p->second;
            return true;
        }
        return false;
    }
};

} // namespace

BenchRatio::BenchRatio(const std::string& label, const std::string& numerator, const std::string& denominator)
{
    ratios().push_back({label, numerator, denominator});
}

std::string repositoryPath(const std::string& relative)
{
    return std::string(BRINDLE_SOURCE_DIR) + "/" + relative;
}

int main(int argc, char** argv)
{
    // bench/ of the source tree: "../kb/" is then the shipped kb/ folder. Nothing is written there.
    const std::string workingDirectory = repositoryPath("bench");
    if (chdir(workingDirectory.c_str()) != 0) {
        std::perror(workingDirectory.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RecordingReporter reporter;
    const size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    bool printed = false;
    for (const RatioEntry& entry : ratios()) {
        double a = 0, b = 0;
        if (!reporter.find(entry.numerator, a) || !reporter.find(entry.denominator, b) || b <= 0)
            continue;
        if (!printed)
            std::printf("\nratios (real time%s):\n", reporter.median.empty() ? "" : ", medians");
        printed = true;
        std::printf("  %-44s %10.2f   (%s / %s)\n", entry.label.c_str(), a / b, entry.numerator.c_str(),
                    entry.denominator.c_str());
    }
    benchmark::Shutdown();
    // A filter that matches nothing or a benchmark that could not run fails the binary, so that
    // the short CTest runs notice.
    if (ran == 0) {
        std::fprintf(stderr, "no benchmark matched\n");
        return 1;
    }
    if (reporter.errors > 0) {
        std::fprintf(stderr, "%d benchmark(s) could not run\n", reporter.errors);
        return 1;
    }
    return 0;
}
