// SPDX-License-Identifier: GPL-3.0-or-later
#include "solve_answer.h"

#include <utility>

#include "solve_check.h"
#include "solve_json.h"
#include "solve_options.h"
#include "solve_report.h"
#include "solver/arithmetic.h"

namespace {

// Under --check: the line's problem part, and its steps in `steps`.
std::optional<ProblemEntry> checked_line(const ProblemInput& input, std::string_view& steps) {
    const std::optional<CheckLine> split = split_check_line(input.line);
    std::optional<ProblemEntry> parsed =
        problem_from_line(split ? split->problem : std::string_view(input.line), input.line_number);
    if (!parsed && split && split->problem.find_first_not_of(" \t\r") == std::string_view::npos) {
        // Steps with nothing to check them against: no blank line to skip.
        parsed.emplace();
        parsed->error =
            "línea " + std::to_string(input.line_number) + ": falta el problema antes de «|»";
    } else if (parsed && parsed->valid && !split) {
        parsed->valid = false;
        parsed->error = "línea " + std::to_string(input.line_number) +
                        ": falta «|» y tus operaciones tras el problema";
    }
    if (split)
        steps = split->steps;
    return parsed;
}

}  // namespace

InputWork take_input_work(const SolveOptions& options, ProblemInput& input) {
    if (!input.from_line)
        return input.entry.valid ? InputWork::search : InputWork::message;
    std::string_view steps;
    std::optional<ProblemEntry> parsed = options.check
                                             ? checked_line(input, steps)
                                             : problem_from_line(input.line, input.line_number);
    if (!parsed)
        return InputWork::none;
    if (parsed->valid)
        return InputWork::search;
    input.entry = std::move(*parsed);
    input.from_line = false;
    return InputWork::message;
}

void answer_input(const SolveOptions& options, SearchState& state, const ProblemInput& input,
                  Answer& answer) {
    std::optional<ProblemEntry> parsed;
    std::string_view steps;
    if (input.from_line) {
        parsed = options.check ? checked_line(input, steps)
                               : problem_from_line(input.line, input.line_number);
        if (!parsed)
            return;
    } else if (options.check && !options.problem_arguments.empty()) {
        steps = options.problem_arguments.front();
    }
    const ProblemEntry& entry = parsed ? *parsed : input.entry;
    if (!entry.valid) {
        answer.error = entry.error;
        return;
    }
    const SolveResult result = solve_problem(state, entry.problem, options.modes);
    std::optional<StepsCheck> check;
    if (options.check) {
        check = check_steps(entry.problem, steps);
        if (!check->valid)
            answer.error = (input.from_line ? "línea " + std::to_string(input.line_number) + ": "
                                            : std::string()) +
                           steps_check_message(*check);
    }
    const uint64_t best_distance =
        distance_between(result.best_value, entry.problem.values[PROBLEM_TARGET]);
    std::string& out = answer.out;
    if (options.json) {
        append_answer_json(out, entry.record, result, check ? &*check : nullptr, best_distance);
    } else {
        if (entry.record > 0) {
            out += "Número de problema: ";
            out += std::to_string(entry.record);
            out += '\n';
        }
        append_result_text(out, result);
        if (check)
            append_check_text(out, *check, best_distance);
    }
}

const char* answer_separator(const SolveOptions& options) {
    return options.json ? "" : "\n";
}
