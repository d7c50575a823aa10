// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(RuleSets, LibreFirstThenThe45sRules) {
    const auto sets = rule_sets();
    ASSERT_EQ(sets.size(), 5u);
    EXPECT_EQ(sets[0].rules, RuleSet::FREE);
    EXPECT_EQ(std::string(sets[0].name), "Libre");
    EXPECT_EQ(sets[1].rules, RuleSet::QUIZ_45);
    std::set<std::string> codes;
    for (const RuleSetInfo& info : sets) {
        EXPECT_EQ(&rule_set_info(info.rules), &info);
        EXPECT_TRUE(codes.insert(info.code).second) << info.code;
    }
    EXPECT_EQ(rule_set_info(static_cast<RuleSet>(99)).rules, RuleSet::FREE);
}

TEST(RuleSets, ClockDrawAndScoring) {
    struct Case {
        RuleSet rules;
        int reloj;
        int seconds;
        bool tiles;
        bool scores;
    };
    const Case cases[] = {
        {RuleSet::FREE, 0, 0, false, false},    {RuleSet::FREE, 90, 90, false, false},
        {RuleSet::QUIZ_45, 0, 45, true, true},  {RuleSet::QUIZ_45, 90, 45, true, true},
        {RuleSet::QUIZ_30, 60, 30, true, true}, {RuleSet::QUIZ_40, 0, 40, true, true},
        {RuleSet::TILES, 60, 60, true, false},  {RuleSet::TILES, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rule_set_seconds(c.rules, c.reloj), c.seconds) << rule_set_info(c.rules).code;
        EXPECT_EQ(rule_set_info(c.rules).tiles, c.tiles) << rule_set_info(c.rules).code;
        EXPECT_EQ(rule_set_scores(c.rules), c.scores) << rule_set_info(c.rules).code;
    }
}

TEST(RoundPoints, ByRuleSetDistanceAndTheClosest) {
    struct Case {
        RuleSet rules;
        std::optional<uint64_t> distance;
        uint64_t closest;
        int points;
    };
    const std::optional<uint64_t> none;
    const Case cases[] = {
        // 10 exact, 7 the closest, else nothing.
        {RuleSet::QUIZ_45, 0, 0, 10},
        {RuleSet::QUIZ_45, 3, 3, 7},
        {RuleSet::QUIZ_45, 40, 40, 7},
        {RuleSet::QUIZ_45, 4, 3, 0},
        {RuleSet::QUIZ_45, 1, 0, 0},
        {RuleSet::QUIZ_45, none, 0, 0},
        {RuleSet::QUIZ_40, 0, 0, 10},
        {RuleSet::QUIZ_40, 2, 2, 7},
        {RuleSet::QUIZ_40, 5, 2, 0},
        // 10 exact, 7 within 5, 5 within 10, whatever the best.
        {RuleSet::QUIZ_30, 0, 0, 10},
        {RuleSet::QUIZ_30, 1, 0, 7},
        {RuleSet::QUIZ_30, 5, 0, 7},
        {RuleSet::QUIZ_30, 6, 0, 5},
        {RuleSet::QUIZ_30, 10, 10, 5},
        {RuleSet::QUIZ_30, 11, 11, 0},
        {RuleSet::QUIZ_30, none, 0, 0},
        // No points at all.
        {RuleSet::FREE, 0, 0, 0},
        {RuleSet::TILES, 0, 0, 0},
        {RuleSet::TILES, 3, 3, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(round_points(c.rules, c.distance, c.closest), c.points)
            << rule_set_info(c.rules).code << " " << c.distance.value_or(999) << " " << c.closest;
    }
}
