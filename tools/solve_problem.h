// SPDX-License-Identifier: GPL-3.0-or-later
// One problem solved for numerante-solve: the search, and the modes on its
// best value, gathered as values that the text and JSON forms write.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "problem/problem.h"
#include "solve_modes.h"
#include "solver/operation_list.h"
#include "solver/search.h"

struct SolveResult {
    Problem problem;
    int64_t best_value = 0;
    bool exact = false;
    std::string best_text;
    int positions_reached = 0;
    int seen_count = 0;
    std::vector<Operation> operations;
    // The time the search took, from the machine's monotonic clock.
    double seconds = 0;
    // With --all.
    std::optional<SolutionList> solutions;
    // With --difficulty.
    std::optional<Difficulty> difficulty;
};

// Prepares and runs the search in `state` and gathers the result, with the
// modes asked for.
SolveResult solve_problem(SearchState& state, const Problem& problem, const SolveModes& modes = {});
