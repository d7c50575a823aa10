// SPDX-License-Identifier: GPL-3.0-or-later
// The difficulty of a problem after its search, on the fixed set of 10,000
// normal problems:
//
//     build/numerante_bench --benchmark_filter='difficulty'
//
// difficulty/measures times each problem's measures on their own and gives
// the median and the 90th and 99th percentiles of one problem in
// microseconds; the search's value is found beforehand.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "reference_problem_sets.h"
#include "solver/difficulty.h"
#include "solver/search.h"

namespace {

void measures(benchmark::State& bench) {
    static const std::vector<Problem> problems = normal_problem_set(10000, 20261222);
    static const std::vector<int64_t> values = [] {
        auto state = std::make_unique<SearchState>();
        std::vector<int64_t> out;
        for (const Problem& p : problems) {
            Position root = search_prepare(*state, p);
            search_run(*state, root, nullptr);
            out.push_back(state->best_value);
        }
        return out;
    }();
    SubsetsArena arena;
    std::vector<double> each(problems.size());
    int bands = 0;
    for (auto _ : bench) {
        for (size_t k = 0; k < problems.size(); ++k) {
            auto start = std::chrono::steady_clock::now();
            bands += problem_difficulty(arena, problems[k], values[k]).band;
            auto end = std::chrono::steady_clock::now();
            each[k] = std::chrono::duration<double, std::micro>(end - start).count();
        }
    }
    benchmark::DoNotOptimize(bands);
    std::sort(each.begin(), each.end());
    bench.counters["median_us"] = each[each.size() / 2];
    bench.counters["p90_us"] = each[each.size() * 9 / 10];
    bench.counters["p99_us"] = each[each.size() * 99 / 100];
    bench.SetItemsProcessed(bench.iterations() * static_cast<int64_t>(problems.size()));
}

}  // namespace

BENCHMARK(measures)->Name("difficulty/measures/normal_10000")->Unit(benchmark::kMillisecond);
