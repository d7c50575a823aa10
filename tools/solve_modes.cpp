// SPDX-License-Identifier: GPL-3.0-or-later
#include "solve_modes.h"

#include <charconv>
#include <optional>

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
    "  --difficulty además, lo difícil que es el problema, de 1 (fácil) a 5\n"
    "               (difícil), por cuántas soluciones exactas tiene (contadas\n"
    "               como --all, hasta 1000), los pasos de la más sencilla, si\n"
    "               todas dividen y el mayor resultado de la más sencilla. En\n"
    "               texto, la línea «Dificultad: D (S soluciones exactas, P\n"
    "               pasos)»; en JSON, las claves difficulty, exact_solutions,\n"
    "               solutions_capped, fewest_steps, needs_division y\n"
    "               largest_value. La regla está en difficulty.md.\n"
    "               Un paso se escribe con el operando mayor delante, como\n"
    "               100 * 6 = 600; las operaciones son las de la búsqueda.\n";

bool parse_all_limit(std::string_view text, size_t& limit, std::string& error) {
    size_t n = 0;
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || failure != std::errc() || end != text.data() + text.size() || n < 1 ||
        n > MAX_LIMIT) {
        error = "--all: «" + std::string(text) + "» no es un número de soluciones de 1 a " +
                std::to_string(MAX_LIMIT);
        return false;
    }
    limit = n;
    return true;
}

void apply_simplest(const Problem& problem, int64_t value, std::string& best_text,
                    std::vector<Operation>& operations) {
    std::optional<SubsetSolution> s = subsets_simplest(thread_arena(), problem, value);
    if (!s)
        return;
    best_text = s->text;
    operations.assign(s->steps.begin(), s->steps.end());
}

Difficulty measure_difficulty(const Problem& problem, int64_t value) {
    return problem_difficulty(thread_arena(), problem, value);
}

SolutionList list_solutions(const Problem& problem, int64_t value, size_t limit) {
    SubsetSolutions found = subsets_all(thread_arena(), problem, value, limit);
    SolutionList list;
    list.value = value;
    list.cut = found.cut;
    size_t text = 0;
    for (const SubsetSolution& s : found.solutions) {
        for (const Operation& o : s.steps)
            text += operation_line(o).size() + 2;
        if (text > SOLUTIONS_TEXT_MAX) {
            list.cut = true;
            break;
        }
        list.solutions.emplace_back(s.steps.begin(), s.steps.end());
    }
    return list;
}
