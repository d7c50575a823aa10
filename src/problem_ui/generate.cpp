// SPDX-License-Identifier: GPL-3.0-or-later
#include "problem_ui/generate.h"

#include "platform/random.h"

namespace {

constexpr int32_t EXTENDED_TARGET_SPAN = EXTENDED_TARGET_MAX - EXTENDED_TARGET_MIN + 1;

// One draw stops at 32767, short of the 99000 extended targets; two draws
// side by side give 30 bits, and 2^30 is so much larger than 99000 that the
// remainder favours no target by more than one part in ten thousand.
int32_t wide_draw() {
    const int32_t high = random_draw();
    const int32_t low = random_draw();
    return high * (RANDOM_DRAW_MAX + 1) + low;
}

}  // namespace

bool generate_normal(Problem& problem) {
    problem.values[PROBLEM_TARGET] =
        NORMAL_TARGET_MIN + random_draw() % (NORMAL_TARGET_MAX - NORMAL_TARGET_MIN + 1);
    for (int i = 1; i < PROBLEM_VALUE_COUNT; ++i) {
        problem.values[i] = NORMAL_NUMBERS[random_draw() % NORMAL_NUMBERS.size()];
    }
    return true;
}

bool generate_extended(Problem& problem) {
    problem.values[PROBLEM_TARGET] = EXTENDED_TARGET_MIN + wide_draw() % EXTENDED_TARGET_SPAN;
    for (int i = 1; i < PROBLEM_VALUE_COUNT; ++i) {
        problem.values[i] = NUMBER_MIN + random_draw() % (NUMBER_MAX - NUMBER_MIN + 1);
    }
    return true;
}
