// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/match.h"

#include <gtest/gtest.h>

TEST(Match, TenRoundsMakeAMatch) {
    struct Played {
        std::optional<uint64_t> distance;
        uint64_t best;
        int seconds;
        int points;
    };
    const std::optional<uint64_t> none;
    const Played rounds[MATCH_ROUNDS] = {
        {0, 0, 20, 10}, {3, 3, 45, 7}, {4, 0, 45, 0},   {none, 2, 45, 0}, {0, 0, 12, 10},
        {9, 1, 30, 0},  {1, 1, 44, 7}, {none, 0, 3, 0}, {0, 0, 8, 10},    {6, 6, 41, 7},
    };
    Match match;
    for (int i = 0; i < MATCH_ROUNDS; ++i) {
        EXPECT_FALSE(match_complete(match)) << i;
        match_add(match, RoundOutcome{rounds[i].distance, rounds[i].best, rounds[i].seconds,
                                      rounds[i].points});
    }
    EXPECT_TRUE(match_complete(match));
    EXPECT_EQ(match.rounds, 10);
    EXPECT_EQ(match.exact, 3);
    EXPECT_EQ(match.matched, 6);
    EXPECT_EQ(match.points, 51);
    EXPECT_EQ(match.seconds, 293);
    EXPECT_EQ(match_average_seconds(match), 29);
}

TEST(Match, AverageRoundsHalfUp) {
    struct Case {
        int rounds;
        int seconds;
        int average;
    };
    const Case cases[] = {{0, 0, 0}, {1, 45, 45}, {2, 45, 23}, {4, 10, 3}, {3, 4, 1}, {3, 5, 2}};
    for (const Case& c : cases) {
        Match match;
        match.rounds = c.rounds;
        match.seconds = c.seconds;
        EXPECT_EQ(match_average_seconds(match), c.average) << c.rounds << " " << c.seconds;
    }
}
