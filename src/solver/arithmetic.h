// The arithmetic of one move, shared by the search (solver/search.h) and the
// subsets engine (solver/subsets.h), so that both reach the same values.
//
// From a (lower slot) and b: the sum; the difference, larger minus smaller,
// when a != b; the product; the quotient when one divides the other, the
// larger magnitude by the smaller, negative when the signs differ (a = b
// gives 1). Values are exact: a result that would not fit in 64 bits is not
// formed. Neither operand may be 0.
#pragma once

#include <cstdint>
#include <limits>

inline uint64_t arithmetic_magnitude(int64_t value) {
    return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// Calls f(result, op, swapped) for each operation that applies, in the order
// sum, difference, product, quotient, and stops when f returns true; returns
// whether it stopped. `swapped` means the text is B,A,op: the difference
// when b > a, the quotient when |b| > |a|.
template <typename F>
inline bool for_each_combination(int64_t a, int64_t b, F&& f) {
    int64_t r;
    if (!__builtin_add_overflow(a, b, &r) && f(r, '+', false))
        return true;
    if (a != b) {
        bool swapped = b > a;
        int64_t larger = swapped ? b : a;
        int64_t smaller = swapped ? a : b;
        if (!__builtin_sub_overflow(larger, smaller, &r) && f(r, '-', swapped))
            return true;
    }
    if (!__builtin_mul_overflow(a, b, &r) && f(r, '*', false))
        return true;
    // a % b can be 0 only when |a| >= |b|, and b % a only when |b| >= |a|,
    // so one division decides; a = b gives a / b = 1.
    uint64_t ma = arithmetic_magnitude(a);
    uint64_t mb = arithmetic_magnitude(b);
    bool swapped = mb > ma;
    uint64_t dividend = swapped ? mb : ma;
    uint64_t divisor = swapped ? ma : mb;
    uint64_t quotient = dividend / divisor;
    if (quotient * divisor != dividend)
        return false;
    // The sign of the quotient; 2^63 fits only as a negative value.
    if ((a < 0) != (b < 0)) {
        r = static_cast<int64_t>(0 - quotient);
    } else {
        if (quotient > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return false;
        r = static_cast<int64_t>(quotient);
    }
    return f(r, '/', swapped);
}
