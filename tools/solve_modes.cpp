// SPDX-License-Identifier: GPL-3.0-or-later
#include "solve_modes.h"

#include <charconv>
#include <optional>

#include "solve_report.h"
#include "solver/operation_list.h"
#include "solver/subsets.h"

namespace {

// The working memory of the subsets engine, one for each thread that
// answers problems, reused from problem to problem.
SubsetsArena& thread_arena() {
    // Made when a thread first calls this and destroyed when that thread ends. No lock is needed
    // as long as the reference stays within its thread.
    thread_local SubsetsArena arena;
    return arena;
}

// Both the check of N and the text of its error message use this bound.
constexpr size_t MAX_LIMIT = 1000000000;

}  // namespace

// The header's extern declaration gives this constant external linkage; a const at namespace scope
// would otherwise be private to its source file. The 512 KB in the text repeats SOLUTIONS_TEXT_MAX
// by hand, so the two must be changed together.
const char* const MODES_USAGE =
    "  --simplest   en lugar de la expresión de la búsqueda, la más sencilla\n"
    "               del mismo número obtenido: la de menos operaciones; entre\n"
    "               ellas, la de menor resultado más grande (intermedio o\n"
    "               final); entre ellas, la primera por sus pasos ordenados\n"
    "               por resultado, primer operando, operación (+ - * /) y\n"
    "               segundo operando. Lo demás de la respuesta no cambia.\n"
    "  --all[=N]    además, todas las expresiones distintas del número\n"
    "               obtenido, de la más sencilla a la menos, en ese orden: dos\n"
    "               son la misma si tienen los mismos pasos, en cualquier\n"
    "               orden, y ninguna multiplica ni divide por 1. Con N, solo\n"
    "               las N primeras, y se dice que la lista se cortó (también\n"
    "               pasados 512 KB de pasos o 2^14 expresiones a medio hacer).\n"
    "               En JSON, las claves solution_count, solutions y\n"
    "               solutions_cut.\n"
    "               Un paso se escribe con el operando mayor delante, como\n"
    "               100 * 6 = 600; las operaciones son las de la búsqueda.\n";

// The result says only whether the argument belongs to the modes. A badly written --all=N also
// returns true, so the caller has to look at error as well.
bool parse_mode_option(std::string_view argument, SolveModes& modes, std::string& error) {
    if (argument == "--simplest") {
        modes.simplest = true;
        return true;
    }
    if (argument == "--all") {
        modes.all = true;
        // A plain --all removes the limit of an earlier --all=N: the last one given wins.
        modes.all_limit = 0;
        return true;
    }
    if (!argument.starts_with("--all="))
        return false;
    std::string_view text = argument.substr(6);
    size_t limit = 0;
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), limit);
    // from_chars takes no minus sign for an unsigned type, so "-3" fails outright. "12x" parses as
    // 12 but stops before the end, and a number too large for size_t sets failure.
    if (text.empty() || failure != std::errc() || end != text.data() + text.size() || limit < 1 ||
        limit > MAX_LIMIT) {
        error = "--all: «" + std::string(text) + "» no es un número de soluciones de 1 a " +
                std::to_string(MAX_LIMIT);
        return true;
    }
    // Written only after every check has passed, so a bad limit changes nothing.
    modes.all = true;
    modes.all_limit = limit;
    return true;
}

void apply_simplest(const Problem& problem, int64_t value, std::string& best_text,
                    std::vector<std::string>& operations) {
    std::optional<SubsetSolution> s = subsets_simplest(thread_arena(), problem, value);
    if (!s)
        return;
    // The text and the operation lines are replaced together, so they always describe the same
    // expression.
    best_text = s->text;
    operations.clear();
    for (const Operation& o : s->steps)
        operations.push_back(operation_line(o));
}

SolutionList list_solutions(const Problem& problem, int64_t value, size_t limit) {
    SubsetSolutions found = subsets_all(thread_arena(), problem, value, limit);
    SolutionList list;
    list.value = value;
    list.cut = found.cut;
    // Runs over all the solutions of the list, not for each one separately.
    size_t text = 0;
    for (const SubsetSolution& s : found.solutions) {
        std::vector<std::string> lines;
        for (const Operation& o : s.steps) {
            lines.push_back(operation_line(o));
            // Each step counts two characters more than its line: "100 * 6 = 600" has 13 and adds
            // 15.
            text += lines.back().size() + 2;
        }
        // Checked before the solution is stored, so one that would pass the maximum is dropped
        // whole. Those kept are the first ones in the engine's order.
        if (text > SOLUTIONS_TEXT_MAX) {
            list.cut = true;
            break;
        }
        list.solutions.push_back(std::move(lines));
    }
    return list;
}

std::string solutions_text(const SolutionList& list) {
    // The number of solutions kept in the list; when it was cut, more may exist.
    std::string out = "Soluciones: " + std::to_string(list.solutions.size());
    if (list.cut)
        out += " (lista cortada)";
    out += "\n";
    for (const std::vector<std::string>& steps : list.solutions) {
        out += "  ";
        // A solution with no step would print as an empty line, so the value stands in its place.
        if (steps.empty())
            out += std::to_string(list.value);
        for (size_t k = 0; k < steps.size(); ++k)
            out += (k > 0 ? "; " : "") + step_text(steps[k]);
        out += "\n";
    }
    return out;
}

std::string solutions_json(const SolutionList& list) {
    std::string out = ",\"solution_count\":" + std::to_string(list.solutions.size());
    out += ",\"solutions\":[";
    // A solution with no step becomes an empty array here, unlike in the text form, which prints
    // the value.
    for (size_t k = 0; k < list.solutions.size(); ++k) {
        out += k > 0 ? ",[" : "[";
        // A step line holds digits, blanks, signs and operators only:
        // nothing to escape.
        for (size_t j = 0; j < list.solutions[k].size(); ++j)
            out += (j > 0 ? ",\"" : "\"") + list.solutions[k][j] + "\"";
        out += "]";
    }
    // The std::string is needed to join the two parts: a literal and a char pointer cannot be
    // added.
    out += std::string("],\"solutions_cut\":") + (list.cut ? "true" : "false");
    return out;
}
