// SPDX-License-Identifier: GPL-3.0-or-later
// The shortcuts: below the four-number level nothing is counted and no key
// is recorded, so a subtree there may be skipped whenever none of its
// values can become the best. Each shortcut below states why it loses
// nothing; together they give the same best value, path, counts and keys
// as the plain descent of search_explore.cpp.
//
// Two facts carry all of them. The window of values strictly closer than
// the best only narrows during a search, so a value outside it stays
// outside. And a three-number position reaches the same values whatever
// the order of its numbers, so one whose subtree was looked at without a
// new best cannot give one later.
#include <algorithm>

#include "solver/arithmetic.h"
#include "solver/search_batch_check.h"
#include "solver/search_context.h"
#include "solver/search_keys.h"
#include "solver/search_shortcuts.h"

namespace {

// A value is "usual" here when it is from 1 to 2^21 - 1
// (positive_below_2_21), as are nearly all of any real problem.

// The looks at a pair of a three-number position need values and a window
// below 2^31, so that their sums and differences stay below 2^32.
constexpr int64_t PAIR_LOOK_LIMIT = LIMIT_2_31;

// Invariant: every value reachable from these numbers has a magnitude of
// at most the product of max(|x|, 2), and is at least 1 when all the
// numbers are positive; when that range misses the window, nothing below
// can become the best.
template <int N>
bool out_of_reach(const SearchContext& c, const int64_t* v) {
    uint64_t bound = 1;
    bool positive = true;
    for (int k = 0; k < N; ++k) {
        positive = positive && v[k] > 0;
        uint64_t m = std::max<uint64_t>(arithmetic_magnitude(v[k]), 2);
        if (__builtin_mul_overflow(bound, m, &bound))
            return false;
    }
    if (bound >= static_cast<uint64_t>(INT64_HIGH))
        return false;
    int64_t high_value = static_cast<int64_t>(bound);
    int64_t low_value = positive ? 1 : -high_value;
    return high_value < c.low || window_high(c) < low_value;
}

// Invariant: false only when no result of the last two numbers a and b is
// in the window.
[[gnu::always_inline]] inline bool pair_may_improve(const SearchContext& c, int64_t a, int64_t b) {
    if (a <= 0 || b <= 0 || c.low <= 0)
        return true;
    return some_combination_in_window_positive(a, b, static_cast<uint64_t>(c.low), c.span);
}

inline bool last_pair(SearchContext& c, int d, int64_t a, int64_t b) {
    return pair_may_improve(c, a, b) && combine_last_pair(c, d, a, b);
}

// The pair (i, j) of a three-number position at depth d, with values a and
// b, and w the third. The move is written to the path only when something
// below it may become the best.
template <bool Below2_21>
inline bool triple_pair(SearchContext& c, int d, uint8_t i, uint8_t j, int64_t a, int64_t b,
                        int64_t w) {
    if ((Below2_21 || (a > 0 && b > 0 && w > 0 && a < PAIR_LOOK_LIMIT && b < PAIR_LOOK_LIMIT &&
                       w < PAIR_LOOK_LIMIT)) &&
        c.low > 0 && c.low < PAIR_LOOK_LIMIT &&
        !some_two_steps_in_window_below_2_31<Below2_21>(
            static_cast<uint64_t>(a), static_cast<uint64_t>(b), static_cast<uint64_t>(w),
            static_cast<uint64_t>(c.low), c.span))
        return false;
    return for_each_combination_in<Below2_21>(a, b, [&](int64_t r, char op, bool swapped) {
        // A result 0 leaves w alone, which was looked at further up.
        if (r == 0)
            return false;
        bool candidate = improves(c, r);
        if (!candidate && !pair_may_improve(c, r, w))
            return false;
        c.path[d] = SearchMove{i, j, op, swapped, false};
        if (candidate && set_best(c, r, d + 1, i))
            return true;
        return i == 0 ? combine_last_pair(c, d + 1, r, w) : combine_last_pair(c, d + 1, w, r);
    });
}

// The pairs (0,1), (0,2) and (1,2) of the three-number position x, y, z.
template <bool Below2_21>
[[gnu::flatten]] bool descend_three(SearchContext& c, int d, int64_t x, int64_t y, int64_t z) {
    return triple_pair<Below2_21>(c, d, 0, 1, x, y, z) ||
           triple_pair<Below2_21>(c, d, 0, 2, x, z, y) ||
           triple_pair<Below2_21>(c, d, 1, 2, y, z, x);
}

// The explored caches. Invariant: an entry is a three-number position of
// this search whose whole subtree was looked at without reaching the
// target; any position with the same values can then give no new best.
// A newer entry may take the place of an older one: forgetting only costs
// time.

// The explored-cache word of the usual values least <= middle <= most: 21
// bits each, never 0.
[[gnu::always_inline]] inline uint64_t usual_three_key(const OrderedThree& o) {
    return static_cast<uint64_t>(o.least) | static_cast<uint64_t>(o.middle) << 21 |
           static_cast<uint64_t>(o.most) << 42;
}

[[gnu::always_inline]] inline uint32_t usual_three_slot(uint64_t key) {
    return hash_slot(EXPLORED_SMALL_SLOTS, key);
}

inline void usual_explored_add(SearchWork& s, uint32_t slot, uint64_t key) {
    uint64_t& e = s.explored_small[slot];
    if (e == 0)
        s.explored_small_used[static_cast<size_t>(s.explored_small_count++)] =
            static_cast<uint16_t>(slot);
    e = key;
}

// A three-number position with a value that is not usual, through the
// general cache, which keeps values that fit in 32 bits.
[[gnu::noinline]] bool explore_unusual_three(SearchContext& c, int d, const int64_t* v) {
    SearchWork& s = c.work;
    if (out_of_reach<3>(c, v))
        return false;
    bool kept = v[0] == static_cast<int32_t>(v[0]) && v[1] == static_cast<int32_t>(v[1]) &&
                v[2] == static_cast<int32_t>(v[2]);
    OrderedThree o = order_three(v[0], v[1], v[2]);
    ExploredTriple key{{static_cast<int32_t>(o.least), static_cast<int32_t>(o.middle),
                        static_cast<int32_t>(o.most)},
                       s.stamp};
    uint32_t slot = hash_slot(EXPLORED_SLOTS, o.least, o.middle, o.most);
    if (kept && s.explored[slot].stamp == s.stamp && s.explored[slot].values == key.values)
        return false;
    if (descend_three<false>(c, d, v[0], v[1], v[2]))
        return true;
    if (kept)
        s.explored[slot] = key;
    return false;
}

// A usual three-number position: skipped when out of reach or explored.
[[gnu::always_inline]] inline bool explore_usual_three(SearchContext& c, int d, const int64_t* v) {
    SearchWork& s = c.work;
    // Every value lies between 1 and the product of max(v, 2).
    int64_t bound =
        std::max<int64_t>(v[0], 2) * std::max<int64_t>(v[1], 2) * std::max<int64_t>(v[2], 2);
    if (bound < c.low || window_high(c) < 1)
        return false;
    uint64_t key = usual_three_key(order_three(v[0], v[1], v[2]));
    uint32_t slot = usual_three_slot(key);
    if (s.explored_small[slot] == key)
        return false;
    if (descend_three<true>(c, d, v[0], v[1], v[2]))
        return true;
    usual_explored_add(s, slot, key);
    return false;
}

inline bool explore_three(SearchContext& c, int d, const int64_t* v) {
    if (positive_below_2_21(v[0]) && positive_below_2_21(v[1]) && positive_below_2_21(v[2]))
        return explore_usual_three(c, d, v);
    return explore_unusual_three(c, d, v);
}

// A child of a four-number position: its values (two when the move
// vanished, three otherwise) and the move to it.
struct FourChild {
    int64_t values[3];
    SearchMove move;
};

// The children of the four numbers v, in the order of the plain descent.
template <bool Below2_21>
int four_children(const int64_t* v, std::array<FourChild, 24>& children) {
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            for_each_combination_in<Below2_21>(v[i], v[j], [&](int64_t r, char op, bool swapped) {
                FourChild& child = children[static_cast<size_t>(n++)];
                int m = 0;
                for (int k = 0; k < 4; ++k) {
                    if (k != j && (k != i || r != 0))
                        child.values[m++] = k == i ? r : v[k];
                }
                child.move = SearchMove{static_cast<uint8_t>(i), static_cast<uint8_t>(j), op,
                                        swapped, r == 0};
                return false;
            });
        }
    }
    return n;
}

