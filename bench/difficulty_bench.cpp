// SPDX-License-Identifier: GPL-3.0-or-later
// The difficulty of a problem after its search, on the fixed set of 10,000
// normal problems:
//
//     build/numerante_bench --benchmark_filter='difficulty'
//
// difficulty/measures times each problem's measures on their own and gives
// the median and the 90th and 99th percentiles of one problem in
// microseconds; the search's value is found beforehand.
// difficulty/band_draw/<band>/<large> draws 200 problems of that band
// of the quiz's draw with that many large ones (5: any) one after the
// other, each timed, and gives the median and the slowest in
// milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "game/band_draw.h"
#include "reference_problem_sets.h"
#include "solver/difficulty.h"
#include "solver/search.h"

namespace {

void measures(benchmark::State& bench) {
    static const std::vector<Problem> problems = normal_problem_set(10000, 20261222);
    static const std::vector<int64_t> values = search_values(problems);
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

void band_draw(benchmark::State& bench) {
    auto band = static_cast<int>(bench.range(0));
    int large = bench.range(1) > QUIZ_LARGE_MAX ? QUIZ_LARGE_ANY : static_cast<int>(bench.range(1));
    BandDrawWork work;
    std::vector<double> each(200);
    int tries = 0;
    for (auto _ : bench) {
        QuizRandom random = quiz_random_seeded(2027);
        for (double& ms : each) {
            auto start = std::chrono::steady_clock::now();
            std::optional<BandDraw> drawn = quiz_draw_band(random, large, band, work);
            auto end = std::chrono::steady_clock::now();
            tries += drawn ? drawn->tries : BAND_DRAW_TRIES;
            ms = std::chrono::duration<double, std::milli>(end - start).count();
        }
    }
    std::sort(each.begin(), each.end());
    bench.counters["median_ms"] = each[each.size() / 2];
    bench.counters["max_ms"] = each.back();
    bench.counters["tries"] =
        static_cast<double>(tries) / static_cast<double>(bench.iterations() * 200);
}

}  // namespace

BENCHMARK(measures)->Name("difficulty/measures/normal_10000")->Unit(benchmark::kMillisecond);
BENCHMARK(band_draw)
    ->Name("difficulty/band_draw")
    ->ArgsProduct({{1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
