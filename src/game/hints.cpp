// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/hints.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "solver/operation_list.h"

namespace {

// The number the answer passes through just before its last step: the
// operand of that step made by steps, the larger when both are. Told from
// the postfix text, where a value made by steps is known for one.
bool last_made_operand(const SubsetSolution& s, int64_t& out) {
    struct Item {
        int64_t value;
        bool made;
    };
    std::vector<Item> stack;
    std::vector<Operation> steps = operation_list(s.text);
    size_t next_step = 0;
    size_t start = 0;
    while (start <= s.text.size()) {
        size_t end = std::min(s.text.find(',', start), s.text.size());
        std::string_view token = std::string_view(s.text).substr(start, end - start);
        start = end + 1;
        bool op = token == "+" || token == "-" || token == "*" || token == "/";
        if (!op) {
            stack.push_back({0, false});
            continue;
        }
        if (stack.size() < 2 || next_step >= steps.size())
            return false;
        Item b = stack.back();
        stack.pop_back();
        Item a = stack.back();
        stack.pop_back();
        const Operation& step = steps[next_step++];
        if (next_step == steps.size()) {
            bool any = false;
            for (const Item& i : {a, b}) {
                if (i.made && (!any || i.value > out)) {
                    out = i.value;
                    any = true;
                }
            }
            return any;
        }
        stack.push_back({step.result, true});
    }
    return false;
}

}  // namespace

std::string round_hint(int number, uint64_t best_distance, const SubsetSolution& simplest) {
    switch (number) {
        case 1:
            if (best_distance == 0)
                return "Hay solución exacta";
            return "No hay solución exacta: lo mejor está a " + std::to_string(best_distance);
        case 2: {
            if (simplest.steps.empty())
                return "Lo mejor es uno de los números";
            if (simplest.steps.size() == 1)
                return "Basta una operación";
            int64_t through = 0;
            if (!last_made_operand(simplest, through))
                through = simplest.steps.front().result;
            std::string text = "Pasa por ";
            append_number(text, through);
            return text;
        }
        case 3:
            if (simplest.steps.empty())
                return "Lo mejor es " + simplest.text;
            return "Primer paso: " + operation_line(simplest.steps.front());
        default:
            return {};
    }
}

int points_after_hints(int points, int hints) {
    return std::max(0, points - HINT_POINTS * std::max(0, hints));
}
