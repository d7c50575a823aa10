// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/difficulty.h"

#include <array>
#include <optional>

#include "solver/arithmetic.h"

Difficulty problem_difficulty(SubsetsArena& arena, const Problem& problem, int64_t best_value) {
    Difficulty d;
    d.best_value = best_value;
    d.distance = distance_between(best_value, problem.values[PROBLEM_TARGET]);
    std::optional<SubsetSolution> simplest = subsets_simplest(arena, problem, best_value);
    if (simplest) {
        d.fewest_steps = static_cast<int>(simplest->steps.size());
        d.largest_value = simplest->largest;
        d.simplest = std::move(*simplest);
    }
    SubsetCount count = subsets_count(arena, problem, best_value, DIFFICULTY_SOLUTIONS_CAP);
    if (d.distance == 0) {
        d.exact_solutions = count.count;
        d.capped = count.cut;
    }
    d.needs_division = count.every_one_divides;
    d.band = difficulty_band(d);
    return d;
}

Difficulty search_difficulty(SearchState& state, SubsetsArena& arena, const Problem& problem) {
    Position root = search_prepare(state, problem);
    search_run(state, root, nullptr);
    return problem_difficulty(arena, problem, state.best_value);
}

namespace {

// The count of solutions in steps of about three times: 1, 2-3, 4-10,
// 11-30, 31-100, 101-300, more.
int count_level(size_t solutions) {
    constexpr std::array<size_t, 6> tops = {1, 3, 10, 30, 100, 300};
    int level = 0;
    while (level < static_cast<int>(tops.size()) && solutions > tops[static_cast<size_t>(level)])
        ++level;
    return level;
}

// A result of four digits is past what most work out in their head.
constexpr int64_t LARGE_RESULT = 1000;

}  // namespace

int difficulty_band(const Difficulty& m) {
    if (m.distance != 0 || m.exact_solutions <= 1)
        return DIFFICULTY_HARDEST;
    int ease = count_level(m.exact_solutions) + 3 - m.fewest_steps;
    if (m.needs_division)
        --ease;
    if (m.largest_value >= LARGE_RESULT)
        --ease;
    if (ease >= 5)
        return 1;
    if (ease == 4)
        return 2;
    if (ease == 3)
        return 3;
    return ease >= 1 ? 4 : DIFFICULTY_HARDEST;
}
