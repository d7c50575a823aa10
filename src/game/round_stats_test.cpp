// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/round_stats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reference_problem_sets.h"

namespace {

RoundRecord round_of(const char* player, RoundDate date, Problem problem,
                     std::optional<uint64_t> distance, uint64_t best, int seconds, int points,
                     std::optional<int32_t> band) {
    RoundRecord r;
    r.player = player;
    r.date = date;
    r.problem = problem;
    if (distance) {
        r.value = problem.values[0] + static_cast<int64_t>(*distance);
    }
    r.distance = distance;
    r.best_distance = best;
    r.seconds = seconds;
    r.points = points;
    r.difficulty = band;
    return r;
}

// Four rounds whose every figure differs by group.
const std::vector<RoundRecord> ROUNDS = {
    round_of("Ana", {2027, 1, 3}, Problem{{952, 25, 50, 75, 100, 3, 6}}, 0, 0, 20, 10, 2),
    round_of("Ana", {2027, 1, 2}, Problem{{523, 1, 2, 3, 4, 5, 6}}, std::nullopt, 3, 45, 0,
             std::nullopt),
    round_of("Luis", {2026, 12, 31}, Problem{{101, 100, 100, 100, 100, 100, 100}}, 4, 4, 30, 7, 5),
    round_of("", {}, Problem{{999, 25, 50, 75, 100, 1, 2}}, 9, 0, 10, 5, 2),
};

struct Want {
    const char* key;
    int rounds, exact, matched, with_number;
    uint64_t distance_sum;
    int64_t seconds, points;
};

void expect_groups(const std::vector<StatsGroup>& got, const std::vector<Want>& want,
                   const char* what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].key);
        EXPECT_EQ(got[i].key, want[i].key);
        EXPECT_EQ(got[i].figures.rounds, want[i].rounds);
        EXPECT_EQ(got[i].figures.exact, want[i].exact);
        EXPECT_EQ(got[i].figures.matched, want[i].matched);
        EXPECT_EQ(got[i].figures.with_number, want[i].with_number);
        EXPECT_EQ(got[i].figures.distance_sum, want[i].distance_sum);
        EXPECT_EQ(got[i].figures.seconds_sum, want[i].seconds);
        EXPECT_EQ(got[i].figures.points, want[i].points);
    }
}

}  // namespace

TEST(RoundStats, FiguresOverallAndByGroup) {
    const RoundStats s = round_stats(ROUNDS);
    expect_groups({{"", s.all}}, {{"", 4, 1, 2, 3, 13, 105, 22}}, "all");
    EXPECT_DOUBLE_EQ(*stats_exact_share(s.all), 0.25);
    EXPECT_DOUBLE_EQ(*stats_matched_share(s.all), 0.5);
    EXPECT_DOUBLE_EQ(*stats_mean_distance(s.all), 13.0 / 3);  // over the rounds with a number
    EXPECT_DOUBLE_EQ(*stats_mean_seconds(s.all), 26.25);
    expect_groups(s.by_player,
                  {{"", 1, 0, 0, 1, 9, 10, 5},
                   {"Ana", 2, 1, 1, 1, 0, 65, 10},
                   {"Luis", 1, 0, 1, 1, 4, 30, 7}},
                  "by player");
    expect_groups(
        s.by_large,
        {{"0", 1, 0, 0, 0, 0, 45, 0}, {"4", 2, 1, 1, 2, 9, 30, 15}, {"5-6", 1, 0, 1, 1, 4, 30, 7}},
        "by large numbers");
    expect_groups(s.by_month,
                  {{"2026-12", 1, 0, 1, 1, 4, 30, 7},
                   {"2027-01", 2, 1, 1, 1, 0, 65, 10},
                   {"", 1, 0, 0, 1, 9, 10, 5}},
                  "by month");
    expect_groups(
        s.by_band,
        {{"2", 2, 1, 1, 2, 9, 30, 15}, {"5", 1, 0, 1, 1, 4, 30, 7}, {"", 1, 0, 0, 0, 0, 45, 0}},
        "by band");
}

TEST(RoundStats, NoRoundsHaveNoMeans) {
    const RoundStats s = round_stats({});
    EXPECT_EQ(s.all.rounds, 0);
    EXPECT_FALSE(stats_exact_share(s.all));
    EXPECT_FALSE(stats_mean_seconds(s.all));
    EXPECT_TRUE(s.by_player.empty() && s.by_month.empty() && s.last.empty());
    // Rounds in which no number was given have no mean distance.
    const RoundStats none = round_stats(std::vector<RoundRecord>{ROUNDS[1]});
    EXPECT_FALSE(stats_mean_distance(none.all));
    EXPECT_DOUBLE_EQ(*stats_exact_share(none.all), 0.0);
}

// The last rounds, oldest first, each with the best answer of its problem.
TEST(RoundStats, LastRoundsWithTheirBest) {
    std::vector<RoundRecord> rounds;
    for (const Problem& p : normal_problem_set(25, 8)) {
        rounds.push_back(round_of("Ana", {2027, 1, 1}, p, 1, 0, 30, 0, std::nullopt));
    }
    const RoundStats s = round_stats(rounds);
    ASSERT_EQ(s.last.size(), static_cast<std::size_t>(STATS_LAST_ROUNDS));
    for (std::size_t i = 0; i < s.last.size(); ++i) {
        const RoundRecord& kept = rounds[rounds.size() - STATS_LAST_ROUNDS + i];
        EXPECT_EQ(s.last[i].round.problem.values, kept.problem.values);
        EXPECT_EQ(s.last[i].best.text, rival_answer(RivalLevel::expert, kept.problem).text);
    }
    EXPECT_EQ(round_stats(std::span(rounds).first(3)).last.size(), 3u);
}

TEST(RoundStats, LargeNumbers) {
    struct Case {
        Problem problem;
        const char* key;
    };
    const Case cases[] = {
        {Problem{{500, 1, 2, 3, 4, 5, 6}}, "0"},
        {Problem{{500, 25, 2, 3, 4, 5, 6}}, "1"},
        {Problem{{500, 100, 100, 75, 50, 5, 6}}, "4"},
        {Problem{{500, 100, 100, 75, 50, 25, 6}}, "5-6"},
        {Problem{{500, 25, 25, 25, 25, 25, 25}}, "5-6"},
        {Problem{{500, 24, 26, 99, 101, 0, -25}}, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stats_large_key(c.problem), c.key) << c.problem.values[1];
    }
}
