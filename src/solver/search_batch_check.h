// One look at many usual three-number positions at once: which of them may
// give, by one operation or two, a value in a window. A shortcut of the
// search engine (search_shortcuts.cpp), on the processor's vector
// instructions (AVX2) where it has them, else on portable code that gives
// the same answers.
#pragma once

#include <cstdint>

// Positions looked at in one call, at most.
inline constexpr int BATCH_CHECK_CAPACITY = 24;

// The three values of each position, one array each, BATCH_CHECK_CAPACITY
// long; only the first `count` entries count.
struct BatchThrees {
    alignas(32) double x[BATCH_CHECK_CAPACITY];
    alignas(32) double y[BATCH_CHECK_CAPACITY];
    alignas(32) double z[BATCH_CHECK_CAPACITY];
    int count = 0;
};

// Bit k is set unless no value that two of the values of position k give,
// alone or met with the third, lies between low and high. The values are
// integers from 1 to 2^21 - 1, and 1 <= low <= high < 2^52: then doubles
// are exact where it matters. `vector` false forces the portable code.
uint32_t batch_may_improve(const BatchThrees& threes, double low, double high, bool vector);

// True when the vector code would be used.
bool batch_check_has_vector();
