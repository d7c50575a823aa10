#include "solve_answer.h"

#include "solve_cli.h"
#include "solve_report.h"

void answer_input(const SolveOptions& options, SearchState& state, const ProblemInput& input,
                  Answer& answer) {
    std::optional<ProblemEntry> parsed;
    if (input.from_line) {
        parsed = problem_from_line(input.line, input.line_number);
        if (!parsed)
            return;
    }
    const ProblemEntry& entry = parsed ? *parsed : input.entry;
    if (!entry.valid) {
        answer.error = entry.error;
        return;
    }
    const SolveResult result = solve_problem(state, entry.problem);
    if (options.json) {
        answer.out = result_json(result);
        if (entry.record > 0)
            answer.out.replace(0, 1, "{\"record\":" + std::to_string(entry.record) + ",");
    } else {
        if (entry.record > 0)
            answer.out = "Número de problema: " + std::to_string(entry.record) + "\n";
        answer.out += result_text(result);
    }
}

const char* answer_separator(const SolveOptions& options) {
    return options.json ? "" : "\n";
}
