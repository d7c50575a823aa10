// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/search_batch_check.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#include "solver/arithmetic.h"

// The vector code is for x86-64 (AVX2, chosen at run time) and for
// WebAssembly built with its vector instructions; elsewhere (arm64 and the
// rest) only the portable look is compiled, and batch_check_has_vector
// says false.
#if defined(__x86_64__)
#define NUMERANTE_BATCH_VECTOR 1
#elif defined(__wasm_simd128__)
#define NUMERANTE_BATCH_VECTOR 2
#else
#define NUMERANTE_BATCH_VECTOR 0
#endif

// The compilers warn that passing 32-byte vectors differs between AVX and
// plain code; every function that does is internal to this file and inlined.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

// The look is written once over the compilers' vector types, for a type
// and a width of lanes: 8 floats or 4 doubles for AVX2, one register each;
// 2 doubles for the portable code, one SSE2 register on x86. Each width
// gives the same IEEE results.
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
// its operands below 2^24, all exact; a value outside it that is rounded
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

// The type of one lane.
template <typename V>
using ElementOf = std::remove_cvref_t<decltype(V{}[0])>;

// What the looks gather: the least distance of a value from the middle of
// the window, and whether a quotient may lie in it.
template <typename D>
struct Look {
    D gap;
    MasksOf<D> quotient;
};

// In WebAssembly a compare and a select are several instructions once V8
// has compiled them, its pseudo-maximum and pseudo-minimum one each; they
// give the same here, where no lane is ever NaN.
template <typename D>
[[gnu::always_inline]] inline D larger_of(D a, D b) {
#if defined(__wasm_simd128__)
    if constexpr (std::is_same_v<ElementOf<D>, float>)
        return __builtin_wasm_pmax_f32x4(a, b);
    else if constexpr (std::is_same_v<ElementOf<D>, double>)
        return __builtin_wasm_pmax_f64x2(a, b);
#endif
    return a > b ? a : b;
}

template <typename D>
[[gnu::always_inline]] inline D smaller_of(D a, D b) {
#if defined(__wasm_simd128__)
    if constexpr (std::is_same_v<ElementOf<D>, float>)
        return __builtin_wasm_pmin_f32x4(a, b);
    else if constexpr (std::is_same_v<ElementOf<D>, double>)
        return __builtin_wasm_pmin_f64x2(a, b);
#endif
    return a > b ? b : a;
}

template <typename D>
[[gnu::always_inline]] inline void look_at(const Window<D>& w, Look<D>& look, D v) {
    // |v - mid|, by clearing the sign bit.
    using Mask = MasksOf<D>;
    constexpr auto NO_SIGN = std::numeric_limits<ElementOf<Mask>>::max();
    auto gap = reinterpret_cast<D>(reinterpret_cast<Mask>(v - w.mid) & NO_SIGN);
    look.gap = smaller_of(look.gap, gap);
}

// r alone, or met with w by one operation. A quotient lies in the window
// only when low * smaller <= larger <= high * smaller; the exact look of
// the engine tells the inexact ones apart later. An r of 0 stands for a
// result that is not formed: whatever it gives is only a needless "may".
template <typename D>
[[gnu::always_inline]] inline void reach(const Window<D>& w, Look<D>& look, D r, D other) {
    D larger = larger_of(r, other);
    D smaller = smaller_of(r, other);
    look_at(w, look, r);
    look_at(w, look, r + other);
    look_at(w, look, larger - smaller);
    look_at(w, look, r * other);
    look.quotient |= (w.low * smaller <= larger) & (larger <= w.high * smaller);
}

// The pair a, b combined, then met with c. Below 2^21 a quotient of
// doubles or floats is an integer exactly when the division is exact.
template <typename D, typename I>
[[gnu::always_inline]] inline void split(const Window<D>& w, Look<D>& look, D a, D b, D c) {
    D larger = larger_of(a, b);
    D smaller = smaller_of(a, b);
    D q = larger / smaller;
    D whole = __builtin_convertvector(__builtin_convertvector(q, I), D);
    q = whole == q ? q : D{};
    reach(w, look, a + b, c);
    reach(w, look, larger - smaller, c);
    reach(w, look, a * b, c);
    reach(w, look, q, c);
}

