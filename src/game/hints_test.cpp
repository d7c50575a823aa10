// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/hints.h"

#include <gtest/gtest.h>

#include <memory>

#include "solver/difficulty.h"

namespace {

SubsetSolution from_text(const std::string& text) {
    SubsetSolution s;
    s.text = text;
    s.steps = operation_list(text);
    return s;
}

}  // namespace

// The three hints of the worked problems, from the engine's own simplest
// answer and distance.
TEST(Hints, LadderOfTheWorkedProblems) {
    struct Case {
        Problem problem;
        const char* hints[HINT_COUNT];
    };
    const Case cases[] = {
        {{{952, 25, 50, 75, 100, 3, 6}},
         {"Hay solución exacta", "Pasa por 927", "Primer paso: 100 + 3 = 103"}},
        {{{1000, 1, 2, 0, 0, 0, 0}},
         {"No hay solución exacta: lo mejor está a 997", "Basta una operación",
          "Primer paso: 2 + 1 = 3"}},
        {{{101, 100, 1, 1, 1, 1, 1}},
         {"Hay solución exacta", "Basta una operación", "Primer paso: 100 + 1 = 101"}},
        {{{150, 100, 0, 0, 0, 0, 0}},
         {"No hay solución exacta: lo mejor está a 50", "Lo mejor es uno de los números",
          "Lo mejor es 100"}},
    };
    auto state = std::make_unique<SearchState>();
    SubsetsArena arena;
    for (const Case& c : cases) {
        Difficulty d = search_difficulty(*state, arena, c.problem);
        for (int n = 1; n <= HINT_COUNT; ++n)
            EXPECT_EQ(round_hint(n, d.distance, d.simplest), c.hints[n - 1])
                << c.problem.values[0] << ", hint " << n;
        EXPECT_EQ(round_hint(0, d.distance, d.simplest), "");
        EXPECT_EQ(round_hint(HINT_COUNT + 1, d.distance, d.simplest), "");
    }
}

// The number passed through is the operand of the last step that steps
// made: not a given number of the same value, not merely the larger
// operand; of two made ones, the larger.
TEST(Hints, NumberPassedThroughIsTheLastStepsMadeOperand) {
    struct Case {
        const char* text;
        const char* hint;
    };
    const Case cases[] = {
        {"100,2,3,+,*", "Pasa por 5"},     // the made operand is the smaller
        {"3,2,*,6,+", "Pasa por 6"},       // a given 6 beside a made 6
        {"6,3,2,*,+", "Pasa por 6"},       // ... written the other way
        {"5,3,*,4,2,*,+", "Pasa por 15"},  // both made
        {"4,2,*,5,3,*,+", "Pasa por 15"},  // ... the larger written second
        {"9,2,-,7,*,7,/", "Pasa por 49"},  // a chain
        {"10,2,*,6,+,3,4,*,-", "Pasa por 26"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(round_hint(2, 0, from_text(c.text)), c.hint) << c.text;
}

TEST(Hints, PointsLessWhatTheHintsCost) {
    struct Case {
        int points;
        int hints;
        int left;
    };
    const Case cases[] = {
        {10, 0, 10}, {10, 1, 8}, {10, 3, 4}, {7, 3, 1},
        {5, 3, 0},   {7, 2, 3},  {0, 2, 0},  {10, -1, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(points_after_hints(c.points, c.hints), c.left) << c.points << " " << c.hints;
}
