// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic of one move, shared by the search (solver/search.h) and the
// subsets engine (solver/subsets.h), so that both reach the same values.
//
// From a (lower slot) and b: the sum; the difference, larger minus smaller,
// when a != b; the product; the quotient when one divides the other, the
// larger magnitude by the smaller, negative when the signs differ (a = b
// gives 1). Values are exact: a result that would not fit in 64 bits is not
// formed. Neither operand may be 0.
//
// for_each_combination is that rule for any operands. The fast paths below
// it give the same results on a narrower domain, which each names; the
// grid test (arithmetic_test.cpp) holds every one of them to
// for_each_combination on the edges of its domain.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

inline uint64_t arithmetic_magnitude(int64_t value) {
    return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// |value - target|, exact for any two values: in unsigned arithmetic the
// difference is right modulo 2^64, and the true one is below 2^64.
inline uint64_t distance_between(int64_t value, int64_t target) {
    return value >= target ? static_cast<uint64_t>(value) - static_cast<uint64_t>(target)
                           : static_cast<uint64_t>(target) - static_cast<uint64_t>(value);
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

// The operands b for which some operation on a and b may give v, the
// inverse of for_each_combination: every such b that fits in 64 bits and
// is not 0 is among the first n of `out` (now and then one twice, and
// some that give nothing). a must not be 0.
inline int operands_giving(int64_t v, int64_t a, std::array<int64_t, 6>& out) {
    int n = 0;
    auto add = [&](int64_t b) {
        out[static_cast<size_t>(n)] = b;
        n += b != 0;
    };
    constexpr int64_t LOWEST = std::numeric_limits<int64_t>::min();
    int64_t b;
    if (!__builtin_sub_overflow(v, a, &b))
        add(b);
    if (v > 0) {
        if (!__builtin_sub_overflow(a, v, &b))
            add(b);
        if (!__builtin_add_overflow(a, v, &b))
            add(b);
    }
    if (v == 0)
        return n;
    // A quotient of the larger magnitude by the smaller one only.
    uint64_t ma = arithmetic_magnitude(a);
    uint64_t mv = arithmetic_magnitude(v);
    if (ma <= mv && !(a == -1 && v == LOWEST) && v % a == 0)
        add(v / a);
    if (mv <= ma && !(v == -1 && a == LOWEST) && a % v == 0)
        add(a / v);
    if (!__builtin_mul_overflow(a, v, &b))
        add(b);
    return n;
}

// --- Fast paths.

inline constexpr int64_t LIMIT_2_21 = int64_t{1} << 21;
inline constexpr int64_t LIMIT_2_31 = int64_t{1} << 31;

// The domain of the fastest path: 1 to 2^21 - 1. Three such values
// multiply to less than 2^63, and three fit one 64-bit word.
inline bool positive_below_2_21(int64_t x) {
    return x > 0 && x < LIMIT_2_21;
}

// for_each_combination for a and b from 1 to 2^21 - 1: no result can
// overflow, and the quotient divides in 32 bits.
template <typename F>
inline bool for_each_combination_below_2_21(int64_t a, int64_t b, F&& f) {
    if (f(a + b, '+', false))
        return true;
    if (a != b) {
        bool swapped = b > a;
        int64_t larger = swapped ? b : a;
        int64_t smaller = swapped ? a : b;
        if (f(larger - smaller, '-', swapped))
            return true;
    }
    if (f(a * b, '*', false))
        return true;
    auto ua = static_cast<uint32_t>(a);
    auto ub = static_cast<uint32_t>(b);
    bool swapped = ub > ua;
    uint32_t dividend = swapped ? ub : ua;
    uint32_t divisor = swapped ? ua : ub;
    uint32_t quotient = dividend / divisor;
    return quotient * divisor == dividend && f(int64_t{quotient}, '/', swapped);
}

// One operation of for_each_combination_below_2_21 alone, by its place in
// the order: 0 sum, 1 difference, 2 product, 3 quotient. False when it does
// not apply to a and b.
struct Combination {
    int64_t result;
    char op;
    bool swapped;
};

inline bool combination_below_2_21(int64_t a, int64_t b, int operation, Combination& c) {
    bool swapped = b > a;
    int64_t larger = swapped ? b : a;
    int64_t smaller = swapped ? a : b;
    switch (operation) {
        case 0:
            c = {a + b, '+', false};
            return true;
        case 1:
            c = {larger - smaller, '-', swapped};
            return a != b;
        case 2:
            c = {a * b, '*', false};
            return true;
        default: {
            auto dividend = static_cast<uint32_t>(larger);
            auto divisor = static_cast<uint32_t>(smaller);
            uint32_t quotient = dividend / divisor;
            c = {int64_t{quotient}, '/', swapped};
            return quotient * divisor == dividend;
        }
    }
}

// The one or the other, as a caller's domain says.
template <bool Below2_21, typename F>
inline bool for_each_combination_in(int64_t a, int64_t b, F&& f) {
    if constexpr (Below2_21)
        return for_each_combination_below_2_21(a, b, static_cast<F&&>(f));
    else
        return for_each_combination(a, b, static_cast<F&&>(f));
}

__extension__ using arithmetic_uint128 = unsigned __int128;

// For a value from 2 to 2^31 - 1, 2^64 / value rounded up: n from 1 to
// 2^31 - 1 is a multiple of the value when n * inverse, taken modulo 2^64,
// is below the inverse, and the quotient is the high half of the full
// product. 1 for 1 (see below), 0 outside the domain.
inline uint64_t division_inverse_below_2_31(int64_t value) {
    if (value < 2 || value >= LIMIT_2_31)
        return value == 1 ? 1 : 0;
    return UINT64_MAX / static_cast<uint64_t>(value) + 1;
}

// for_each_combination for a and b from 1 to 2^31 - 1, given their
// inverses (division_inverse_below_2_31): no result overflows or is 0, and
// the quotient is a product. Except that a quotient by 1 is left out: it is
// the product again.
template <typename F>
inline bool for_each_combination_below_2_31(int64_t a, uint64_t inverse_a, int64_t b,
                                            uint64_t inverse_b, F&& f) {
    bool swapped = b > a;
    int64_t larger = swapped ? b : a;
    int64_t smaller = swapped ? a : b;
    uint64_t inverse = swapped ? inverse_a : inverse_b;
    if (f(a + b, '+', false))
        return true;
    if (a != b && f(larger - smaller, '-', swapped))
        return true;
    if (f(a * b, '*', false))
        return true;
    if (static_cast<uint64_t>(larger) * inverse > inverse - 1)
        return false;
    auto q =
        static_cast<int64_t>((arithmetic_uint128{inverse} * static_cast<uint64_t>(larger)) >> 64);
    return f(q, '/', swapped);
}

// Whether some result of a and b lies from low to low + span, for a and b
// of at least 1 and low of at least 1; the same answer as looking at each
// result of for_each_combination, without a branch for each and mostly
// without dividing.
inline bool some_combination_in_window_positive(int64_t a, int64_t b, uint64_t low, uint64_t span) {
    auto ua = static_cast<uint64_t>(a);
    auto ub = static_cast<uint64_t>(b);
    // Sums and products beyond 2^63 lie above the window anyway.
    auto near = [&](uint64_t r) { return r - low <= span; };
    uint64_t larger = ua > ub ? ua : ub;
    uint64_t smaller = ua > ub ? ub : ua;
    uint64_t product;
    bool wide = __builtin_mul_overflow(ua, ub, &product);
    if (static_cast<int>(near(ua + ub)) | static_cast<int>(near(larger - smaller)) |
        static_cast<int>(!wide && near(product)))
        return true;
    // A quotient q >= low needs larger >= smaller * low.
    uint64_t least;
    if (__builtin_mul_overflow(smaller, low, &least) || least > larger)
        return false;
    uint64_t q = larger / smaller;
    return q * smaller == larger && near(q);
}

// Whether some result r of a and b, alone or met with w by one operation,
// lies from low to low + span, for a, b, w and low from 1 to 2^31 - 1
// (with Below2_21, a, b and w from 1 to 2^21 - 1, so that no product can
// overflow); the same answer as looking at each result of
// for_each_combination twice, in one look without a branch for each.
template <bool Below2_21>
[[gnu::always_inline]] inline bool some_two_steps_in_window_below_2_31(uint64_t a, uint64_t b,
                                                                       uint64_t w, uint64_t low,
                                                                       uint64_t span) {
    auto near = [low, span](uint64_t r) { return r - low <= span; };
    // r itself, r + w, |r - w| and r * w; a quotient of r and w is possible
    // only when the larger is at least low times the smaller.
    auto reach = [&](uint64_t r) {
        uint64_t larger = r > w ? r : w;
        uint64_t smaller = r > w ? w : r;
        uint64_t product;
        uint64_t least;
        bool wide;
        bool no_quotient;
        if constexpr (Below2_21) {
            product = r * w;
            wide = false;
            least = smaller * low;
            no_quotient = least > larger;
        } else {
            wide = __builtin_mul_overflow(r, w, &product);
            no_quotient = __builtin_mul_overflow(smaller, low, &least) || least > larger;
        }
        // One test of all four, not four branches that mostly fail.
        if (static_cast<int>(near(r)) | static_cast<int>(near(r + w)) |
            static_cast<int>(near(larger - smaller)) | static_cast<int>(!wide && near(product)))
            return true;
        // Dividing only when the quotient can be large enough: an inexact
        // or distant quotient would otherwise send the pair down the slow
        // path for nothing.
        return !no_quotient && smaller != 0 && larger % smaller == 0 && near(larger / smaller);
    };
    uint64_t larger = a > b ? a : b;
    uint64_t smaller = a > b ? b : a;
    // The difference of equal numbers is not formed.
    bool any = static_cast<int>(reach(a + b)) |
               static_cast<int>(a != b && reach(larger - smaller)) | static_cast<int>(reach(a * b));
    if (any)
        return true;
    // The quotient q <= larger / smaller: every value from q and w is at
    // most max(q, 2) * max(w, 2), so when that stays below the window the
    // division is not needed.
    uint64_t w2 = w > 2 ? w : 2;
    if (larger * w2 < low * smaller && 2 * w2 < low)
        return false;
    uint64_t q = larger / smaller;
    return q * smaller == larger && reach(q);
}
