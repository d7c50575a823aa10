// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/search_batch_check.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

// The vector code is for x86-64 alone; elsewhere (arm64 and the rest) only
// the portable look is compiled, and batch_check_has_vector says false.
#if defined(__x86_64__)
#define NUMERANTE_BATCH_VECTOR 1
#else
#define NUMERANTE_BATCH_VECTOR 0
#endif

// The compilers warn that passing 32- and 64-byte vectors differs between AVX and
// plain code; every function that does is internal to this file and inlined.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

// The look is written once over the compilers' vector types, for a type
// and a width of lanes: 8 floats or 4 doubles for AVX2, one register each,
// 16 floats or 8 doubles for AVX-512; 2 doubles for the portable code, one
// SSE2 register on x86 (the compilers split wider vectors there into single
// lanes). Each width gives the same IEEE results.
template <typename T, int LANES>
struct Lanes {
    using Values [[gnu::vector_size(sizeof(T) * LANES)]] = T;
    using Ints [[gnu::vector_size(sizeof(int32_t) * LANES)]] = int32_t;
};

// Why doubles suffice: every operand is an integer below 2^42 and every
// bound below 2^52, so sums, differences and the first products are exact;
// a product or quotient that is not exact is rounded monotonically, so a
// value inside the window never comes out outside it. Every look may say
// "may" wrongly, never "cannot" wrongly. Floats suffice for a window below
// 2^23 (doc/search.md has the argument): a value in it is below 2^23 and
// so are its operands, all exact; a value outside it that is rounded
// lands at worst on an edge of the window.
template <typename D>
struct Window {
    D low;
    D high;
    // The window is mid - half to mid + half.
    D mid;
    D half;
};

template <typename D>
using MasksOf = decltype(D{} < D{});

// What the looks gather: the least distance of a value from the middle of
// the window, and whether a quotient may lie in it: as a mask, or (the gap
// form, which stays in vector registers where masks have registers of
// their own, as with AVX-512) as the least of max(low * smaller - larger,
// larger - high * smaller), at most 0 exactly when the test holds, since
// the sign of a difference of doubles is exact.
template <typename D>
struct Look {
    D gap;
    MasksOf<D> quotient;
    D quotient_gap;
};

template <typename D>
[[gnu::always_inline]] inline D larger_of(D a, D b) {
    return a > b ? a : b;
}

template <typename D>
[[gnu::always_inline]] inline D smaller_of(D a, D b) {
    return a > b ? b : a;
}

template <typename D>
[[gnu::always_inline]] inline void look_at(const Window<D>& w, Look<D>& look, D v) {
    // |v - mid|, by clearing the sign bit.
    using Mask = MasksOf<D>;
    constexpr auto NO_SIGN = std::numeric_limits<std::remove_cvref_t<decltype(Mask{}[0])>>::max();
    auto gap = reinterpret_cast<D>(reinterpret_cast<Mask>(v - w.mid) & NO_SIGN);
    look.gap = smaller_of(look.gap, gap);
}

// r alone, or met with w by one operation. A quotient lies in the window
// only when low * smaller <= larger <= high * smaller; the exact look of
// the engine tells the inexact ones apart later. An r of 0 stands for a
// result that is not formed: whatever it gives is only a needless "may".
template <bool GapForm, typename D>
[[gnu::always_inline]] inline void reach(const Window<D>& w, Look<D>& look, D r, D other) {
    D larger = larger_of(r, other);
    D smaller = smaller_of(r, other);
    look_at(w, look, r);
    look_at(w, look, r + other);
    look_at(w, look, larger - smaller);
    look_at(w, look, r * other);
    if constexpr (GapForm)
        look.quotient_gap = smaller_of(
            look.quotient_gap, larger_of(w.low * smaller - larger, larger - w.high * smaller));
    else
        look.quotient |= (w.low * smaller <= larger) & (larger <= w.high * smaller);
}

// The pair a, b combined, then met with c. Below 2^21 a quotient of
// doubles or floats is an integer exactly when the division is exact.
template <typename D, typename I, bool GapForm>
[[gnu::always_inline]] inline void split(const Window<D>& w, Look<D>& look, D a, D b, D c) {
    D larger = larger_of(a, b);
    D smaller = smaller_of(a, b);
    D q = larger / smaller;
    D whole = __builtin_convertvector(__builtin_convertvector(q, I), D);
    q = whole == q ? q : D{};
    reach<GapForm>(w, look, a + b, c);
    reach<GapForm>(w, look, larger - smaller, c);
    reach<GapForm>(w, look, a * b, c);
    reach<GapForm>(w, look, q, c);
}

// LANES of the stored values from `from`, in T.
template <typename T, int LANES>
[[gnu::always_inline]] inline typename Lanes<T, LANES>::Values load(const float* from) {
    typename Lanes<float, LANES>::Values v;
    std::memcpy(&v, from, sizeof v);
    return __builtin_convertvector(v, typename Lanes<T, LANES>::Values);
}

