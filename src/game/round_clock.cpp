// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/round_clock.h"

#include <algorithm>

#include "system/clock_ticks.h"

int64_t ticks_to_seconds(int64_t ticks) {
    return ticks * 10 / TICKS_IN_TEN_SECONDS;
}

int64_t milliseconds_to_ticks(int64_t milliseconds) {
    return milliseconds * TICKS_IN_TEN_SECONDS / 10000;
}

RoundClock round_clock_start(int seconds, int64_t now_ticks) {
    RoundClock clock;
    clock.seconds = seconds;
    clock.started = now_ticks;
    return clock;
}

void round_clock_hold(RoundClock& clock, int64_t now_ticks) {
    if (clock.held_since < 0)
        clock.held_since = now_ticks;
}

void round_clock_run(RoundClock& clock, int64_t now_ticks) {
    if (clock.held_since < 0)
        return;
    clock.held_ticks += std::max<int64_t>(0, now_ticks - clock.held_since);
    clock.held_since = -1;
}

bool round_clock_held(const RoundClock& clock) {
    return clock.held_since >= 0;
}

int round_clock_left(const RoundClock& clock, int64_t now_ticks) {
    const int64_t until = clock.held_since >= 0 ? clock.held_since : now_ticks;
    const int64_t passed =
        ticks_to_seconds(std::max<int64_t>(0, until - clock.started - clock.held_ticks));
    return static_cast<int>(clock.seconds - std::min<int64_t>(passed, clock.seconds));
}

int round_clock_used(const RoundClock& clock, int64_t now_ticks) {
    return clock.seconds - round_clock_left(clock, now_ticks);
}
