// Solving problems for numerante-solve and writing the answers: the text
// the result panel shows (Spanish, UTF-8) or one JSON object a line.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "problem/problem.h"
#include "solve_modes.h"
#include "solver/search.h"

struct SolveResult {
    Problem problem;
    int64_t best_value = 0;
    bool exact = false;
    std::string best_text;
    int positions_reached = 0;
    int seen_count = 0;
    std::vector<std::string> operations;
    // The time the search took, from the machine's monotonic clock.
    double seconds = 0;
    // With --all.
    std::optional<SolutionList> solutions;
};

// Prepares and runs the search in `state` and gathers the result, with the
// modes asked for.
SolveResult solve_problem(SearchState& state, const Problem& problem, const SolveModes& modes = {});

// Solves every problem on up to `states.size()` threads, one state each;
// results[k] is the answer to problems[k] whatever the order of solving.
std::vector<SolveResult> solve_problems(std::span<const Problem> problems,
                                        std::span<const std::unique_ptr<SearchState>> states,
                                        const SolveModes& modes = {});

// The result as the panel shows it, with the problem above it; ends with a
// newline.
std::string result_text(const SolveResult& result);

// One JSON object on one line, ending with a newline, with the keys target,
// numbers, best_value, exact, best_text, positions_reached, seen_count,
// operations, with --all solution_count, solutions and solutions_cut, and
// seconds.
std::string result_json(const SolveResult& result);
