// SPDX-License-Identifier: GPL-3.0-or-later
// The subsets engine beside the plain search, on fixed-seed sets, in the
// same run as the search benchmarks:
//
//     build/numerante_bench --benchmark_filter='subsets|search_only'
//
// search_only is search_prepare and search_run alone; simplest adds the
// simplest expression of the value, as numerante-solve --simplest does;
// simplest_only is the subsets engine alone. all/<k> lists every expression
// of the value of the k-th worked example.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "reference_problem_sets.h"
#include "solver/search.h"
#include "solver/subsets.h"

namespace {

// Built on the first call and kept for the life of the process, so the benchmarks here share one
// set. The size and seed are those of normal_10000 in the search benchmarks; changing them here
// alone would make the two groups of times incomparable.
const std::vector<Problem>& normal_set() {
    static const std::vector<Problem> set = normal_problem_set(10000, 20261222);
    return set;
}

void search_only(benchmark::State& bench) {
    auto state = std::make_unique<SearchState>();
    int64_t sum = 0;
    for (auto _ : bench) {
        for (const Problem& p : normal_set()) {
            Position root = search_prepare(*state, p);
            search_run(*state, root, nullptr);
            sum += state->best_value;
        }
    }
    benchmark::DoNotOptimize(sum);
    // One item is one problem: each iteration counts 10000 of them, so the reported rate is
    // problems a second.
    bench.SetItemsProcessed(bench.iterations() * static_cast<int64_t>(normal_set().size()));
}

void simplest(benchmark::State& bench) {
    auto state = std::make_unique<SearchState>();
    SubsetsArena arena;
    size_t steps = 0;
    for (auto _ : bench) {
        for (const Problem& p : normal_set()) {
            Position root = search_prepare(*state, p);
            search_run(*state, root, nullptr);
            // The value asked for is the one the search has just found for this same problem, so
            // search and subsets time are measured together.
            std::optional<SubsetSolution> s = subsets_simplest(arena, p, state->best_value);
            // A problem without a solution adds no steps; the sum only gives the results a use.
            steps += s ? s->steps.size() : 0;
        }
    }
    benchmark::DoNotOptimize(steps);
    bench.SetItemsProcessed(bench.iterations() * static_cast<int64_t>(normal_set().size()));
}

void simplest_only(benchmark::State& bench) {
    static const std::vector<int64_t> values = search_values(normal_set());
    SubsetsArena arena;
    size_t steps = 0;
    for (auto _ : bench) {
        for (size_t k = 0; k < normal_set().size(); ++k) {
            std::optional<SubsetSolution> s = subsets_simplest(arena, normal_set()[k], values[k]);
            steps += s ? s->steps.size() : 0;
        }
    }
    benchmark::DoNotOptimize(steps);
    bench.SetItemsProcessed(bench.iterations() * static_cast<int64_t>(normal_set().size()));
}

void all(benchmark::State& bench) {
    static const std::vector<Problem> examples = worked_example_set();
    static const std::vector<int64_t> values = search_values(examples);
    auto k = static_cast<size_t>(bench.range(0));
    SubsetsArena arena;
    size_t count = 0;
    for (auto _ : bench)
        count = subsets_all(arena, examples[k], values[k], 0).solutions.size();
    bench.counters["solutions"] = static_cast<double>(count);
}

}  // namespace

BENCHMARK(search_only)->Name("subsets/search_only/normal_10000")->Unit(benchmark::kMillisecond);
BENCHMARK(simplest)->Name("subsets/simplest/normal_10000")->Unit(benchmark::kMillisecond);
BENCHMARK(simplest_only)->Name("subsets/simplest_only/normal_10000")->Unit(benchmark::kMillisecond);
// Both ends are included: six benchmarks, with arguments 0 to 5.
BENCHMARK(all)->Name("subsets/all/worked_example")->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
