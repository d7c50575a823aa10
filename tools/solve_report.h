// SPDX-License-Identifier: GPL-3.0-or-later
// Solving problems for numerante-solve and writing the answers: the text
// the result panel shows (Spanish, UTF-8) or one JSON object a line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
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

// Appends the result as the panel shows it, with the problem above it,
// ending with a newline; "Operaciones:" only when there is one. Appending
// lets a caller keep one buffer.
void append_result_text(std::string& out, const SolveResult& result);

// A step line such as "25 - -927 = 952" as the text form writes it, each
// negative operand in parentheses: "25 - (-927) = 952".
std::string step_text(std::string_view line);

// Appends the members of the result's JSON object, without the braces: the
// keys target, numbers, best_value, exact, best_text, positions_reached,
// seen_count, operations and seconds.
void append_json_fields(std::string& out, const SolveResult& result);

// The text as a JSON string, quotes and escapes included.
void append_json_string(std::string& out, const std::string& text);
