// SPDX-License-Identifier: GPL-3.0-or-later
#include "solve_json.h"

#include "json_writer.h"
#include "solve_check.h"

namespace {

void operations_array(JsonWriter& json, const std::vector<Operation>& operations) {
    json_begin_array(json);
    for (const Operation& o : operations)
        json_string(json, operation_line(o));
    json_end_array(json);
}

void result_members(JsonWriter& json, const SolveResult& r) {
    problem_members(json, r.problem);
    json_key(json, "best_value");
    json_number(json, r.best_value);
    json_key(json, "exact");
    json_bool(json, r.exact);
    json_key(json, "best_text");
    json_string(json, r.best_text);
    json_key(json, "positions_reached");
    json_number(json, r.positions_reached);
    json_key(json, "seen_count");
    json_number(json, r.seen_count);
    json_key(json, "operations");
    operations_array(json, r.operations);
}

void solutions_members(JsonWriter& json, const SolutionList& list) {
    json_key(json, "solution_count");
    json_number(json, static_cast<int64_t>(list.solutions.size()));
    json_key(json, "solutions");
    json_begin_array(json);
    for (const std::vector<Operation>& steps : list.solutions)
        operations_array(json, steps);
    json_end_array(json);
    json_key(json, "solutions_cut");
    json_bool(json, list.cut);
}

void difficulty_members(JsonWriter& json, const Difficulty& d) {
    json_key(json, "difficulty");
    json_number(json, d.band);
    json_key(json, "exact_solutions");
    json_number(json, static_cast<int64_t>(d.exact_solutions));
    json_key(json, "solutions_capped");
    json_bool(json, d.capped);
    json_key(json, "fewest_steps");
    json_number(json, d.fewest_steps);
    json_key(json, "needs_division");
    json_bool(json, d.needs_division);
    json_key(json, "largest_value");
    json_number(json, d.largest_value);
}

void check_members(JsonWriter& json, const StepsCheck& check, uint64_t best_distance) {
    json_key(json, "check_steps");
    json_begin_array(json);
    for (const PracticeStep& s : check.practice.steps)
        json_string(json, operation_line(s.operation));
    json_end_array(json);
    json_key(json, "check_value");
    check.valid ? json_number(json, check.number.value) : json_null(json);
    json_key(json, "check_distance");
    check.valid ? json_number(json, static_cast<int64_t>(check.number.distance)) : json_null(json);
    json_key(json, "check_matches_best");
    check.valid ? json_bool(json, check_matches_best(check, best_distance)) : json_null(json);
    json_key(json, "check_error");
    check.valid ? json_null(json) : json_string(json, steps_check_message(check));
}

}  // namespace

void problem_members(JsonWriter& json, const Problem& problem) {
    json_key(json, "target");
    json_number(json, problem.values[PROBLEM_TARGET]);
    json_key(json, "numbers");
    json_begin_array(json);
    for (int k = 1; k < PROBLEM_VALUE_COUNT; ++k)
        json_number(json, problem.values[k]);
    json_end_array(json);
}

void append_answer_json(std::string& out, int64_t record, const SolveResult& result,
                        const StepsCheck* check, uint64_t best_distance) {
    JsonWriter json(out);
    json_begin_object(json);
    if (record > 0) {
        json_key(json, "record");
        json_number(json, record);
    }
    result_members(json, result);
    if (result.solutions)
        solutions_members(json, *result.solutions);
    if (result.difficulty)
        difficulty_members(json, *result.difficulty);
    json_key(json, "seconds");
    json_fixed(json, result.seconds);
    if (check)
        check_members(json, *check, best_distance);
    json_end_object(json);
    out += '\n';
}
