// SPDX-License-Identifier: GPL-3.0-or-later
#include "problem/problem.h"

#include <algorithm>

bool is_normal_number(int32_t value) {
    // Membership counts, not range: 10 and 25 pass, 11 does not.
    return std::find(NORMAL_NUMBERS.begin(), NORMAL_NUMBERS.end(), value) != NORMAL_NUMBERS.end();
}

bool obeys_value_rules(const Problem& problem, ProblemKind kind) {
    const auto& v = problem.values;
    bool normal = kind == PROBLEM_NORMAL;
    int32_t low = normal ? NORMAL_TARGET_MIN : EXTENDED_TARGET_MIN;
    int32_t high = normal ? NORMAL_TARGET_MAX : EXTENDED_TARGET_MAX;
    // Both limits are allowed, and the two ranges do not meet: 999 is a normal target, 1000 an
    // extended one.
    if (v[PROBLEM_TARGET] < low || v[PROBLEM_TARGET] > high)
        return false;
    // Starts at entry 1 because entry 0 is the target.
    return std::all_of(v.begin() + 1, v.end(), [normal](int32_t n) {
        return normal ? is_normal_number(n) : n >= NUMBER_MIN && n <= NUMBER_MAX;
    });
}

std::string problem_values_text(const Problem& problem, char separator) {
    std::string text;
    for (int i = 0; i < PROBLEM_VALUE_COUNT; ++i) {
        if (i > 0)
            text += separator;
        text += std::to_string(problem.values[static_cast<std::size_t>(i)]);
    }
    return text;
}
