// SPDX-License-Identifier: GPL-3.0-or-later
// One look at many usual three-number positions at once: which of them may
// give, by one operation or two, a value in a window. A shortcut of the
// search engine (search_shortcuts.cpp). On x86-64 with AVX2 (chosen at run
// time) the children of a four-number position are formed and looked at
// all at once in vector registers, in floats when the window is below 2^23,
// else in doubles; in WebAssembly with its vector instructions the same, in
// floats only; elsewhere, or when asked, the children are formed one by one
// and gathered for the portable look, in doubles.
#pragma once

#include <cstdint>

// Positions looked at in one call, at most.
inline constexpr int BATCH_CHECK_CAPACITY = 24;

// The three values of each position, one array each, BATCH_CHECK_CAPACITY
// long; only the first `count` entries count.
struct BatchThrees {
    alignas(64) double x[BATCH_CHECK_CAPACITY];
    alignas(64) double y[BATCH_CHECK_CAPACITY];
    alignas(64) double z[BATCH_CHECK_CAPACITY];
    int count = 0;
};

// Lanes of the portable look: the rest of the last group is filled by the
// caller (any values from 1 to 2^21 - 1), never left to chance.
inline constexpr int BATCH_CHECK_LANES = 2;

// Bit k is set unless no value that two of the values of position k give,
// alone or met with the third, lies between low and high. The values are
// integers from 1 to 2^21 - 1, and 1 <= low <= high < 2^52: then doubles
// are exact where it matters. The portable code.
uint32_t batch_may_improve(const BatchThrees& threes, double low, double high);

// True when batch_four_children can be used on this processor.
bool batch_check_has_vector();

// The six pairs of four slots in the exploration's order, and for each the
// two slots left.
inline constexpr uint8_t FOUR_PAIR_LOW[6] = {0, 0, 0, 1, 1, 2};
inline constexpr uint8_t FOUR_PAIR_HIGH[6] = {1, 2, 3, 2, 3, 3};

// What is known at first of the children of four usual numbers, a bit for
// each: bit 4p + o for pair p and operation o (sum, difference, product,
// quotient, in that order), which is the exploration's order. `open`, the
// operation applies, its result is usual, the size bound does not rule the
// child out and the batch look says "may"; `wanted`, open, or the
// operation applies and its result is 2^21 or more or lies in the window.
// Neither is ever clear where it should be set; `open` (and so `wanted`)
// may be set now and then where it need not be, as the size bound and the
// look round.
struct FourChildBits {
    uint32_t open = 0;
    uint32_t wanted = 0;
};

// The children of the four values v (1 to 2^21 - 1) formed and looked at
// all at once in vector registers, for 1 <= low <= high < 2^52. False,
// with nothing done, where the processor has no vector code for it, and in
// WebAssembly for a high of 2^23 or more.
bool batch_four_children(const int64_t* v, double low, double high, FourChildBits& bits);
