#include "solver/search_batch_check.h"

#include <cmath>
#include <cstdint>
#include <cstring>

// The compilers warn that passing 32-byte vectors differs between AVX and
// plain code; every function that does is internal to this file and inlined.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

// Four lanes, written once with the compilers' vector types: compiled for
// AVX2 they are one register each, compiled plainly two SSE2 registers or
// four scalars, with the same IEEE results.
using Doubles [[gnu::vector_size(32)]] = double;
using Masks [[gnu::vector_size(32)]] = int64_t;
using Ints [[gnu::vector_size(16)]] = int32_t;

constexpr int LANES = 4;

// Why doubles suffice: every operand is an integer below 2^42 and every
// bound below 2^52, so sums, differences and the first products are exact;
// a product or quotient that is not exact is rounded monotonically, so a
// value inside the window never comes out outside it. Every look may say
// "may" wrongly, never "cannot" wrongly.
struct Window {
    Doubles low;
    Doubles high;
    // The window is mid - half to mid + half.
    Doubles mid;
    Doubles half;
};

// What the looks gather: the least distance of a value from the middle of
// the window, and whether a quotient may lie in it.
struct Look {
    Doubles gap;
    Masks quotient;
};

[[gnu::always_inline]] inline Doubles larger_of(Doubles a, Doubles b) {
    return a > b ? a : b;
}

[[gnu::always_inline]] inline Doubles smaller_of(Doubles a, Doubles b) {
    return a > b ? b : a;
}

[[gnu::always_inline]] inline void look_at(const Window& w, Look& look, Doubles v) {
    // |v - mid|, by clearing the sign bit.
    constexpr int64_t NO_SIGN = INT64_MAX;
    auto gap = reinterpret_cast<Doubles>(reinterpret_cast<Masks>(v - w.mid) & NO_SIGN);
    look.gap = smaller_of(look.gap, gap);
}

// r alone, or met with w by one operation. A quotient lies in the window
// only when low * smaller <= larger <= high * smaller; the exact look of
// the engine tells the inexact ones apart later. An r of 0 stands for a
// result that is not formed: whatever it gives is only a needless "may".
[[gnu::always_inline]] inline void reach(const Window& w, Look& look, Doubles r, Doubles other) {
    Doubles larger = larger_of(r, other);
    Doubles smaller = smaller_of(r, other);
    look_at(w, look, r);
    look_at(w, look, r + other);
    look_at(w, look, larger - smaller);
    look_at(w, look, r * other);
    look.quotient |= (w.low * smaller <= larger) & (larger <= w.high * smaller);
}

// The pair a, b combined, then met with c. Below 2^21 a quotient of
// doubles is an integer exactly when the division is exact.
[[gnu::always_inline]] inline void split(const Window& w, Look& look, Doubles a, Doubles b,
                                         Doubles c) {
    Doubles larger = larger_of(a, b);
    Doubles smaller = smaller_of(a, b);
    Doubles q = larger / smaller;
    Doubles whole = __builtin_convertvector(__builtin_convertvector(q, Ints), Doubles);
    Doubles zero = {};
    q = whole == q ? q : zero;
    reach(w, look, a + b, c);
    reach(w, look, larger - smaller, c);
    reach(w, look, a * b, c);
    reach(w, look, q, c);
}

[[gnu::always_inline]] inline Doubles load(const double* p) {
    Doubles v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

[[gnu::always_inline]] inline uint32_t may_improve(const BatchThrees& t, double low, double high) {
    // low + high and high - low are below 2^53, exact, and so are their
    // halves.
    Window window{low - Doubles{}, high - Doubles{}, (low + high) / 2 - Doubles{},
                  (high - low) / 2 - Doubles{}};
    uint32_t bits = 0;
    for (int g = 0; g < t.count; g += LANES) {
        Doubles x = load(t.x + g);
        Doubles y = load(t.y + g);
        Doubles z = load(t.z + g);
        Look look{HUGE_VAL - Doubles{}, Masks{}};
        split(window, look, x, y, z);
        split(window, look, x, z, y);
        split(window, look, y, z, x);
        Masks m = look.quotient | (look.gap <= window.half);
        for (int k = 0; k < LANES; ++k)
            bits |= static_cast<uint32_t>(m[k] != 0) << (g + k);
    }
    // Lanes past the count held whatever was there.
    return t.count >= 32 ? bits : bits & ((1u << t.count) - 1);
}

[[gnu::target("avx2")]] uint32_t may_improve_avx2(const BatchThrees& t, double low, double high) {
    return may_improve(t, low, high);
}

uint32_t may_improve_portable(const BatchThrees& t, double low, double high) {
    return may_improve(t, low, high);
}

}  // namespace

bool batch_check_has_vector() {
#if defined(__x86_64__) || defined(__i386__)
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

uint32_t batch_may_improve(const BatchThrees& threes, double low, double high, bool vector) {
    if (vector && batch_check_has_vector())
        return may_improve_avx2(threes, low, high);
    return may_improve_portable(threes, low, high);
}
