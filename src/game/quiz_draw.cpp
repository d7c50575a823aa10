// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/quiz_draw.h"

#include <algorithm>
#include <utility>

bool quiz_large_valid(int large) {
    return large == QUIZ_LARGE_ANY || (large >= 0 && large <= QUIZ_LARGE_MAX);
}

namespace {

// Takes `count` tiles from the front of the pile's partial shuffle
// (Fisher-Yates, stopped after `count` places): a draw without replacement.
template <std::size_t N>
void draw_from(QuizRandom& random, std::array<int32_t, N> pile, int count, Problem& problem,
               int& next) {
    for (int i = 0; i < count; ++i) {
        const auto pick = i + quiz_random_below(random, static_cast<uint32_t>(N - i));
        std::swap(pile[i], pile[pick]);
        problem.values[next++] = pile[i];
    }
}

constexpr std::array<int32_t, QUIZ_SMALL_MAX * QUIZ_SMALL_COPIES> small_tiles() {
    std::array<int32_t, QUIZ_SMALL_MAX * QUIZ_SMALL_COPIES> tiles{};
    for (int i = 0; i < QUIZ_SMALL_MAX * QUIZ_SMALL_COPIES; ++i)
        tiles[i] = i / QUIZ_SMALL_COPIES + 1;
    return tiles;
}

}  // namespace

Problem quiz_draw(QuizRandom& random, int large) {
    if (large < 0 || large > QUIZ_LARGE_MAX)
        large = static_cast<int>(quiz_random_below(random, QUIZ_LARGE_MAX + 1));
    Problem problem;
    problem.values[PROBLEM_TARGET] =
        QUIZ_TARGET_MIN +
        static_cast<int32_t>(quiz_random_below(random, QUIZ_TARGET_MAX - QUIZ_TARGET_MIN + 1));
    int next = 1;
    draw_from(random, QUIZ_LARGE_TILES, large, problem, next);
    draw_from(random, small_tiles(), PROBLEM_VALUE_COUNT - 1 - large, problem, next);
    return problem;
}

int quiz_large_count(const Problem& problem) {
    return static_cast<int>(
        std::count_if(problem.values.begin() + 1, problem.values.end(), [](int32_t v) {
            return std::find(QUIZ_LARGE_TILES.begin(), QUIZ_LARGE_TILES.end(), v) !=
                   QUIZ_LARGE_TILES.end();
        }));
}