// The window in lanes of T; low + high and high - low are exact, and so
// are their halves.
template <typename D, typename T>
[[gnu::always_inline]] inline Window<D> window_of(T low, T high) {
    return {low - D{}, high - D{}, (low + high) / 2 - D{}, (high - low) / 2 - D{}};
}

// The lanes of positions x, y, z that may reach the window.
template <typename D, typename I>
[[gnu::always_inline]] inline MasksOf<D> may_reach(const Window<D>& window, D x, D y, D z) {
    constexpr auto far = static_cast<ElementOf<D>>(HUGE_VAL);
    Look<D> look{far - D{}, MasksOf<D>{}};
    split<D, I>(window, look, x, y, z);
    split<D, I>(window, look, x, z, y);
    split<D, I>(window, look, y, z, x);
    return (look.gap <= window.half) | look.quotient;
}

// The portable look, two positions at a time.
uint32_t may_improve_portable(const BatchThrees& t, double low, double high) {
    using D = Lanes<double, 2>::Values;
    using I = Lanes<double, 2>::Ints;
    const Window<D> window = window_of<D>(low, high);
    uint32_t bits = 0;
    for (int g = 0; g < t.count; g += 2) {
        const D x = {t.x[g], t.x[g + 1]};
        const D y = {t.y[g], t.y[g + 1]};
        const D z = {t.z[g], t.z[g + 1]};
        const MasksOf<D> m = may_reach<D, I>(window, x, y, z);
        bits |= static_cast<uint32_t>(m[0] != 0) << g | static_cast<uint32_t>(m[1] != 0) << (g + 1);
    }
    // The lane past an odd count held whatever was there.
    return t.count >= 32 ? bits : bits & ((1u << t.count) - 1);
}

// The 24 children of four values, one a lane in the exploration's order:
// child 4p + o is operation o on pair p, as FourChildBits numbers them.
constexpr int FOUR_CHILDREN = 24;

enum class FourLane { pair_low, pair_high, other_first, other_second, operation };

// What lane k of the group from FIRST on holds: the slot of the four
// values it takes, or its operation.
template <int FIRST, int LANES, FourLane WHAT>
constexpr std::array<int, LANES> four_lanes() {
    std::array<int, LANES> table{};
    for (int k = 0; k < LANES; ++k) {
        const int child = FIRST + k;
        const int low = FOUR_PAIR_LOW[child / 4];
        const int high = FOUR_PAIR_HIGH[child / 4];
        // The two slots left, in slot order.
        const int first = low == 0 ? (high == 1 ? 2 : 1) : 0;
        const int slots[4] = {low, high, first, 6 - low - high - first};
        table[static_cast<size_t>(k)] =
            WHAT == FourLane::operation ? child % 4 : slots[static_cast<int>(WHAT)];
    }
    return table;
}

template <typename D, auto TABLE, typename V4, size_t... K>
[[gnu::always_inline]] inline D spread_lanes(V4 v, std::index_sequence<K...>) {
    return __builtin_shufflevector(v, v, TABLE[K]...);
}

// The lanes of a group, each one of the four values as TABLE says.
template <typename D, auto TABLE, typename V4>
[[gnu::always_inline]] inline D spread(V4 v) {
    return spread_lanes<D, TABLE>(v, std::make_index_sequence<TABLE.size()>{});
}

// All bits set in the lanes whose operation is OP.
template <typename M, auto OPS, int OP, size_t... K>
[[gnu::always_inline]] inline M lanes_of(std::index_sequence<K...>) {
    return M{(OPS[K] == OP ? -1 : 0)...};
}

// Bit `from` + k in lane k.
template <typename M, size_t... K>
[[gnu::always_inline]] inline M lane_bits(int from, std::index_sequence<K...>) {
    return M{static_cast<ElementOf<M>>(int64_t{1} << (static_cast<int>(K) + from))...};
}

// `open` and `wanted` as FourChildBits has them, a lane for each child.
template <typename D>
struct ChildMasks {
    MasksOf<D> open;
    MasksOf<D> wanted;
};

