// SPDX-License-Identifier: GPL-3.0-or-later
#include "problem_ui/generate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/random.h"

namespace {

// Checks the random problem generators by drawing long runs from fixed seeds, so a result is the
// same on each run. draw_problems seeds the shared generator and then fills the problems in order,
// which makes its result independent of what earlier tests drew. The tests look at the value
// rules, at whether the whole range is covered, at how evenly targets spread and at repeatability.
std::vector<Problem> draw_problems(uint32_t seed, int count, bool (*generate)(Problem&)) {
    random_seed(seed);
    std::vector<Problem> problems(count);
    for (Problem& p : problems)
        EXPECT_TRUE(generate(p));
    return problems;
}

}  // namespace

TEST(GenerateNormal, ObeysTheRulesAndCoversEveryValue) {
    std::map<int32_t, int> numbers;
    // Indexed by the target itself, so 1000 entries are needed for 999 to fit.
    std::vector<bool> targets(1000, false);
    // Four runs of 5000 give 20000 targets for 900 values, about 22 each, so a gap points to a
    // value that cannot come.
    for (uint32_t seed : {0u, 1u, 4660u, 65535u}) {
        for (const Problem& p : draw_problems(seed, 5000, generate_normal)) {
            // ASSERT leaves the test here, before a bad target is used as an index.
            ASSERT_TRUE(obeys_value_rules(p, PROBLEM_NORMAL)) << p.values[0];
            targets[p.values[0]] = true;
            for (int i = 1; i < PROBLEM_VALUE_COUNT; ++i)
                ++numbers[p.values[i]];
        }
    }
    // Numbers are drawn from the list alone, so equal sizes mean that each entry came up.
    EXPECT_EQ(numbers.size(), NORMAL_NUMBERS.size());
    for (int32_t t = 100; t <= 999; ++t)
        EXPECT_TRUE(targets[t]) << t;
}

TEST(GenerateNormal, NumbersRepeatFreely) {
    bool triple_hundred = false;
    for (const Problem& p : draw_problems(7, 20000, generate_normal)) {
        // Starts after the target, which could itself be 100.
        if (std::count(p.values.begin() + 1, p.values.end(), 100) >= 3)
            triple_hundred = true;
    }
    EXPECT_TRUE(triple_hundred);
}

TEST(GenerateExtended, EveryTargetCanComeAndNumbersStayInRange) {
    std::vector<bool> targets(EXTENDED_TARGET_MAX + 1, false);
    std::vector<bool> numbers(NUMBER_MAX + 1, false);
    // About 30 draws for each of the 99000 targets.
    for (const Problem& p : draw_problems(12345, 3000000, generate_extended)) {
        ASSERT_TRUE(obeys_value_rules(p, PROBLEM_EXTENDED)) << p.values[0];
        targets[p.values[0]] = true;
        for (int i = 1; i < PROBLEM_VALUE_COUNT; ++i)
            numbers[p.values[i]] = true;
    }
    // Counted, not expected one by one, so a broken range gives one failure and not thousands.
    int missing = 0;
    for (int32_t t = EXTENDED_TARGET_MIN; t <= EXTENDED_TARGET_MAX; ++t)
        missing += !targets[t];
    EXPECT_EQ(missing, 0);
    EXPECT_TRUE(targets[EXTENDED_TARGET_MIN]);
    EXPECT_TRUE(targets[EXTENDED_TARGET_MAX]);
    for (int32_t n = NUMBER_MIN; n <= NUMBER_MAX; ++n)
        EXPECT_TRUE(numbers[n]) << n;
}

TEST(GenerateExtended, TargetsSpreadEvenlyOverTheRange) {
    // Ten bands of 9900 targets each; a target made from one draw would
    // leave the bands above 32767 empty.
    std::array<int, 10> bands{};
    const int count = 100000;
    for (const Problem& p : draw_problems(99, count, generate_extended)) {
        // 1000 falls in band 0 and 99999 in band 9, as 98999 / 9900 is 9.
        ++bands[(p.values[0] - EXTENDED_TARGET_MIN) / 9900];
    }
    for (int band : bands) {
        // From 9000 to 11000 around the even share of 10000; chance alone strays by only about 95.
        EXPECT_GT(band, count / 10 * 9 / 10);
        EXPECT_LT(band, count / 10 * 11 / 10);
    }
}

TEST(Generate, SameSeedGivesTheSameSequence) {
    for (auto generate : {generate_normal, generate_extended}) {
        const auto first = draw_problems(2026, 50, generate);
        const auto second = draw_problems(2026, 50, generate);
        const auto other = draw_problems(2027, 50, generate);
        for (int i = 0; i < 50; ++i)
            EXPECT_EQ(first[i].values, second[i].values);
        // Single problems may coincide under two seeds, so one difference is enough.
        int differ = 0;
        for (int i = 0; i < 50; ++i)
            differ += first[i].values != other[i].values;
        EXPECT_GT(differ, 0);
    }
}
