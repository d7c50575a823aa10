// SPDX-License-Identifier: GPL-3.0-or-later
#include "problem_ui/entry_form.h"

#include <gtest/gtest.h>

namespace {

// Drives the entry form's step and limit functions through tables of cases. A row's move goes
// through apply, which picks step_up or step_down and the small or fast step. Those functions take
// no problem kind as an argument: the tests set the shared form_kind first, and it keeps its value
// from one row or test to the next.
enum Move { UP_SMALL, UP_FAST, DOWN_SMALL, DOWN_FAST };

struct StepCase {
    ProblemKind kind;
    // 0 is the target, 1 to 6 are the six numbers.
    int field;
    int32_t value;
    Move move;
    int32_t expected;
};

int32_t apply(Move move, int32_t value, int field) {
    switch (move) {
        case UP_SMALL:
            return step_up(value, field, false);
        case UP_FAST:
            return step_up(value, field, true);
        case DOWN_SMALL:
            return step_down(value, field, false);
        case DOWN_FAST:
            return step_down(value, field, true);
    }
    // Reached only by a value outside the four moves; it gives the function a result on that path
    // too.
    return value;
}

constexpr ProblemKind N = PROBLEM_NORMAL;
constexpr ProblemKind E = PROBLEM_EXTENDED;

}  // namespace

TEST(EntryFormSteps, Table) {
    // A step that would pass a limit lands on it: 105 less 10 gives 100, not 95. Normal numbers
    // move by places in the list, so a fast step from 9 passes 10 and reaches 25, and from 75,
    // with one place left, it stops at 100.
    const StepCase cases[] = {
        // Normal target: steps of 1 and 10 within 100..999.
        {N, 0, 500, UP_SMALL, 501},
        {N, 0, 500, UP_FAST, 510},
        {N, 0, 500, DOWN_SMALL, 499},
        {N, 0, 500, DOWN_FAST, 490},
        {N, 0, 105, DOWN_FAST, 100},
        {N, 0, 100, DOWN_SMALL, 100},
        {N, 0, 995, UP_FAST, 999},
        {N, 0, 999, UP_SMALL, 999},
        // Extended target: steps of 1 and 100 within 1000..99999.
        {E, 0, 50000, UP_SMALL, 50001},
        {E, 0, 50000, UP_FAST, 50100},
        {E, 0, 50000, DOWN_FAST, 49900},
        {E, 0, 99950, UP_FAST, 99999},
        {E, 0, 99999, UP_FAST, 99999},
        {E, 0, 1050, DOWN_FAST, 1000},
        {E, 0, 1000, DOWN_SMALL, 1000},
        // Extended number: steps of 1 and 10 within 1..100.
        {E, 3, 50, UP_SMALL, 51},
        {E, 3, 50, UP_FAST, 60},
        {E, 6, 95, UP_FAST, 100},
        {E, 1, 100, UP_SMALL, 100},
        {E, 2, 5, DOWN_FAST, 1},
        {E, 2, 1, DOWN_SMALL, 1},
        // Normal number: one or two places in NORMAL_NUMBERS.
        {N, 1, 10, UP_SMALL, 25},
        {N, 1, 9, UP_FAST, 25},
        {N, 1, 10, UP_FAST, 50},
        {N, 1, 75, UP_FAST, 100},
        {N, 1, 100, UP_SMALL, 100},
        {N, 1, 100, UP_FAST, 100},
        {N, 6, 3, UP_SMALL, 4},
        {N, 6, 3, UP_FAST, 5},
        {N, 4, 25, DOWN_SMALL, 10},
        {N, 4, 25, DOWN_FAST, 9},
        {N, 4, 2, DOWN_FAST, 1},
        {N, 4, 1, DOWN_SMALL, 1},
        {N, 5, 100, DOWN_SMALL, 75},
        {N, 5, 100, DOWN_FAST, 50},
    };
    for (const StepCase& c : cases) {
        // Must come before apply: the same fast step up from 50 in a number field gives 60 for an
        // extended problem but two places along the list for a normal one.
        form_kind = c.kind;
        EXPECT_EQ(apply(c.move, c.value, c.field), c.expected)
            << "kind " << c.kind << " field " << c.field << " value " << c.value << " move "
            << c.move;
    }
}

TEST(EntryFormSteps, Limits) {
    struct Case {
        ProblemKind kind;
        int field;
        int32_t minimum, maximum;
    };
    // For normal numbers the limits are just the ends of the list; not every value between them is
    // allowed.
    const Case cases[] = {
        {N, 0, 100, 999}, {E, 0, 1000, 99999}, {N, 1, 1, 100}, {N, 6, 1, 100}, {E, 3, 1, 100},
    };
    for (const Case& c : cases) {
        form_kind = c.kind;
        EXPECT_EQ(field_minimum(c.field), c.minimum) << c.kind << " " << c.field;
        EXPECT_EQ(field_maximum(c.field), c.maximum) << c.kind << " " << c.field;
    }
}

TEST(EntryFormSteps, NormalNumbersNeverLeaveTheList) {
    // Under the extended kind a small step from 10 would give 11, which is not in the list.
    form_kind = N;
    for (int32_t value : NORMAL_NUMBERS) {
        for (bool fast : {false, true}) {
            EXPECT_TRUE(is_normal_number(step_up(value, 1, fast))) << value;
            EXPECT_TRUE(is_normal_number(step_down(value, 1, fast))) << value;
        }
    }
}
