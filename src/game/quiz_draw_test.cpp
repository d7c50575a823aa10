// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/quiz_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/random.h"

namespace {

// Whether the six numbers can lie on the board together: at most two of
// each small tile, at most one of each large one, nothing else.
bool from_the_tiles(const Problem& p) {
    std::map<int32_t, int> count;
    for (int i = 1; i < PROBLEM_VALUE_COUNT; ++i)
        ++count[p.values[i]];
    for (const auto& [value, n] : count) {
        const bool large = std::find(QUIZ_LARGE_TILES.begin(), QUIZ_LARGE_TILES.end(), value) !=
                           QUIZ_LARGE_TILES.end();
        const bool small = value >= 1 && value <= QUIZ_SMALL_MAX;
        if (!(large && n == 1) && !(small && n <= QUIZ_SMALL_COPIES))
            return false;
    }
    return true;
}

}  // namespace

TEST(QuizDraw, EachCountOfLargeOnesFromTheTiles) {
    for (int large = 0; large <= QUIZ_LARGE_MAX; ++large) {
        QuizRandom random = quiz_random_seeded(static_cast<uint64_t>(large) + 11);
        for (int n = 0; n < 3000; ++n) {
            const Problem p = quiz_draw(random, large);
            ASSERT_EQ(quiz_large_count(p), large) << n;
            ASSERT_TRUE(from_the_tiles(p)) << large << " " << n;
            ASSERT_GE(p.values[PROBLEM_TARGET], QUIZ_TARGET_MIN);
            ASSERT_LE(p.values[PROBLEM_TARGET], QUIZ_TARGET_MAX);
        }
    }
}

TEST(QuizDraw, UniformTargetsTilesAndCounts) {
    QuizRandom random = quiz_random_seeded(2027);
    constexpr int DRAWS = 90000;
    std::map<int32_t, int> targets;
    std::map<int32_t, int> small;  // over the draws with no large one
    std::map<int, int> counts;     // of large ones, left to chance
    for (int n = 0; n < DRAWS; ++n) {
        ++targets[quiz_draw(random, 0).values[PROBLEM_TARGET]];
        const Problem p = quiz_draw(random, 0);
        for (int i = 1; i < PROBLEM_VALUE_COUNT; ++i)
            ++small[p.values[i]];
        ++counts[quiz_large_count(quiz_draw(random, QUIZ_LARGE_ANY))];
    }
    // 100 expected for each of the 899 targets; 6 standard deviations.
    ASSERT_EQ(targets.size(), static_cast<std::size_t>(QUIZ_TARGET_MAX - QUIZ_TARGET_MIN + 1));
    EXPECT_EQ(targets.begin()->first, QUIZ_TARGET_MIN);
    EXPECT_EQ(targets.rbegin()->first, QUIZ_TARGET_MAX);
    for (const auto& [target, n] : targets) {
        EXPECT_GT(n, 40) << target;
        EXPECT_LT(n, 160) << target;
    }
    ASSERT_EQ(small.size(), static_cast<std::size_t>(QUIZ_SMALL_MAX));
    for (const auto& [value, n] : small)
        EXPECT_NEAR(n, DRAWS * 6 / 10, DRAWS * 6 / 10 / 20) << value;
    ASSERT_EQ(counts.size(), static_cast<std::size_t>(QUIZ_LARGE_MAX + 1));
    for (const auto& [large, n] : counts)
        EXPECT_NEAR(n, DRAWS / 5, DRAWS / 5 / 20) << large;
}

TEST(QuizDraw, LargeOutsideTheRangeIsLeftToChance) {
    for (int large : {-7, 5, 6, 100}) {
        QuizRandom a = quiz_random_seeded(5);
        QuizRandom b = quiz_random_seeded(5);
        for (int n = 0; n < 50; ++n)
            EXPECT_EQ(quiz_draw(a, large).values, quiz_draw(b, QUIZ_LARGE_ANY).values) << large;
    }
    EXPECT_FALSE(quiz_large_valid(5));
    EXPECT_FALSE(quiz_large_valid(-2));
    EXPECT_TRUE(quiz_large_valid(QUIZ_LARGE_ANY));
    EXPECT_TRUE(quiz_large_valid(0));
    EXPECT_TRUE(quiz_large_valid(4));
}

TEST(QuizDraw, OneSeedOneSeriesAndOthersDiffer) {
    QuizRandom a = quiz_random_seeded(7);
    QuizRandom b = quiz_random_seeded(7);
    QuizRandom c = quiz_random_seeded(8);
    int differ = 0;
    for (int n = 0; n < 100; ++n) {
        const Problem pa = quiz_draw(a, 2);
        EXPECT_EQ(pa.values, quiz_draw(b, 2).values);
        differ += pa.values != quiz_draw(c, 2).values;
    }
    EXPECT_GT(differ, 95);
}

TEST(QuizDraw, LeavesTheProgramsGeneratorAlone) {
    random_seed(1234);
    const int first = random_draw();
    const int second = random_draw();
    random_seed(1234);
    EXPECT_EQ(random_draw(), first);
    QuizRandom quiz = quiz_random_seeded(1234);
    for (int n = 0; n < 10; ++n)
        quiz_draw(quiz, QUIZ_LARGE_ANY);
    EXPECT_EQ(random_draw(), second);
}

TEST(QuizRandom, BelowStaysBelowAndReachesEveryValue) {
    QuizRandom random = quiz_random_seeded(0);
    EXPECT_EQ(quiz_random_below(random, 0), 0u);
    EXPECT_EQ(quiz_random_below(random, 1), 0u);
    for (uint32_t bound : {2u, 3u, 7u, 24u, 899u}) {
        std::map<uint32_t, int> seen;
        for (uint32_t n = 0; n < bound * 60; ++n) {
            const uint32_t v = quiz_random_below(random, bound);
            ASSERT_LT(v, bound);
            ++seen[v];
        }
        EXPECT_EQ(seen.size(), bound);
    }
}

TEST(QuizDraw, CountsTheLargeNumbersOfAnyProblem) {
    struct Case {
        Problem problem;
        int large;
    };
    const Case cases[] = {
        {{{500, 1, 3, 5, 8, 25, 100}}, 2},  {{{952, 25, 50, 75, 100, 3, 6}}, 4},
        {{{999, 1, 1, 2, 2, 3, 3}}, 0},     {{{300, 100, 100, 100, 25, 1, 2}}, 4},
        {{{5000, 99, 26, 24, 1, 2, 3}}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quiz_large_count(c.problem), c.large) << c.problem.values[1];
}