// What is known of the children of four usual numbers at first, a bit for
// each: `open`, usual and not out of reach by the size bound, to be looked
// at in the batch; `unusual`, left to the
// general path; `close`, the new value may become the best. All are looked
// at in one pass without branches, the open ones gathered for the batch
// meanwhile, with their indices in `open_children`; the values of an
// unusual child are read all the same, in wrapping arithmetic, and what
// they give is disregarded.
struct FourSift {
    uint32_t open = 0;
    uint32_t unusual = 0;
    uint32_t close = 0;
    BatchThrees batch;
    std::array<uint8_t, 24> open_children;
};

void sift_usual_four(const SearchContext& c, const std::array<FourChild, 24>& children, int n,
                     FourSift& sift) {
    // A window below 1 leaves the bound nothing to say.
    uint64_t low = c.low > 0 ? static_cast<uint64_t>(c.low) : 0;
    int m = 0;
    for (int k = 0; k < n; ++k) {
        const FourChild& child = children[static_cast<size_t>(k)];
        int64_t x = child.values[0];
        int64_t y = child.values[1];
        int64_t z = child.values[2];
        // Zero and negative values wrap around to large ones.
        constexpr auto limit = static_cast<uint64_t>(LIMIT_2_21);
        bool is_usual = static_cast<int>(static_cast<uint64_t>(x) - 1 < limit - 1) &
                        static_cast<int>(static_cast<uint64_t>(y) - 1 < limit - 1) &
                        static_cast<int>(static_cast<uint64_t>(z) - 1 < limit - 1);
        // Every value lies between 1 and the product of max(v, 2).
        uint64_t bound = std::max<uint64_t>(static_cast<uint64_t>(x), 2) *
                         std::max<uint64_t>(static_cast<uint64_t>(y), 2) *
                         std::max<uint64_t>(static_cast<uint64_t>(z), 2);
        bool open = is_usual & (bound >= low);
        sift.batch.x[m] = static_cast<double>(x);
        sift.batch.y[m] = static_cast<double>(y);
        sift.batch.z[m] = static_cast<double>(z);
        sift.open_children[static_cast<size_t>(m)] = static_cast<uint8_t>(k);
        m += open ? 1 : 0;
        sift.open |= static_cast<uint32_t>(open) << k;
        sift.unusual |= static_cast<uint32_t>(!is_usual) << k;
        sift.close |= static_cast<uint32_t>(improves(c, child.values[child.move.i])) << k;
    }
    sift.batch.count = m;
    // The rest of the last group of lanes: any usual values.
    for (; m % BATCH_CHECK_LANES != 0; ++m)
        sift.batch.x[m] = sift.batch.y[m] = sift.batch.z[m] = 1;
}

