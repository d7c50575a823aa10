// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/quiz_random.h"

QuizRandom quiz_random_seeded(uint64_t seed) {
    return QuizRandom{seed};
}

// SplitMix64: one addition and a mix a draw, every seed good, well known.
uint64_t quiz_random_next(QuizRandom& random) {
    uint64_t z = (random.state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

uint32_t quiz_random_below(QuizRandom& random, uint32_t bound) {
    if (bound == 0)
        return 0;
    // Draws in the last, incomplete run of `bound` values are thrown back.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t draw = quiz_random_next(random);
    while (draw >= limit)
        draw = quiz_random_next(random);
    return static_cast<uint32_t>(draw % bound);
}
