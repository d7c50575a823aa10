// SPDX-License-Identifier: GPL-3.0-or-later
// The generator of the quiz's draw, apart from the program's own
// (platform/random.h): the state is the caller's, so that drawing for the
// quiz never moves the program's generator, and one seed gives the same
// problems in the program and in numerante-solve on every machine.
#pragma once

#include <cstdint>

struct QuizRandom {
    uint64_t state = 0;
};

// A generator started from the seed; any value, 0 included, is a good seed.
QuizRandom quiz_random_seeded(uint64_t seed);
// The next 64 bits.
uint64_t quiz_random_next(QuizRandom& random);
// Uniform over 0 to bound - 1, without a modulo's bias; 0 when bound is 0.
uint32_t quiz_random_below(QuizRandom& random, uint32_t bound);
