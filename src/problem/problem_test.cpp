// SPDX-License-Identifier: GPL-3.0-or-later
#include "problem/problem.h"

#include <gtest/gtest.h>

TEST(ProblemRules, TargetsAndNumbersByKind) {
    struct Case {
        Problem problem;
        ProblemKind kind;
        bool obeys;
    };
    // Targets are tried at each limit and just outside most of them. The 11 lies between 1 and 100
    // but not in the list, the 0 stands in the last entry to show that the check reaches it, and
    // six times 100 shows that repeated numbers are allowed.
    const Case cases[] = {
        {{{500, 1, 3, 5, 8, 25, 100}}, PROBLEM_NORMAL, true},
        {{{100, 100, 100, 100, 100, 100, 100}}, PROBLEM_NORMAL, true},
        {{{999, 1, 1, 1, 1, 1, 1}}, PROBLEM_NORMAL, true},
        {{{99, 1, 1, 1, 1, 1, 1}}, PROBLEM_NORMAL, false},
        {{{1000, 1, 1, 1, 1, 1, 1}}, PROBLEM_NORMAL, false},
        {{{500, 11, 1, 1, 1, 1, 1}}, PROBLEM_NORMAL, false},
        {{{500, 1, 1, 1, 1, 1, 0}}, PROBLEM_NORMAL, false},
        {{{99999, 1, 100, 37, 99, 2, 64}}, PROBLEM_EXTENDED, true},
        {{{1000, 1, 1, 1, 1, 1, 1}}, PROBLEM_EXTENDED, true},
        {{{100000, 1, 1, 1, 1, 1, 1}}, PROBLEM_EXTENDED, false},
        {{{50000, 101, 1, 1, 1, 1, 1}}, PROBLEM_EXTENDED, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(obeys_value_rules(c.problem, c.kind), c.obeys) << c.problem.values[0];
    }
}

TEST(ProblemRules, ValuesTextIsTheSevenValuesInOrder) {
    EXPECT_EQ(problem_values_text(Problem{{952, 25, 50, 75, 100, 3, 6}}, ' '),
              "952 25 50 75 100 3 6");
    EXPECT_EQ(problem_values_text(Problem{{-7, 0, -2147483647 - 1, 1, 2, 3, 2147483647}}, ','),
              "-7,0,-2147483648,1,2,3,2147483647");
}