// Which of the children in the lanes may matter: lane k is operation
// OPS[k] on a and b, with y and z the two values left.
template <typename D, typename I, auto OPS>
[[gnu::always_inline]] inline ChildMasks<D> look_at_children(const Window<D>& window, D a, D b, D y,
                                                             D z) {
    using T = ElementOf<D>;
    using M = MasksOf<D>;
    constexpr auto lanes = std::make_index_sequence<OPS.size()>{};
    const D larger = larger_of(a, b);
    const D smaller = smaller_of(a, b);
    // The result of each lane's operation, and whether it applies: the
    // difference of unequal values, the quotient when exact (below 2^21 a
    // rounded quotient is an integer exactly then).
    const M is_sum = lanes_of<M, OPS, 0>(lanes);
    const M is_difference = lanes_of<M, OPS, 1>(lanes);
    const M is_product = lanes_of<M, OPS, 2>(lanes);
    const M is_quotient = lanes_of<M, OPS, 3>(lanes);
    const D q = larger / smaller;
    const D whole = __builtin_convertvector(__builtin_convertvector(q, I), D);
    const D r = is_sum ? a + b : is_difference ? larger - smaller : is_product ? a * b : q;
    const M applies =
        is_sum | is_product | (is_difference & (a != b)) | (is_quotient & (whole == q));
    const M usual = r < static_cast<T>(LIMIT_2_21) - D{};
    // Every value below lies between 1 and the product of max(v, 2), which
    // rounds monotonically.
    const D two = T{2} - D{};
    const M bounded = larger_of(r, two) * larger_of(y, two) * larger_of(z, two) >= window.low;
    const M close = (r >= window.low) & (r <= window.high);
    M open = applies & usual & bounded;
    // The look takes usual values only: 1 in the lanes not open.
    open &= may_reach<D, I>(window, open ? r : T{1} - D{}, y, z);
    return {open, open | (applies & (~usual | close))};
}

// Both masks as bits: open from bit 0, wanted from bit LANES.
template <typename M, int LANES>
[[gnu::always_inline]] inline uint32_t mask_word(M open, M wanted) {
    constexpr auto lanes = std::make_index_sequence<LANES>{};
    const M both = (open & lane_bits<M>(0, lanes)) | (wanted & lane_bits<M>(LANES, lanes));
    uint32_t word = 0;
    for (int k = 0; k < LANES; ++k)
        word |= static_cast<uint32_t>(both[k]);
    return word;
}

// The group of LANES children from FIRST on: their bits from bit FIRST on.
template <typename T, int FIRST, int LANES>
[[gnu::always_inline]] inline void four_children_group(typename Lanes<T, 4>::Values v, T low,
                                                       T high, FourChildBits& bits) {
    using D = typename Lanes<T, LANES>::Values;
    using I = typename Lanes<T, LANES>::Ints;
    constexpr auto OPS = four_lanes<FIRST, LANES, FourLane::operation>();
    const D a = spread<D, four_lanes<FIRST, LANES, FourLane::pair_low>()>(v);
    const D b = spread<D, four_lanes<FIRST, LANES, FourLane::pair_high>()>(v);
    const D y = spread<D, four_lanes<FIRST, LANES, FourLane::other_first>()>(v);
    const D z = spread<D, four_lanes<FIRST, LANES, FourLane::other_second>()>(v);
    const auto masks = look_at_children<D, I, OPS>(window_of<D>(low, high), a, b, y, z);
    const uint32_t word = mask_word<MasksOf<D>, LANES>(masks.open, masks.wanted);
    constexpr uint32_t GROUP = (1u << LANES) - 1;
    bits.open |= (word & GROUP) << FIRST;
    bits.wanted |= ((word >> LANES) & GROUP) << FIRST;
}

template <typename T, int LANES, size_t... G>
[[gnu::always_inline]] inline FourChildBits four_children(const int64_t* v, double low, double high,
                                                          std::index_sequence<G...>) {
    // The four values (all below 2^21) converted at once. Read one by one:
    // they were just written so, and one wide read would wait for them.
    using Ints4 = Lanes<int32_t, 4>::Values;
    const Ints4 ints = {static_cast<int32_t>(v[0]), static_cast<int32_t>(v[1]),
                        static_cast<int32_t>(v[2]), static_cast<int32_t>(v[3])};
    const auto values = __builtin_convertvector(ints, typename Lanes<T, 4>::Values);
    FourChildBits bits;
    static_assert(FOUR_CHILDREN % LANES == 0);
    (four_children_group<T, static_cast<int>(G) * LANES, LANES>(values, static_cast<T>(low),
                                                                static_cast<T>(high), bits),
     ...);
    return bits;
}