// The batch look needs a window below this (search_batch_check.h).
constexpr int64_t BATCH_WINDOW_LIMIT = int64_t{1} << 52;

// Leaves in `open` only the children that may give a value in the window
// one or two operations down, which is the whole of their subtrees.
// Invariant: an open child that cannot would find nothing in its subtree,
// where the window only narrows; it is neither explored nor recorded.
void keep_open_that_may_improve(const SearchContext& c, FourSift& sift) {
    int64_t high = window_high(c);
    if (sift.open == 0 || c.low < 1 || high >= BATCH_WINDOW_LIMIT)
        return;
    uint32_t may =
        batch_may_improve(sift.batch, static_cast<double>(c.low), static_cast<double>(high));
    sift.open = 0;
    for (; may != 0; may &= may - 1)
        sift.open |= 1u << sift.open_children[static_cast<size_t>(__builtin_ctz(may))];
}

// A wanted child of a four-number position, reached by `move`, with its
// values t and the new value r, in the lower slot of the pair: the other
// values were looked at in the parent, so only r can improve.
[[gnu::always_inline]] inline bool explore_four_child(SearchContext& c, int d,
                                                      const SearchMove& move, const int64_t* t,
                                                      int64_t r, bool unusual, bool open) {
    c.path[d] = move;
    if (improves(c, r) && set_best(c, r, d + 1, move.i))
        return true;
    if (unusual)
        return explore_three(c, d + 1, t);
    return open && explore_usual_three(c, d + 1, t);
}

