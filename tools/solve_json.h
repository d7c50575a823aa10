// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON form of numerante-solve's answers: one object a line, every key
// of it written here through json_writer.h.
#pragma once

#include <cstdint>
#include <string>

#include "json_writer.h"
#include "solve_problem.h"
#include "solver/step_check.h"

// Appends the answer's object and a newline. Its keys in order: record
// (only when `record` > 0, a problem of a table), target, numbers,
// best_value, exact, best_text, positions_reached, seen_count, operations;
// with --all solution_count, solutions and solutions_cut; with
// --difficulty difficulty, exact_solutions, solutions_capped,
// fewest_steps, needs_division and largest_value; seconds; with
// `check` (--check) check_steps, check_value, check_distance,
// check_matches_best and check_error, the steps taken before a refused one
// and nulls for a refused answer.
void append_answer_json(std::string& out, int64_t record, const SolveResult& result,
                        const StepsCheck* check, uint64_t best_distance);

// The problem's keys, target and numbers, as every answer has them.
void problem_members(JsonWriter& json, const Problem& problem);
