#include "solve_report.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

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

std::vector<SolveResult> solve_problems(std::span<const Problem> problems,
                                        std::span<const std::unique_ptr<SearchState>> states,
                                        const SolveModes& modes) {
    std::vector<SolveResult> results(problems.size());
    std::atomic<size_t> next{0};
    auto work = [&](SearchState& state) {
        for (size_t k = next++; k < problems.size(); k = next++) {
            results[k] = solve_problem(state, problems[k], modes);
        }
    };
    size_t threads = std::min(states.size(), problems.size());
    if (threads <= 1) {
        if (!states.empty())
            work(*states[0]);
        return results;
    }
    std::vector<std::thread> workers;
    for (size_t t = 0; t < threads; ++t)
        workers.emplace_back(work, std::ref(*states[t]));
    for (std::thread& w : workers)
        w.join();
    return results;
}

std::string result_text(const SolveResult& r) {
    std::string out = "Meta: " + std::to_string(r.problem.values[PROBLEM_TARGET]) + "  Números:";
    for (int k = 1; k < PROBLEM_VALUE_COUNT; ++k) {
        out += ' ';
        out += std::to_string(r.problem.values[k]);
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
    if (r.solutions)
        out += solutions_text(*r.solutions);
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
    out += "]";
    if (r.solutions)
        out += solutions_json(*r.solutions);
    out += ",\"seconds\":" + seconds_text(r.seconds) + "}\n";
    return out;
}
