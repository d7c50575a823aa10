// SPDX-License-Identifier: GPL-3.0-or-later
// How hard a problem is: a few measures of its best value's expressions
// (solver/subsets.h) and one band from 1 (easy) to 5 (hard) made from
// them. doc/difficulty.md gives the rule and its reasons.
#pragma once

#include <cstddef>
#include <cstdint>

#include "problem/problem.h"
#include "solver/search.h"
#include "solver/subsets.h"

// Exact solutions are counted up to this many.
inline constexpr size_t DIFFICULTY_SOLUTIONS_CAP = 1000;
inline constexpr int DIFFICULTY_EASIEST = 1;
inline constexpr int DIFFICULTY_HARDEST = 5;

struct Difficulty {
    // The search's best value and how far it is from the target.
    int64_t best_value = 0;
    uint64_t distance = 0;
    // The distinct expressions of the target, as subsets_all lists them; 0
    // when the target cannot be reached. Counted up to the cap: `capped`
    // says more may exist.
    size_t exact_solutions = 0;
    bool capped = false;
    // The steps of the simplest expression of the best value.
    int fewest_steps = 0;
    // Every expression of the best value that is counted divides.
    bool needs_division = false;
    // The largest result of the simplest expression of the best value.
    int64_t largest_value = 0;
    int band = DIFFICULTY_HARDEST;
    // That simplest expression.
    SubsetSolution simplest;
};

// The measures of the problem whose search gave best_value, and its band.
Difficulty problem_difficulty(SubsetsArena& arena, const Problem& problem, int64_t best_value);

// The same after searching the problem in state (which then holds the
// search's answer).
Difficulty search_difficulty(SearchState& state, SubsetsArena& arena, const Problem& problem);

// The band of a problem of those measures (the band field is not read).
int difficulty_band(const Difficulty& measures);
