// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/round_clock.h"

#include <algorithm>

RoundClock round_clock_start(int seconds, int64_t now_ms) {
    RoundClock clock;
    clock.seconds = seconds;
    clock.started = now_ms;
    return clock;
}

void round_clock_hold(RoundClock& clock, int64_t now_ms) {
    if (clock.held_since < 0)
        clock.held_since = now_ms;
}

void round_clock_run(RoundClock& clock, int64_t now_ms) {
    if (clock.held_since < 0)
        return;
    clock.held_ms += std::max<int64_t>(0, now_ms - clock.held_since);
    clock.held_since = -1;
}

bool round_clock_held(const RoundClock& clock) {
    return clock.held_since >= 0;
}

int round_clock_left(const RoundClock& clock, int64_t now_ms) {
    const int64_t until = clock.held_since >= 0 ? clock.held_since : now_ms;
    const int64_t passed = std::max<int64_t>(0, until - clock.started - clock.held_ms) / 1000;
    return static_cast<int>(clock.seconds - std::min<int64_t>(passed, clock.seconds));
}

int round_clock_used(const RoundClock& clock, int64_t now_ms) {
    return clock.seconds - round_clock_left(clock, now_ms);
}
