// SPDX-License-Identifier: GPL-3.0-or-later
#include "solve_report.h"

#include "json_writer.h"

namespace {

void append_operand(std::string& out, int64_t value) {
    if (value < 0)
        out += '(';
    append_number(out, value);
    if (value < 0)
        out += ')';
}

// "Soluciones: N", with " (lista cortada)" when cut, then one line a
// solution, steps separated by "; " (the number alone for a solution with
// no step).
void append_solutions_text(std::string& out, const SolutionList& list) {
    out += "Soluciones: " + std::to_string(list.solutions.size());
    if (list.cut)
        out += " (lista cortada)";
    out += "\n";
    for (const std::vector<Operation>& steps : list.solutions) {
        out += "  ";
        if (steps.empty())
            append_number(out, list.value);
        for (size_t k = 0; k < steps.size(); ++k) {
            if (k > 0)
                out += "; ";
            out += step_text(steps[k]);
        }
        out += "\n";
    }
}

// "Dificultad: 3 (42 soluciones exactas, 4 pasos)"; a count at the cap
// is "1000 o más".
void append_difficulty_text(std::string& out, const Difficulty& d) {
    out += "Dificultad: ";
    append_number(out, d.band);
    out += " (";
    append_number(out, static_cast<int64_t>(d.exact_solutions));
    if (d.capped)
        out += " o más";
    out += d.exact_solutions == 1 && !d.capped ? " solución exacta, " : " soluciones exactas, ";
    append_number(out, d.fewest_steps);
    out += d.fewest_steps == 1 ? " paso)\n" : " pasos)\n";
}

}  // namespace

std::string step_text(const Operation& o) {
    std::string out;
    append_operand(out, o.left);
    out += ' ';
    out += o.op;
    out += ' ';
    append_operand(out, o.right);
    out += " = ";
    append_number(out, o.result);
    return out;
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
    append_fixed(out, r.seconds);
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
    for (const Operation& o : r.operations) {
        out += "  ";
        out += step_text(o);
        out += '\n';
    }
    if (r.difficulty)
        append_difficulty_text(out, *r.difficulty);
    if (r.solutions)
        append_solutions_text(out, *r.solutions);
}
