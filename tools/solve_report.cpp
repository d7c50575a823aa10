#include "solve_report.h"

#include <charconv>
#include <chrono>
#include <cstdio>

#include "solver/operation_list.h"

namespace {

// Microseconds, with a full stop whatever the locale.
std::string seconds_text(double seconds) {
    char buffer[64];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

std::string json_string(const std::string& text) {
    std::string out = "\"";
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
    return out + "\"";
}

}  // namespace

SolveResult solve_problem(SearchState& state, const Problem& problem) {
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
    return result;
}

std::string result_text(const SolveResult& r) {
    std::string out = "Meta: " + std::to_string(r.problem.values[PROBLEM_TARGET]) + "  Números:";
    for (int k = 1; k < PROBLEM_VALUE_COUNT; ++k) {
        out += " " + std::to_string(r.problem.values[k]);
    }
    out += "\nTiempo empleado: " + seconds_text(r.seconds) + " segundos\n";
    out += "Extensión: " + std::to_string(r.positions_reached) + " / " +
           std::to_string(r.seen_count) + "\n";
    out += "Número obtenido: " + std::to_string(r.best_value) + "\n";
    if (r.exact)
        out += "¡ Exacto !\n";
    out += "Operaciones:\n";
    for (const std::string& line : r.operations)
        out += "  " + line + "\n";
    return out;
}

std::string result_json(const SolveResult& r) {
    std::string out = "{\"target\":" + std::to_string(r.problem.values[PROBLEM_TARGET]);
    out += ",\"numbers\":[";
    for (int k = 1; k < PROBLEM_VALUE_COUNT; ++k) {
        if (k > 1)
            out += ",";
        out += std::to_string(r.problem.values[k]);
    }
    out += "],\"best_value\":" + std::to_string(r.best_value);
    out += std::string(",\"exact\":") + (r.exact ? "true" : "false");
    out += ",\"best_text\":" + json_string(r.best_text);
    out += ",\"positions_reached\":" + std::to_string(r.positions_reached);
    out += ",\"seen_count\":" + std::to_string(r.seen_count);
    out += ",\"operations\":[";
    for (size_t k = 0; k < r.operations.size(); ++k) {
        if (k > 0)
            out += ",";
        out += json_string(r.operations[k]);
    }
    out += "],\"seconds\":" + seconds_text(r.seconds) + "}\n";
    return out;
}
