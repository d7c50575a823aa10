// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/rival.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <set>
#include <string>
#include <vector>

#include "reference_problem_sets.h"
#include "solver/arithmetic.h"
#include "solver/step_check.h"

namespace {

// Every value some of the numbers give, each number used at most once: by
// plain enumeration of the moves, apart from the engine.
void reach(std::vector<int64_t> numbers, std::set<int64_t>& values) {
    for (int64_t n : numbers) {
        values.insert(n);
    }
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        for (std::size_t j = i + 1; j < numbers.size(); ++j) {
            std::vector<int64_t> rest;
            for (std::size_t k = 0; k < numbers.size(); ++k) {
                if (k != i && k != j) {
                    rest.push_back(numbers[k]);
                }
            }
            for_each_combination(numbers[i], numbers[j], [&](int64_t r, char, bool) {
                if (r != 0) {
                    rest.push_back(r);
                    reach(rest, values);
                    rest.pop_back();
                }
                return false;
            });
        }
    }
}

// The best distance of any `limit` of the numbers.
uint64_t best_distance_with(const Problem& problem, int limit) {
    const int32_t target = problem.values[PROBLEM_TARGET];
    uint64_t best = UINT64_MAX;
    for (unsigned mask = 1; mask < 64u; ++mask) {
        if (std::popcount(mask) > limit) {
            continue;
        }
        std::vector<int64_t> chosen;
        for (int i = 0; i < 6; ++i) {
            if ((mask >> i) & 1u) {
                chosen.push_back(problem.values[static_cast<std::size_t>(i + 1)]);
            }
        }
        std::set<int64_t> values;
        reach(chosen, values);
        for (int64_t v : values) {
            best = std::min(best, distance_between(v, target));
        }
    }
    return best;
}

std::string steps_text(const RivalAnswer& answer) {
    std::string text;
    for (const Operation& step : answer.steps) {
        text += operation_line(step) + "; ";
    }
    return text;
}

std::vector<Problem> mixed_problems() {
    std::vector<Problem> problems = worked_example_set();
    for (const Problem& p : normal_problem_set(120, 28)) {
        problems.push_back(p);
    }
    for (const Problem& p : extended_problem_set(30, 28)) {
        problems.push_back(p);
    }
    return problems;
}

}  // namespace

// The rivals that count their numbers reach the best that their numbers
// allow, with steps the player's checker takes, and no closer answer of
// as many numbers exists.
TEST(Rival, LimitedLevelsReachTheBestOfTheirNumbers) {
    for (RivalLevel level : {RivalLevel::amateur, RivalLevel::beginner}) {
        const int limit = rival_numbers(level);
        int answered = 0;
        for (const Problem& problem : mixed_problems()) {
            const RivalAnswer answer = rival_answer(level, problem);
            SCOPED_TRACE(testing::Message()
                         << "level " << limit << ", problem " << problem.values[0] << " "
                         << problem.values[1] << " ... " << problem.values[6]);
            if (rival_draw(problem) < rival_miss_percent(level)) {
                EXPECT_FALSE(answer.gave);
                continue;
            }
            ASSERT_TRUE(answer.gave);
            ++answered;
            EXPECT_LE(static_cast<int>(answer.steps.size()) + 1, limit);
            EXPECT_EQ(answer.distance, best_distance_with(problem, limit));
            EXPECT_EQ(answer.distance, distance_between(answer.value, problem.values[0]));
            const StepsCheck check = check_steps(problem, steps_text(answer));
            ASSERT_TRUE(check.valid) << steps_check_message(check);
            const int64_t reached =
                answer.steps.empty() ? answer.value : answer.steps.back().result;
            EXPECT_EQ(reached, answer.value);
            EXPECT_EQ(operation_list(answer.text).size(), answer.steps.size());
        }
        EXPECT_GT(answered, 60);
    }
}

