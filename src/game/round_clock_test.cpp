// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/round_clock.h"

#include <gtest/gtest.h>

TEST(RoundClock, CountsDownInWholeSecondsToZero) {
    const RoundClock clock = round_clock_start(45, 100000);
    EXPECT_EQ(round_clock_left(clock, 100000), 45);
    EXPECT_EQ(round_clock_left(clock, 100999), 45);
    EXPECT_EQ(round_clock_left(clock, 101000), 44);
    EXPECT_EQ(round_clock_left(clock, 110000), 35);
    EXPECT_EQ(round_clock_used(clock, 110000), 10);
    EXPECT_EQ(round_clock_left(clock, 145000), 0);
    EXPECT_EQ(round_clock_left(clock, 900000), 0);
    EXPECT_EQ(round_clock_used(clock, 900000), 45);
    // A reading from before the start (out of order) leaves it full.
    EXPECT_EQ(round_clock_left(clock, 90000), 45);
}

TEST(RoundClock, HeldGoesOnFromTheSameSecond) {
    RoundClock clock = round_clock_start(45, 0);
    round_clock_hold(clock, 10500);
    EXPECT_TRUE(round_clock_held(clock));
    EXPECT_EQ(round_clock_left(clock, 50000), 35);
    round_clock_hold(clock, 20000);  // a second hold changes nothing
    round_clock_run(clock, 50000);
    EXPECT_FALSE(round_clock_held(clock));
    EXPECT_EQ(round_clock_left(clock, 50000), 35);
    // The half second before the hold still counts.
    EXPECT_EQ(round_clock_left(clock, 50499), 35);
    EXPECT_EQ(round_clock_left(clock, 50500), 34);
    EXPECT_EQ(round_clock_left(clock, 60000), 25);
    round_clock_run(clock, 70000);  // running a running clock, too
    EXPECT_EQ(round_clock_left(clock, 70000), 15);
    round_clock_hold(clock, 70000);
    round_clock_run(clock, 90000);
    EXPECT_EQ(round_clock_left(clock, 90000), 15);
    EXPECT_EQ(round_clock_used(clock, 100000), 40);
}
