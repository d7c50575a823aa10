// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shared_problem.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "text/cp850.h"

namespace {

TEST(SharedProblem, SevenIntegersOpenTheFormOfTheKindTheyObey) {
    struct Case {
        std::string fragment;
        int source;
        Problem problem;
    };
    for (const Case& c : {
             Case{"952-25-50-75-100-3-6", SOURCE_TYPED_NORMAL, {{952, 25, 50, 75, 100, 3, 6}}},
             {"100-1-1-1-1-1-1", SOURCE_TYPED_NORMAL, {{100, 1, 1, 1, 1, 1, 1}}},
             // An 11 is no number of the quiz: extended, where the target allows.
             {"1500-11-12-13-14-15-100", SOURCE_TYPED_EXTENDED, {{1500, 11, 12, 13, 14, 15, 100}}},
             {"99999-10-30-50-70-80-100",
              SOURCE_TYPED_EXTENDED,
              {{99999, 10, 30, 50, 70, 80, 100}}},
             {"0952-025-50-75-100-3-6", SOURCE_TYPED_NORMAL, {{952, 25, 50, 75, 100, 3, 6}}},
         }) {
        const ProgramStart start = program_start_for_address(c.fragment);
        EXPECT_EQ(start.source, c.source) << c.fragment;
        EXPECT_EQ(start.problem.values, c.problem.values) << c.fragment;
        EXPECT_EQ(start.error, "") << c.fragment;
    }
}

TEST(SharedProblem, AnythingElseIsTheMenuWithTheError) {
    for (const std::string fragment : {
             "952-25-50-75-100-3",         // six values
             "952-25-50-75-100-3-6-1",     // eight
             "952-25-50-75-100-3-11",      // neither kind: 11 with a normal target
             "50-25-50-75-100-3-6",        // a target below both
             "100000-10-30-50-70-80-100",  // above both
             "1500-0-12-13-14-15-16",      // a number below 1
             "952--25-50-75-100-3-6",      // an empty value, or a sign
             "+952-25-50-75-100-3-6",
             "952-25-50-75-100-3-6-",
             "952-25-50-75-100-3-6 ",
             " 952-25-50-75-100-3-6",
             "952,25,50,75,100,3,6",
             "952-25-50-75-100-3-6x",
             "99999999999-25-50-75-100-3-6",  // past 32 bits
             "%39%35%32-25-50-75-100-3-6",
             "<b>952</b>-25-50-75-100-3-6",
             "hoy",
         }) {
        const ProgramStart start = program_start_for_address(fragment);
        EXPECT_EQ(start.source, 0) << fragment;
        EXPECT_EQ(start.error, "La dirección no trae un problema válido"_cp) << fragment;
    }
}

TEST(SharedProblem, NoFragmentIsAPlainStart) {
    const ProgramStart start = program_start_for_address("");
    EXPECT_EQ(start.source, 0);
    EXPECT_EQ(start.error, "");
}

TEST(SharedProblem, TheAddressOfAProblemOpensThatProblem) {
    for (const Problem& problem :
         {Problem{{952, 25, 50, 75, 100, 3, 6}}, Problem{{50000, 10, 30, 50, 70, 80, 100}}}) {
        const std::string address = problem_address(problem);
        EXPECT_EQ(program_start_for_address(address).problem.values, problem.values) << address;
    }
    EXPECT_EQ(problem_address(Problem{{952, 25, 50, 75, 100, 3, 6}}), "952-25-50-75-100-3-6");
}

TEST(SharedProblem, TheProblemOfTheDayIsOneForEachDateAndANormalOne) {
    std::set<std::array<int32_t, PROBLEM_VALUE_COUNT>> seen;
    for (int day = 1; day <= 28; ++day) {
        const Problem problem = problem_of_the_day(2027, 2, day);
        EXPECT_TRUE(obeys_value_rules(problem, PROBLEM_NORMAL)) << day;
        EXPECT_EQ(problem_of_the_day(2027, 2, day).values, problem.values) << day;
        seen.insert(problem.values);
    }
    EXPECT_GT(seen.size(), 25u) << "the date must seed the draw";
}

}  // namespace