// The children of four usual numbers once the vector code has formed and
// looked at them (batch_four_children): each wanted child is formed again,
// in integers, only when its turn comes.
bool descend_four_from_bits(SearchContext& c, int d, const int64_t* v, const FourChildBits& bits) {
    uint32_t wanted = bits.wanted;
    while (wanted != 0) {
        int k = __builtin_ctz(wanted);
        wanted &= wanted - 1;
        const uint8_t i = FOUR_PAIR_LOW[k >> 2];
        const uint8_t j = FOUR_PAIR_HIGH[k >> 2];
        Combination m{};
        if (!combination_below_2_21(v[i], v[j], k & 3, m))
            continue;
        int64_t t[3];
        int n = 0;
        for (int s = 0; s < 4; ++s) {
            if (s != j)
                t[n++] = s == i ? m.result : v[s];
        }
        if (explore_four_child(c, d, SearchMove{i, j, m.op, m.swapped, false}, t, m.result,
                               !positive_below_2_21(m.result), (bits.open >> k) & 1))
            return true;
    }
    return false;
}

}  // namespace

void shortcuts_reset(SearchWork& state) {
    for (int k = 0; k < state.explored_small_count; ++k)
        state.explored_small[state.explored_small_used[static_cast<size_t>(k)]] = 0;
    state.explored_small_count = 0;
    // A new stamp frees every entry of the general cache at once.
    if (++state.stamp == 0) {
        state.explored.fill(ExploredTriple{});
        state.stamp = 1;
    }
}

bool shortcut_explore_three(SearchContext& c, int d, const int64_t* v) {
    return explore_three(c, d, v);
}

bool shortcut_descend_four(SearchContext& c, int d, const int64_t* v) {
    if (out_of_reach<4>(c, v))
        return false;
    std::array<FourChild, 24> children;
    int n;
    FourSift sift;
    if (positive_below_2_21(v[0]) && positive_below_2_21(v[1]) && positive_below_2_21(v[2]) &&
        positive_below_2_21(v[3])) {
        const int64_t high = window_high(c);
        FourChildBits bits;
        if (c.state.vector_checks && c.low >= 1 && high < BATCH_WINDOW_LIMIT &&
            batch_four_children(v, static_cast<double>(c.low), static_cast<double>(high), bits))
            return descend_four_from_bits(c, d, v, bits);
        n = four_children<true>(v, children);
        sift_usual_four(c, children, n, sift);
        keep_open_that_may_improve(c, sift);
    } else {
        n = four_children<false>(v, children);
        sift.unusual = (1u << n) - 1;
    }
    uint32_t wanted = sift.open | sift.unusual | sift.close;
    while (wanted != 0) {
        int k = __builtin_ctz(wanted);
        wanted &= wanted - 1;
        const FourChild& child = children[static_cast<size_t>(k)];
        const int64_t* t = child.values;
        if (child.move.vanished) {
            c.path[d] = child.move;
            if (last_pair(c, d + 1, t[0], t[1]))
                return true;
            continue;
        }
        if (explore_four_child(c, d, child.move, t, t[child.move.i], (sift.unusual >> k) & 1,
                               (sift.open >> k) & 1))
            return true;
    }
    return false;
}
