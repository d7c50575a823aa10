// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference_problem_sets.h"

#include <limits>
#include <memory>
#include <random>

#include "solver/search.h"

namespace {

// Builds lists of problems for tests: four sets drawn from a seeded generator and one fixed list.
// Each seeded function starts its own engine from the seed and fills the problems in order, target
// first and then the numbers, all through this helper, whose bounds are both inclusive and need
// low <= high. The same seed therefore repeats a set with the same standard library, and a smaller
// count gives the start of a larger set; adding or reordering a draw changes the values after it.
int32_t draw(std::mt19937_64& random, int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random);
}

}  // namespace

std::vector<Problem> normal_problem_set(size_t count, uint64_t seed) {
    std::mt19937_64 random(seed);
    std::vector<Problem> problems(count);
    for (Problem& p : problems) {
        p.values[0] = draw(random, NORMAL_TARGET_MIN, NORMAL_TARGET_MAX);
        for (int k = 1; k < PROBLEM_VALUE_COUNT; ++k) {
            // Each pick is independent, so a number can repeat without limit; the table must hold
            // at least 14 entries.
            p.values[k] = NORMAL_NUMBERS[static_cast<size_t>(draw(random, 0, 13))];
        }
    }
    return problems;
}

std::vector<Problem> extended_problem_set(size_t count, uint64_t seed) {
    std::mt19937_64 random(seed);
    std::vector<Problem> problems(count);
    for (Problem& p : problems) {
        p.values[0] = draw(random, EXTENDED_TARGET_MIN, EXTENDED_TARGET_MAX);
        for (int k = 1; k < PROBLEM_VALUE_COUNT; ++k) {
            p.values[k] = draw(random, NUMBER_MIN, NUMBER_MAX);
        }
    }
    return problems;
}

std::vector<Problem> database_like_problem_set(size_t count, uint64_t seed) {
    std::mt19937_64 random(seed);
    std::vector<Problem> problems(count);
    constexpr int32_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int32_t highest = std::numeric_limits<int32_t>::max();
    for (Problem& p : problems) {
        // About one problem in ten may use the full 32-bit range, for its target and some of its
        // numbers.
        bool wide = draw(random, 0, 9) == 0;
        p.values[0] = wide ? draw(random, lowest, highest) : draw(random, -999, 999);
        for (int k = 1; k < PROBLEM_VALUE_COUNT; ++k) {
            // Drawn for every number: 0 forces a zero, and 1 gives a full-range value only in a
            // wide problem; otherwise 1 falls through to -100 to 100, like 2 to 9.
            int kind = draw(random, 0, 9);
            if (kind == 0) {
                p.values[k] = 0;
            } else if (wide && kind == 1) {
                p.values[k] = draw(random, lowest, highest);
            } else {
                p.values[k] = draw(random, -100, 100);
            }
        }
    }
    return problems;
}

std::vector<Problem> small_signed_problem_set(size_t count, uint64_t seed) {
    std::mt19937_64 random(seed);
    std::vector<Problem> problems(count);
    for (Problem& p : problems) {
        // Ranges this narrow make negatives, zeros and repeated numbers frequent.
        p.values[0] = draw(random, -30, 30);
        for (int k = 1; k < PROBLEM_VALUE_COUNT; ++k)
            p.values[k] = draw(random, -9, 9);
    }
    return problems;
}

// Target first, then the six numbers: 101 is 100 + 1 with four ones left over, and the last
// target, 100, is already among its numbers.
std::vector<Problem> worked_example_set() {
    return {
        Problem{{500, 1, 3, 5, 8, 25, 100}},   Problem{{50000, 10, 30, 50, 70, 80, 100}},
        Problem{{952, 25, 50, 75, 100, 3, 6}}, Problem{{999, 1, 2, 3, 4, 5, 6}},
        Problem{{101, 100, 1, 1, 1, 1, 1}},    Problem{{100, 100, 75, 50, 25, 10, 5}},
    };
}

std::vector<int64_t> search_values(const std::vector<Problem>& problems) {
    auto state = std::make_unique<SearchState>();
    std::vector<int64_t> values;
    for (const Problem& p : problems) {
        Position root = search_prepare(*state, p);
        search_run(*state, root, nullptr);
        values.push_back(state->best_value);
    }
    return values;
}
