// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/random.h"

namespace {
uint32_t state = 1;
}

void random_seed(uint32_t seed) {
    state = seed;
}

// The linear congruential generator of the C standard's example rand():
// well known, small, and the same everywhere.
int random_draw() {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state / 65536u) % 32768u);
}
