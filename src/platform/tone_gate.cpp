// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tone_gate.h"

// The end is exclusive: a 50 ms tone admitted at 1000 refuses a request at 1049 and admits one at
// 1050.
bool tone_gate_admit(ToneGate& gate, int64_t now_ms, int milliseconds) {
    if (gate.started && now_ms >= gate.started_ms && now_ms < gate.ends_ms)
        return false;
    gate.started = true;
    gate.started_ms = now_ms;
    gate.ends_ms = now_ms + (milliseconds > 0 ? milliseconds : 0);
    return true;
}
