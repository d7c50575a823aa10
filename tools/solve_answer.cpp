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
    const SolveResult result = solve_problem(state, entry.problem, options.modes);
    std::string& out = answer.out;
    if (options.json) {
        out += '{';
        if (entry.record > 0) {
            out += "\"record\":";
            out += std::to_string(entry.record);
            out += ',';
        }
        append_json_fields(out, result);
        out += "}\n";
    } else {
        if (entry.record > 0) {
            out += "Número de problema: ";
            out += std::to_string(entry.record);
            out += '\n';
        }
        append_result_text(out, result);
    }
}

const char* answer_separator(const SolveOptions& options) {
    return options.json ? "" : "\n";
}
