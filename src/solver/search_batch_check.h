// SPDX-License-Identifier: GPL-3.0-or-later
// One look at many usual three-number positions at once: which of them may
// give, by one operation or two, a value in a window. A shortcut of the
// search engine (search_shortcuts.cpp), on the processor's vector
// instructions where it has them (on x86-64: AVX-512, else AVX2, chosen at
// run time; in floats, 16 or 8 lanes, when the window is below 2^23, else
// in doubles, 8 or 4), else on portable code in doubles.
#pragma once

#include <cstdint>

// Positions looked at in one call, at most.
inline constexpr int BATCH_CHECK_CAPACITY = 24;

// The three values of each position, one array each, BATCH_CHECK_CAPACITY
// long; only the first `count` entries count. Floats hold every value of
// the look exactly.
struct BatchThrees {
    alignas(64) float x[BATCH_CHECK_CAPACITY];
    alignas(64) float y[BATCH_CHECK_CAPACITY];
    alignas(64) float z[BATCH_CHECK_CAPACITY];
    int count = 0;
};

// Lanes of the widest code: the rest of the last group is filled by the
// caller (any values from 1 to 2^21 - 1), never left to chance.
inline constexpr int BATCH_CHECK_LANES = 8;

// Bit k is set unless no value that two of the values of position k give,
// alone or met with the third, lies between low and high. The values are
// integers from 1 to 2^21 - 1, and 1 <= low <= high < 2^52: then doubles
// are exact where it matters. The vector code in floats may say "may" now
// and then where the doubles say "cannot", never the other way round.
// `vector` false forces the portable code.
uint32_t batch_may_improve(const BatchThrees& threes, double low, double high, bool vector);

// The codes of the look, and whether this processor can run one (the
// portable code always).
enum class BatchCode { portable, avx2, avx512 };
bool batch_code_available(BatchCode code);
// The best code that this processor can run, the one batch_may_improve
// uses unless asked for the portable code.
BatchCode batch_best_code();
uint32_t batch_may_improve_with(BatchCode code, const BatchThrees& threes, double low, double high);

// True when the vector code would be used.
bool batch_check_has_vector();
