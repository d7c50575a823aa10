// SPDX-License-Identifier: GPL-3.0-or-later
// The search engine against the plain reference search of the tests, on
// fixed-seed sets of problems, side by side in one run: the engine as it
// is ("engine"), with the portable code of its batch look in place of the
// vector code ("portable"), and without any shortcut ("plain"). After the
// usual table it prints how many times faster than the reference each is.
//
//     scripts/build build && build/numerante_bench
//     build/numerante_bench --benchmark_filter=extended
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "reference_problem_sets.h"
#include "reference_search.h"
#include "solver/search.h"

namespace {

struct ProblemSet {
    const char* name;
    std::vector<Problem> problems;
};

const std::vector<ProblemSet>& problem_sets() {
    static const std::vector<ProblemSet> sets = {
        {"worked_examples", worked_example_set()},
        {"normal_10000", normal_problem_set(10000, 20261222)},
        {"extended_1000", extended_problem_set(1000, 20261223)},
        {"worst_case", {Problem{{999, 1, 2, 3, 4, 5, 6}}}},
    };
    return sets;
}

struct EngineWay {
    const char* name;
    bool shortcuts;
    bool vector_checks;
};

const EngineWay ENGINE_WAYS[] = {
    {"engine", true, true},
    {"portable", true, false},
    {"plain", false, false},
};

void engine(benchmark::State& bench, const ProblemSet* set, const EngineWay* way) {
    auto state = std::make_unique<SearchState>();
    state->shortcuts = way->shortcuts;
    state->vector_checks = way->vector_checks;
    int64_t reached = 0;
    for (auto _ : bench) {
        for (const Problem& p : set->problems) {
            Position root = search_prepare(*state, p);
            search_run(*state, root, nullptr);
            reached += state->positions_reached;
        }
    }
    benchmark::DoNotOptimize(reached);
    bench.SetItemsProcessed(bench.iterations() * static_cast<int64_t>(set->problems.size()));
}

void reference(benchmark::State& bench, const ProblemSet* set) {
    auto state = std::make_unique<ReferenceState>();
    int64_t reached = 0;
    for (auto _ : bench) {
        for (const Problem& p : set->problems) {
            ReferencePosition root = reference_prepare(*state, p);
            reference_run(*state, root, nullptr);
            reached += state->positions_reached;
        }
    }
    benchmark::DoNotOptimize(reached);
    bench.SetItemsProcessed(bench.iterations() * static_cast<int64_t>(set->problems.size()));
}

// A run that failed: benchmark 1.8 replaced error_occurred by skipped.
template <typename Run>
bool run_failed(const Run& run) {
    if constexpr (requires { run.skipped; }) {
        return static_cast<bool>(run.skipped);
    } else {
        return run.error_occurred;
    }
}

// Keeps the time of each run to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Colours only on a terminal, so that a saved run reads cleanly.
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run_failed(run)) {
                seconds_[run.run_name.function_name] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
            }
        }
    }

    // Only where a run of the engine and of the reference search were
    // both made: a filter that leaves them out prints no table at all.
    void print_ratios() const {
        bool header_printed = false;
        for (const ProblemSet& set : problem_sets()) {
            auto r = seconds_.find(std::string("reference/") + set.name);
            if (r == seconds_.end())
                continue;
            for (const EngineWay& way : ENGINE_WAYS) {
                auto e = seconds_.find(std::string(way.name) + "/" + set.name);
                if (e == seconds_.end())
                    continue;
                if (!header_printed) {
                    std::printf("\n%-18s %-9s %12s %14s %10s\n", "set", "way", "time (ms)",
                                "reference (ms)", "speed-up");
                    header_printed = true;
                }
                std::printf("%-18s %-9s %12.3f %14.3f %9.1fx\n", set.name, way.name,
                            e->second * 1e3, r->second * 1e3, r->second / e->second);
            }
        }
    }

  private:
    std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    for (const ProblemSet& set : problem_sets()) {
        // Engine and reference of a set one after the other, so that both
        // meet the same machine load.
        for (const EngineWay& way : ENGINE_WAYS) {
            benchmark::RegisterBenchmark((std::string(way.name) + "/" + set.name).c_str(), engine,
                                         &set, &way)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(way.shortcuts ? 2.0 : 1.0);
        }
        benchmark::RegisterBenchmark((std::string("reference/") + set.name).c_str(), reference,
                                     &set)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1.0);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratios();
    benchmark::Shutdown();
    return 0;
}
