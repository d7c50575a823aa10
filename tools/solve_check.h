// SPDX-License-Identifier: GPL-3.0-or-later
// numerante-solve --check: the player's own steps checked against the
// rules of the search (solver/step_check.h) and set beside the best answer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "solver/step_check.h"

// A line of standard input under --check: "TARGET N1 ... N6 | STEPS". The
// problem part and the steps; nothing when the line has no "|".
struct CheckLine {
    std::string_view problem;
    std::string_view steps;
};
std::optional<CheckLine> split_check_line(std::string_view line);

// After the usual answer: the player's steps, "Tu número: V, a D" and
// whether it is as close as the best; nothing for a refused answer.
void append_check_text(std::string& out, const StepsCheck& check, uint64_t best_distance);

// Whether the player's number is as close to the target as the best.
bool check_matches_best(const StepsCheck& check, uint64_t best_distance);

// The lines of --help on --check.
extern const char* const CHECK_USAGE;
