// SPDX-License-Identifier: GPL-3.0-or-later
// The clock of a round, counted down in whole seconds from a millisecond
// clock that never goes back. It can be held, by the pause key or while
// the player cannot play, and then goes on from the same second.
#pragma once

#include <cstdint>

struct RoundClock {
    int seconds = 0;          // the round's length
    int64_t started = 0;      // ms
    int64_t held_ms = 0;      // spent held, before the current hold
    int64_t held_since = -1;  // ms; -1 while running
};

RoundClock round_clock_start(int seconds, int64_t now_ms);
// Holding a held clock or running a running one changes nothing.
void round_clock_hold(RoundClock& clock, int64_t now_ms);
void round_clock_run(RoundClock& clock, int64_t now_ms);
bool round_clock_held(const RoundClock& clock);
// Whole seconds left, from seconds down to 0; a held clock stays at the
// second at which it was held.
int round_clock_left(const RoundClock& clock, int64_t now_ms);
// Seconds used: seconds - left.
int round_clock_used(const RoundClock& clock, int64_t now_ms);
