// SPDX-License-Identifier: GPL-3.0-or-later
// One tone at a time. A tone starts and the program goes on at once, so
// keys are read while it sounds; a tone asked for while another still
// sounds is dropped and the running one goes on. A burst of refused keys
// (a paste, a key held at a limit) then sounds one tone and is handled as
// fast as it comes, instead of a tone for each key in turn.
//
// Pure, so that both drivers keep the same rule on their own clocks.
#pragma once

#include <cstdint>

struct ToneGate {
    bool started = false;    // a tone was started since the gate was made
    int64_t started_ms = 0;  // when the last tone started
    int64_t ends_ms = 0;     // when it stops
};

// True when a tone of that length asked for at now may sound (the gate
// then holds it); false while the last one still sounds. A clock that went
// back since the last tone started counts as that tone having ended.
bool tone_gate_admit(ToneGate& gate, int64_t now_ms, int milliseconds);
