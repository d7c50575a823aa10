// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/round_clock.h"

#include <gtest/gtest.h>

namespace {
// 18.2 ticks a second: 182 ticks are ten seconds.
constexpr int64_t TEN_SECONDS = 182;
}  // namespace

TEST(RoundClock, CountsDownInWholeSecondsToZero) {
    const RoundClock clock = round_clock_start(45, 1000);
    EXPECT_EQ(round_clock_left(clock, 1000), 45);
    EXPECT_EQ(round_clock_left(clock, 1000 + 18), 45);  // 0.99 s
    EXPECT_EQ(round_clock_left(clock, 1000 + 19), 44);
    EXPECT_EQ(round_clock_left(clock, 1000 + TEN_SECONDS), 35);
    EXPECT_EQ(round_clock_used(clock, 1000 + TEN_SECONDS), 10);
    EXPECT_EQ(round_clock_left(clock, 1000 + 10 * TEN_SECONDS), 0);
    EXPECT_EQ(round_clock_used(clock, 1000 + 10 * TEN_SECONDS), 45);
    // A clock read before its start (a reading out of order) stays full.
    EXPECT_EQ(round_clock_left(clock, 900), 45);
}

TEST(RoundClock, HeldGoesOnFromTheSameSecond) {
    RoundClock clock = round_clock_start(45, 0);
    round_clock_hold(clock, TEN_SECONDS);
    EXPECT_TRUE(round_clock_held(clock));
    EXPECT_EQ(round_clock_left(clock, 5 * TEN_SECONDS), 35);
    round_clock_hold(clock, 2 * TEN_SECONDS);  // a second hold changes nothing
    round_clock_run(clock, 5 * TEN_SECONDS);
    EXPECT_FALSE(round_clock_held(clock));
    EXPECT_EQ(round_clock_left(clock, 5 * TEN_SECONDS), 35);
    EXPECT_EQ(round_clock_left(clock, 6 * TEN_SECONDS), 25);
    round_clock_run(clock, 7 * TEN_SECONDS);  // running a running clock too
    EXPECT_EQ(round_clock_left(clock, 7 * TEN_SECONDS), 15);
    round_clock_hold(clock, 7 * TEN_SECONDS);
    round_clock_run(clock, 9 * TEN_SECONDS);
    EXPECT_EQ(round_clock_left(clock, 9 * TEN_SECONDS), 15);
    EXPECT_EQ(round_clock_used(clock, 10 * TEN_SECONDS), 40);
}

TEST(RoundClock, MillisecondsToTicks) {
    EXPECT_EQ(milliseconds_to_ticks(0), 0);
    EXPECT_EQ(milliseconds_to_ticks(1000), 18);
    EXPECT_EQ(milliseconds_to_ticks(10000), 182);
    EXPECT_EQ(ticks_to_seconds(182), 10);
    EXPECT_EQ(ticks_to_seconds(181), 9);
}
