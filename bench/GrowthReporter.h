#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The console report, followed by the growth exponent of every family of runs that differ only
// in their "n:" argument: e for which the time grows as n^e, between neighbouring sizes and over
// the whole range. With repetitions, the medians are compared; without, the single runs.
class GrowthReporter : public benchmark::ConsoleReporter {
public:
    // Without colour codes, so that the figures can be kept in a file.
    GrowthReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool usable =
                run.run_type == Run::RT_Iteration ? run.repetitions <= 1 : run.aggregate_name == "median";
            if (!usable || run.error_occurred) {
                continue;
            }
            const std::string& args = run.run_name.args;
            const std::size_t at = args.rfind("n:");
            if (at == std::string::npos) {
                continue;
            }
            const std::string family = run.run_name.function_name + "/" + args.substr(0, at);
            families_[family][std::stod(args.substr(at + 2))] = run.GetAdjustedCPUTime();
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nGrowth exponents of CPU time (time ~ n^e):\n");
        for (const auto& [family, times] : families_) {
            if (times.size() < 2) {
                continue;
            }
            std::printf("  %-40s", family.c_str());
            auto previous = times.begin();
            for (auto next = std::next(previous); next != times.end(); previous = next++) {
                std::printf("  %g->%g: %.2f", previous->first, next->first, exponent(*previous, *next));
            }
            std::printf("  overall: %.2f\n", exponent(*times.begin(), *times.rbegin()));
        }
    }

private:
    static double exponent(const std::pair<const double, double>& a,
                           const std::pair<const double, double>& b) {
        return std::log(b.second / a.second) / std::log(b.first / a.first);
    }

    // Family name -> n -> CPU time per iteration.
    std::map<std::string, std::map<double, double>> families_;
};
