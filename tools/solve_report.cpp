// SPDX-License-Identifier: GPL-3.0-or-later
#include "solve_report.h"

#include <chrono>
#include <cstdio>

#include "solver/operation_list.h"
#include "system/decimal_text.h"

namespace {

// Microseconds, with a full stop whatever the locale.
void append_seconds(std::string& out, double seconds) {
    out += fixed_decimal_text(seconds, 6);
}

}  // namespace

void append_json_string(std::string& out, const std::string& text) {
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
            out += buffer;
        } else {
            out += c;
        }
    }
    out += '"';
}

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
    result.operations = operation_lines(result.best_text);
    if (modes.simplest)
        apply_simplest(problem, result.best_value, result.best_text, result.operations);
    if (modes.all)
        result.solutions = list_solutions(problem, result.best_value, modes.all_limit);
    return result;
}

void append_result_text(std::string& out, const SolveResult& r) {
    out += "Meta: ";
    append_number(out, r.problem.values[PROBLEM_TARGET]);
    out += "  Números:";
    for (int k = 1; k < PROBLEM_VALUE_COUNT; ++k) {
        out += ' ';
        append_number(out, r.problem.values[k]);
    }
    out += "\nTiempo empleado: ";
    append_seconds(out, r.seconds);
    out += " segundos\nExtensión: ";
    append_number(out, r.positions_reached);
    out += " / ";
    append_number(out, r.seen_count);
    out += "\nNúmero obtenido: ";
    append_number(out, r.best_value);
    out += '\n';
    if (r.exact)
        out += "¡ Exacto !\n";
    if (!r.operations.empty())
        out += "Operaciones:\n";
    for (const std::string& line : r.operations) {
        out += "  ";
        out += step_text(line);
        out += '\n';
    }
    if (r.solutions)
        out += solutions_text(*r.solutions);
}

std::string step_text(std::string_view line) {
    // "A op B = C": the operands are the first and third words.
    std::string out;
    int word = 0;
    size_t k = 0;
    while (k < line.size()) {
        size_t end = line.find(' ', k);
        if (end == std::string_view::npos)
            end = line.size();
        const std::string_view w = line.substr(k, end - k);
        const bool operand = word == 0 || word == 2;
        if (operand && w.size() > 1 && w[0] == '-') {
            out += '(';
            out += w;
            out += ')';
        } else {
            out += w;
        }
        if (end < line.size())
            out += ' ';
        k = end + 1;
        ++word;
    }
    return out;
}

void append_json_fields(std::string& out, const SolveResult& r) {
    out += "\"target\":";
    append_number(out, r.problem.values[PROBLEM_TARGET]);
    out += ",\"numbers\":[";
    for (int k = 1; k < PROBLEM_VALUE_COUNT; ++k) {
        if (k > 1)
            out += ',';
        append_number(out, r.problem.values[k]);
    }
    out += "],\"best_value\":";
    append_number(out, r.best_value);
    out += r.exact ? ",\"exact\":true" : ",\"exact\":false";
    out += ",\"best_text\":";
    append_json_string(out, r.best_text);
    out += ",\"positions_reached\":";
    append_number(out, r.positions_reached);
    out += ",\"seen_count\":";
    append_number(out, r.seen_count);
    out += ",\"operations\":[";
    for (size_t k = 0; k < r.operations.size(); ++k) {
        if (k > 0)
            out += ',';
        append_json_string(out, r.operations[k]);
    }
    out += ']';
    if (r.solutions)
        out += solutions_json(*r.solutions);
    out += ",\"seconds\":";
    append_seconds(out, r.seconds);
}
