// SPDX-License-Identifier: GPL-3.0-or-later
// The clock of a round, counted down in whole seconds from the clock ticks
// of the platform (18.2 a second). It can be held, by the pause key or
// while the player cannot play, and goes on from the same second.
#pragma once

#include <cstdint>

struct RoundClock {
    int seconds = 0;          // the round's length
    int64_t started = 0;      // ticks
    int64_t held_ticks = 0;   // ticks spent held, before the current hold
    int64_t held_since = -1;  // ticks; -1 while running
};

RoundClock round_clock_start(int seconds, int64_t now_ticks);
// Holding a held clock or running a running one changes nothing.
void round_clock_hold(RoundClock& clock, int64_t now_ticks);
void round_clock_run(RoundClock& clock, int64_t now_ticks);
bool round_clock_held(const RoundClock& clock);
// Whole seconds left, seconds down to 0; a held clock shows the second at
// which it was held.
int round_clock_left(const RoundClock& clock, int64_t now_ticks);
// Seconds used: seconds - left.
int round_clock_used(const RoundClock& clock, int64_t now_ticks);

// Ticks in whole seconds, exactly (18.2 ticks a second).
int64_t ticks_to_seconds(int64_t ticks);
// Milliseconds in ticks, rounded down.
int64_t milliseconds_to_ticks(int64_t milliseconds);