#if NUMERANTE_BATCH_VECTOR
// Floats are exact enough below this window top (doc/search.md).
constexpr double FLOAT_WINDOW_LIMIT = 0x1p23;
#endif

#if NUMERANTE_BATCH_VECTOR == 2
// In 4 floats a register, lane o is operation o on one pair. Pair p and
// pair 5 - p take complementary slots, so each is what is left to the
// other: a loop over the three couples, one pass each, shares what both
// compute. Written out for all six pairs, as for AVX2, it ran as fast
// from Debian 12's emscripten and twice as slow from Debian 13's, whose
// code kept so many registers live that V8 spilled most of them.
FourChildBits four_children_by_couple(const int64_t* v, float low, float high) {
    using D = Lanes<float, 4>::Values;
    using I = Lanes<float, 4>::Ints;
    constexpr std::array<int, 4> OPS = {0, 1, 2, 3};
    const Window<D> window = window_of<D>(low, high);
    FourChildBits bits;
#pragma clang loop unroll(disable)
    for (int p = 0; p < 3; ++p) {
        const D a = static_cast<float>(v[FOUR_PAIR_LOW[p]]) - D{};
        const D b = static_cast<float>(v[FOUR_PAIR_HIGH[p]]) - D{};
        const D y = static_cast<float>(v[FOUR_PAIR_LOW[5 - p]]) - D{};
        const D z = static_cast<float>(v[FOUR_PAIR_HIGH[5 - p]]) - D{};
        const auto mine = look_at_children<D, I, OPS>(window, a, b, y, z);
        const auto other = look_at_children<D, I, OPS>(window, y, z, a, b);
        const uint32_t word = mask_word<MasksOf<D>, 4>(mine.open, mine.wanted);
        const uint32_t other_word = mask_word<MasksOf<D>, 4>(other.open, other.wanted);
        bits.open |= (word & 15u) << (4 * p) | (other_word & 15u) << (4 * (5 - p));
        bits.wanted |= (word >> 4) << (4 * p) | (other_word >> 4) << (4 * (5 - p));
    }
    return bits;
}
#endif

#if NUMERANTE_BATCH_VECTOR == 1

// AVX2 only, also where AVX-512 is at hand: in 16 lanes its masks, which
// live in registers of their own, made the whole search 1.28 times slower
// on a processor that has it.
[[gnu::target("avx2")]] FourChildBits four_children_avx2(const int64_t* v, double low,
                                                         double high) {
    if (high < FLOAT_WINDOW_LIMIT)
        return four_children<float, 8>(v, low, high, std::make_index_sequence<3>{});
    return four_children<double, 4>(v, low, high, std::make_index_sequence<6>{});
}
#endif

}  // namespace

bool batch_check_has_vector() {
#if NUMERANTE_BATCH_VECTOR == 1
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
#elif NUMERANTE_BATCH_VECTOR == 2
    return true;
#else
    return false;
#endif
}

uint32_t batch_may_improve(const BatchThrees& threes, double low, double high) {
    return may_improve_portable(threes, low, high);
}

bool batch_four_children(const int64_t* v, double low, double high, FourChildBits& bits) {
#if NUMERANTE_BATCH_VECTOR == 1
    if (batch_check_has_vector()) {
        bits = four_children_avx2(v, low, high);
        return true;
    }
#elif NUMERANTE_BATCH_VECTOR == 2
    // Wider windows, rare, go to the portable look: the code for them in
    // doubles would double what V8 compiles before the search is at speed.
    if (high >= FLOAT_WINDOW_LIMIT)
        return false;
    bits = four_children_by_couple(v, static_cast<float>(low), static_cast<float>(high));
    return true;
#else
    (void)v;
    (void)low;
    (void)high;
    (void)bits;
#endif
    return false;
}
