// SPDX-License-Identifier: GPL-3.0-or-later
#include "solve_problem.h"

#include <chrono>

SolveResult solve_problem(SearchState& state, const Problem& problem, const SolveModes& modes) {
    SolveResult result;
    result.problem = problem;
    Position root = search_prepare(state, problem);
    auto start = std::chrono::steady_clock::now();
    search_run(state, root, nullptr);
    auto end = std::chrono::steady_clock::now();
    result.seconds = std::chrono::duration<double>(end - start).count();
    result.best_value = state.best_value;
    result.exact = state.best_value == problem.values[PROBLEM_TARGET];
    result.best_text = state.best_text.data();
    result.positions_reached = state.positions_reached;
    result.seen_count = state.seen_count;
    result.operations = operation_list(result.best_text);
    if (modes.simplest)
        apply_simplest(problem, result.best_value, result.best_text, result.operations);
    if (modes.all)
        result.solutions = list_solutions(problem, result.best_value, modes.all_limit);
    if (modes.difficulty)
        result.difficulty = measure_difficulty(problem, result.best_value);
    return result;
}
