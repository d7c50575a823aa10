// SPDX-License-Identifier: GPL-3.0-or-later
// For the tests in which a player reads the whole program's screen and
// answers it: the problem shown, the engine's best answer of a problem
// and the keys that type its steps.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "problem/problem.h"
#include "solver/operation_list.h"
#include "solver/search.h"

namespace quiz_screen {

// Line n of the screen, as UTF-8.
inline std::string line(int n) {
    return screen_line_utf8(n);
}

// The problem in the boxes of lines 6 (the numbers) and 9 (the target).
inline Problem problem_on_screen() {
    Problem p;
    std::istringstream numbers(line(6));
    int i = 1;
    for (std::string word; numbers >> word && i < PROBLEM_VALUE_COUNT;) {
        if (word != "│")
            p.values[i++] = std::stoi(word);
    }
    std::istringstream target(line(9));
    for (std::string word; target >> word;) {
        if (word != "│")
            p.values[0] = std::stoi(word);
    }
    return p;
}

// The search's best answer: its value, distance and steps.
struct Best {
    int64_t value;
    uint64_t distance;
    std::vector<Operation> steps;
};

inline Best best_of(const Problem& problem) {
    auto state = std::make_unique<SearchState>();
    search_run(*state, search_prepare(*state, problem), nullptr);
    return {state->best_value, state->best_distance, operation_list(state->best_text.data())};
}

// The steps as typed, each ended by ENTER.
inline std::string typed(const std::vector<Operation>& steps) {
    std::string keys;
    for (const Operation& s : steps)
        keys += std::to_string(s.left) + " " + s.op + " " + std::to_string(s.right) + "\r";
    return keys;
}

}  // namespace quiz_screen
