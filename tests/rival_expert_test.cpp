// SPDX-License-Identifier: GPL-3.0-or-later
// The expert rival against numerante-solve --simplest: the same number and
// the same steps on every problem.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/rival.h"
#include "reference_problem_sets.h"
#include "solve_test_run.h"

TEST(RivalExpert, AnswersAsTheSimplestOfTheSolver) {
    std::vector<Problem> problems = worked_example_set();
    for (const Problem& p : normal_problem_set(150, 17)) {
        problems.push_back(p);
    }
    for (const Problem& p : extended_problem_set(20, 17)) {
        problems.push_back(p);
    }
    std::string input;
    for (const Problem& p : problems) {
        for (int32_t v : p.values) {
            input += std::to_string(v) + ' ';
        }
        input += '\n';
    }
    const SolveOutcome solved = run_solve_main({"--simplest", "--json"}, input);
    ASSERT_EQ(solved.status, 0) << solved.err;
    std::istringstream lines(solved.out);
    const std::regex keys("\"best_value\":(-?[0-9]+).*\"best_text\":\"([^\"]*)\"");
    std::string line;
    for (const Problem& problem : problems) {
        ASSERT_TRUE(std::getline(lines, line));
        std::smatch m;
        ASSERT_TRUE(std::regex_search(line, m, keys)) << line;
        const RivalAnswer expert = rival_answer(RivalLevel::expert, problem);
        ASSERT_TRUE(expert.gave);
        EXPECT_EQ(std::to_string(expert.value), m[1].str()) << line;
        EXPECT_EQ(expert.text, m[2].str()) << line;
    }
}