// Fewer numbers never do better: the levels are ordered on every problem.
TEST(Rival, LevelsAreOrdered) {
    for (const Problem& problem : normal_problem_set(200, 5)) {
        const RivalAnswer expert = rival_answer(RivalLevel::expert, problem);
        ASSERT_TRUE(expert.gave);
        const RivalAnswer amateur = rival_answer(RivalLevel::amateur, problem);
        const RivalAnswer beginner = rival_answer(RivalLevel::beginner, problem);
        if (amateur.gave) {
            EXPECT_LE(expert.distance, amateur.distance);
        }
        if (amateur.gave && beginner.gave) {
            EXPECT_LE(amateur.distance, beginner.distance);
        }
    }
}

// The misses come with the problem: their shares over many problems, and
// the same answer for the same problem whatever the order of its numbers.
TEST(Rival, MissesFollowTheProblem) {
    const std::vector<Problem> problems = normal_problem_set(20000, 11);
    struct Case {
        RivalLevel level;
        int low, high;  // misses in tenths of a percent
    };
    for (const Case c :
         {Case{RivalLevel::expert, 0, 0}, Case{RivalLevel::amateur, 185, 215},
          Case{RivalLevel::beginner, 385, 415}, Case{RivalLevel::none, 1000, 1000}}) {
        int misses = 0;
        for (const Problem& p : problems) {
            misses += rival_draw(p) < rival_miss_percent(c.level);
        }
        const int tenths =
            static_cast<int>(misses * 1000LL / static_cast<long long>(problems.size()));
        EXPECT_GE(tenths, c.low) << rival_numbers(c.level);
        EXPECT_LE(tenths, c.high) << rival_numbers(c.level);
    }
    EXPECT_FALSE(rival_answer(RivalLevel::none, problems[0]).gave);

    for (const Problem& problem : normal_problem_set(40, 3)) {
        Problem reordered = problem;
        std::reverse(reordered.values.begin() + 1, reordered.values.end());
        EXPECT_EQ(rival_draw(problem), rival_draw(reordered));
        for (RivalLevel level : {RivalLevel::beginner, RivalLevel::amateur, RivalLevel::expert}) {
            const RivalAnswer a = rival_answer(level, problem);
            const RivalAnswer b = rival_answer(level, reordered);
            const RivalAnswer again = rival_answer(level, problem);
            EXPECT_EQ(a.gave, b.gave);
            EXPECT_EQ(a.distance, b.distance);
            EXPECT_EQ(a.text, again.text);
            EXPECT_EQ(a.value, again.value);
        }
    }
}

// Only the closer scores where the closest does, both when equally close;
// by distance each scores on its own.
TEST(Rival, DuelPoints) {
    using D = std::optional<uint64_t>;
    struct Case {
        RuleSet rules;
        D mine, other;
        int points;
    };
    const Case cases[] = {
        {RuleSet::QUIZ_45, 0, 0, 10},
        {RuleSet::QUIZ_45, 0, 3, 10},
        {RuleSet::QUIZ_45, 3, 0, 0},
        {RuleSet::QUIZ_45, 3, 3, 7},
        {RuleSet::QUIZ_45, 3, 4, 7},
        {RuleSet::QUIZ_45, 4, 3, 0},
        {RuleSet::QUIZ_45, 40, std::nullopt, 7},
        {RuleSet::QUIZ_40, 2, 9, 7},
        {RuleSet::QUIZ_45, std::nullopt, 3, 0},
        {RuleSet::QUIZ_30, 0, 0, 10},
        {RuleSet::QUIZ_30, 5, 0, 7},
        {RuleSet::QUIZ_30, 10, 1, 5},
        {RuleSet::QUIZ_30, 11, std::nullopt, 0},
        {RuleSet::QUIZ_30, 6, 7, 5},
        {RuleSet::FREE, 0, 9, 0},
        {RuleSet::TILES, 0, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(duel_points(c.rules, c.mine, c.other), c.points)
            << rule_set_info(c.rules).code << " " << c.mine.value_or(999) << " vs "
            << c.other.value_or(999);
    }
}
