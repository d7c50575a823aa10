// SPDX-License-Identifier: GPL-3.0-or-later
// The --simplest and --all modes of numerante-solve, on the subsets engine
// (solver/subsets.h). Both are about expressions of the search's best value:
// --simplest puts the simplest one in place of the search's expression;
// --all lists every one, simplest first, optionally only the first N.
// Each thread that answers problems keeps its own working memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "problem/problem.h"
#include "solver/difficulty.h"
#include "solver/operation_list.h"

struct SolveModes {
    bool simplest = false;
    bool all = false;
    size_t all_limit = 0;  // 0: no limit
    bool difficulty = false;
};

// What --all adds to an answer.
struct SolutionList {
    int64_t value = 0;
    // Each solution as its steps; a value that is a given number has one
    // solution with no step.
    std::vector<std::vector<Operation>> solutions;
    bool cut = false;
};

// The N of --all=N into `limit`; false, with the reason in `error`, for
// anything but a whole number from 1 to a thousand million.
bool parse_all_limit(std::string_view text, size_t& limit, std::string& error);

// The simplest expression of value: its text and its operations in place
// of best_text and operations. Leaves them as they are when no expression
// is found (never for the search's value).
void apply_simplest(const Problem& problem, int64_t value, std::string& best_text,
                    std::vector<Operation>& operations);

// The most text of step lines one list holds: 512 KB, so that a batch of
// answers stays small whatever the problems.
inline constexpr size_t SOLUTIONS_TEXT_MAX = 512 * 1024;

// Every expression of value, simplest first, cut at the limit, and cut
// where the engine's working memory (SUBSETS_TREES_MAX) or
// SOLUTIONS_TEXT_MAX would be passed: --all holds at most some 16 MB a
// thread.
SolutionList list_solutions(const Problem& problem, int64_t value, size_t limit);

// How hard the problem is, for the best value `value` of its search.
Difficulty measure_difficulty(const Problem& problem, int64_t value);

// The lines of --help that describe the modes.
extern const char* const MODES_USAGE;