// The bits of the positions from `first` on, LANES of them.
template <typename T, int LANES, bool GapForm>
[[gnu::always_inline]] inline uint32_t may_improve_group(const BatchThrees& t, int first, T low,
                                                         T high) {
    using D = typename Lanes<T, LANES>::Values;
    // low + high and high - low are exact, and so are their halves.
    Window<D> window{low - D{}, high - D{}, (low + high) / 2 - D{}, (high - low) / 2 - D{}};
    D x = load<T, LANES>(t.x + first);
    D y = load<T, LANES>(t.y + first);
    D z = load<T, LANES>(t.z + first);
    constexpr auto far = static_cast<T>(HUGE_VAL);
    Look<D> look{far - D{}, MasksOf<D>{}, far - D{}};
    using I = typename Lanes<T, LANES>::Ints;
    split<D, I, GapForm>(window, look, x, y, z);
    split<D, I, GapForm>(window, look, x, z, y);
    split<D, I, GapForm>(window, look, y, z, x);
    MasksOf<D> m = look.gap <= window.half;
    if constexpr (GapForm)
        m |= look.quotient_gap <= D{};
    else
        m |= look.quotient;
    uint32_t bits = 0;
    for (int k = 0; k < LANES; ++k)
        bits |= static_cast<uint32_t>(m[k] != 0) << k;
    return bits << first;
}

// Groups of WIDE lanes while more than NARROW positions are left, then
// groups of NARROW: the last group of a few positions costs half.
template <typename T, int WIDE, bool WideGapForm, int NARROW>
[[gnu::always_inline]] inline uint32_t may_improve(const BatchThrees& t, double low, double high) {
    // Never past the positions that the caller fills (search_batch_check.h).
    static_assert(BATCH_CHECK_LANES % NARROW == 0 &&
                  (WIDE == NARROW || (WIDE == 2 * NARROW && WIDE <= 2 * BATCH_CHECK_LANES)));
    const auto l = static_cast<T>(low);
    const auto h = static_cast<T>(high);
    uint32_t bits = 0;
    int g = 0;
    if constexpr (WIDE != NARROW) {
        for (; t.count - g > NARROW; g += WIDE)
            bits |= may_improve_group<T, WIDE, WideGapForm>(t, g, l, h);
    }
    for (; g < t.count; g += NARROW)
        bits |= may_improve_group<T, NARROW, false>(t, g, l, h);
    // Lanes past the count held whatever was there.
    return t.count >= 32 ? bits : bits & ((1u << t.count) - 1);
}

// Floats are exact enough below this window top (doc/search.md).
constexpr double FLOAT_WINDOW_LIMIT = 0x1p23;

#if NUMERANTE_BATCH_VECTOR
[[gnu::target("avx512f")]] uint32_t may_improve_avx512(const BatchThrees& t, double low,
                                                       double high) {
    if (high < FLOAT_WINDOW_LIMIT)
        return may_improve<float, 16, true, 8>(t, low, high);
    return may_improve<double, 8, true, 4>(t, low, high);
}

[[gnu::target("avx2")]] uint32_t may_improve_avx2(const BatchThrees& t, double low, double high) {
    if (high < FLOAT_WINDOW_LIMIT)
        return may_improve<float, 8, false, 8>(t, low, high);
    return may_improve<double, 4, false, 4>(t, low, high);
}
#endif

uint32_t may_improve_portable(const BatchThrees& t, double low, double high) {
    return may_improve<double, 2, false, 2>(t, low, high);
}

}  // namespace

bool batch_code_available(BatchCode code) {
#if NUMERANTE_BATCH_VECTOR
    static const bool avx2 = __builtin_cpu_supports("avx2");
    static const bool avx512 = __builtin_cpu_supports("avx512f");
    switch (code) {
        case BatchCode::avx512:
            return avx512;
        case BatchCode::avx2:
            return avx2;
        case BatchCode::portable:
            return true;
    }
    return false;
#else
    return code == BatchCode::portable;
#endif
}

BatchCode batch_best_code() {
    static const BatchCode best = batch_code_available(BatchCode::avx512) ? BatchCode::avx512
                                  : batch_code_available(BatchCode::avx2) ? BatchCode::avx2
                                                                          : BatchCode::portable;
    return best;
}

bool batch_check_has_vector() {
    return batch_best_code() != BatchCode::portable;
}

uint32_t batch_may_improve_with(BatchCode code, const BatchThrees& threes, double low,
                                double high) {
#if NUMERANTE_BATCH_VECTOR
    if (code == BatchCode::avx512)
        return may_improve_avx512(threes, low, high);
    if (code == BatchCode::avx2)
        return may_improve_avx2(threes, low, high);
#else
    (void)code;
#endif
    return may_improve_portable(threes, low, high);
}

uint32_t batch_may_improve(const BatchThrees& threes, double low, double high, bool vector) {
    return batch_may_improve_with(vector ? batch_best_code() : BatchCode::portable, threes, low,
                                  high);
}
