// SPDX-License-Identifier: GPL-3.0-or-later
#include "solve_check.h"

#include "solver/operation_list.h"

// A const at namespace scope would be private to this source; the extern declaration in the
// header, included above, is what lets solve_cli.cpp link to it.
const char* const CHECK_USAGE =
    "  --check      comprueba tus operaciones: el primer argumento son los\n"
    "               PASOS, separados por «;», cada uno «A op B» con op uno de\n"
    "               + - * / (también x, ×, : y ÷), con o sin blancos, y si se\n"
    "               quiere «= R», que entonces debe ser el resultado; después\n"
    "               la meta y los números. Sin problema en la línea de\n"
    "               órdenes, cada línea de la entrada es «META N1 ... N6 |\n"
    "               PASOS». Tras la respuesta salen tus pasos, «Tu número:\n"
    "               V, a D» y si igualas al mejor; en JSON, las claves\n"
    "               check_steps, check_value, check_distance,\n"
    "               check_matches_best y check_error. Un paso que no vale\n"
    "               recibe un mensaje con su número y el motivo (estado 1).\n";

bool check_matches_best(const StepsCheck& check, uint64_t best_distance) {
    return check.number.distance == best_distance;
}

std::optional<CheckLine> split_check_line(std::string_view line) {
    const size_t bar = line.find('|');
    // The first bar decides, so a later one stays in the steps. With a bar at the very end the
    // steps are empty, not missing.
    if (bar == std::string_view::npos)
        return std::nullopt;
    return CheckLine{line.substr(0, bar), line.substr(bar + 1)};
}

void append_check_text(std::string& out, const StepsCheck& check, uint64_t best_distance) {
    if (!check.valid)
        return;
    out += "Tus operaciones:\n";
    for (const PracticeStep& s : check.practice.steps) {
        out += "  ";
        out += operation_line(s.operation);
        out += '\n';
    }
    out += "Tu número: " + std::to_string(check.number.value) + ", a " +
           std::to_string(check.number.distance) + "\n";
    out += check_matches_best(check, best_distance) ? "Igualas al mejor: sí\n"
                                                    : "Igualas al mejor: no\n";
}
