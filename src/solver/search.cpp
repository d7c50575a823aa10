#include "solver/search.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <utility>

#include "solver/arithmetic.h"

namespace {

SearchState program_search_state;

constexpr int64_t INT64_LOW = std::numeric_limits<int64_t>::min();
constexpr int64_t INT64_HIGH = std::numeric_limits<int64_t>::max();

uint64_t distance(int64_t value, int64_t target) {
    return value >= target ? static_cast<uint64_t>(value) - static_cast<uint64_t>(target)
                           : static_cast<uint64_t>(target) - static_cast<uint64_t>(value);
}

uint64_t magnitude(int64_t value) {
    return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// Everything one search needs at hand.
struct Context {
    SearchState& state;
    SearchProgress progress;
    int64_t target;
    // The values strictly closer to the target than the best: low to
    // low + span.
    int64_t low;
    uint64_t span;
    // The moves from the root to the position being explored.
    std::array<SearchMove, SEARCH_MAX_DEPTH + 1> path{};
};

void set_window(Context& c, uint64_t best_distance) {
    // best_distance is at least 1 while searching.
    uint64_t reach = best_distance - 1;
    uint64_t below = static_cast<uint64_t>(c.target) - static_cast<uint64_t>(INT64_LOW);
    uint64_t above = static_cast<uint64_t>(INT64_HIGH) - static_cast<uint64_t>(c.target);
    int64_t low =
        reach >= below ? INT64_LOW : static_cast<int64_t>(static_cast<uint64_t>(c.target) - reach);
    int64_t high =
        reach >= above ? INT64_HIGH : static_cast<int64_t>(static_cast<uint64_t>(c.target) + reach);
    c.low = low;
    c.span = static_cast<uint64_t>(high) - static_cast<uint64_t>(low);
}

inline bool improves(const Context& c, int64_t value) {
    return static_cast<uint64_t>(value) - static_cast<uint64_t>(c.low) <= c.span;
}

// Makes value the best, reached by the first `depth` moves of the path and
// then slot `slot`. Only the path is kept; the text is written once, when
// the search ends. Returns true when the value is the target.
bool set_best(Context& c, int64_t value, int depth, int slot) {
    SearchState& s = c.state;
    s.best_value = value;
    s.best_distance = distance(value, c.target);
    std::copy(c.path.begin(), c.path.begin() + depth, s.best_path.begin());
    s.best_depth = depth;
    s.best_slot = slot;
    s.best_text_due = true;
    if (s.best_distance == 0)
        return true;
    set_window(c, s.best_distance);
    return false;
}

// The four operations on a (lower slot) and b (higher slot), in order.
template <typename F>
inline bool for_each_operation(int64_t a, int64_t b, F&& f) {
    return for_each_combination(a, b, std::forward<F>(f));
}

// The four largest values in descending order, so that equal multisets
// give equal keys.
template <int N>
SeenKey make_key(const int64_t* values) {
    if constexpr (N == 4) {
        int64_t a = values[0], b = values[1], c = values[2], d = values[3];
        auto order = [](int64_t& x, int64_t& y) {
            int64_t high = std::max(x, y);
            y = std::min(x, y);
            x = high;
        };
        order(a, b);
        order(c, d);
        order(a, c);
        order(b, d);
        order(b, c);
        return {a, b, c, d};
    } else {
        std::array<int64_t, N> sorted{};
        std::copy(values, values + N, sorted.begin());
        std::partial_sort(sorted.begin(), sorted.begin() + 4, sorted.end(),
                          [](int64_t x, int64_t y) { return x > y; });
        return {sorted[0], sorted[1], sorted[2], sorted[3]};
    }
}

uint32_t key_bucket(const SeenKey& key) {
    // Independent products rather than a chain, so that the probe can
    // start sooner; the top bits spread small values well.
    uint64_t h = static_cast<uint64_t>(key[0]) * 0x9E3779B97F4A7C15ull ^
                 static_cast<uint64_t>(key[1]) * 0xC2B2AE3D27D4EB4Full ^
                 static_cast<uint64_t>(key[2]) * 0x165667B19E3779F9ull ^
                 static_cast<uint64_t>(key[3]) * 0xD6E8FEB86659FD93ull;
    return static_cast<uint32_t>(h >> 40) & (SEEN_BUCKETS - 1);
}

// True when the key was recorded; otherwise `bucket` is where it would go.
bool seen_find(const SearchState& s, const SeenKey& key, uint32_t& bucket) {
    uint32_t b = key_bucket(key);
    while (s.seen_index[b] != 0) {
        if (s.seen_keys[s.seen_index[b] - 1] == key)
            return true;
        b = (b + 1) & (SEEN_BUCKETS - 1);
    }
    bucket = b;
    return false;
}

void seen_add(SearchState& s, const SeenKey& key, uint32_t bucket) {
    // Six numbers lead to at most 2400 four-number positions.
    if (s.seen_count >= SEEN_CAPACITY)
        return;
    s.seen_keys[s.seen_count] = key;
    s.seen_index[bucket] = static_cast<uint16_t>(s.seen_count + 1);
    ++s.seen_count;
}

// True when a three-number position with the values x, y, z (in any order)
// was explored in this search; otherwise `slot` is where to record it
// afterwards, or -1 when it cannot be kept.
bool explored_find(const SearchState& s, int64_t x, int64_t y, int64_t z, ExploredTriple& key,
                   int& slot) {
    slot = -1;
    if (x != static_cast<int32_t>(x) || y != static_cast<int32_t>(y) ||
        z != static_cast<int32_t>(z))
        return false;
    if (x > y)
        std::swap(x, y);
    if (y > z)
        std::swap(y, z);
    if (x > y)
        std::swap(x, y);
    key = ExploredTriple{
        {static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(z)}, s.stamp};
    // Three independent products: quicker than a chain, and enough to
    // spread small values.
    uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^
                 static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full ^
                 static_cast<uint64_t>(z) * 0x165667B19E3779F9ull;
    uint32_t b = static_cast<uint32_t>(h >> 40) & (EXPLORED_SLOTS - 1);
    const ExploredTriple& e = s.explored[b];
    if (e.stamp == s.stamp && e.values == key.values)
        return true;
    slot = static_cast<int>(b);
    return false;
}

// No value reachable from these numbers can be strictly closer than the
// best: every reachable value v has |v| <= the product of max(|x|, 2), and
// v >= 1 when all the numbers are positive.
template <int N>
bool out_of_reach(const Context& c, const int64_t* v) {
    uint64_t bound = 1;
    bool positive = true;
    for (int k = 0; k < N; ++k) {
        positive = positive && v[k] > 0;
        uint64_t m = std::max<uint64_t>(magnitude(v[k]), 2);
        if (__builtin_mul_overflow(bound, m, &bound))
            return false;
    }
    if (bound >= static_cast<uint64_t>(INT64_HIGH))
        return false;
    int64_t high_value = static_cast<int64_t>(bound);
    int64_t low_value = positive ? 1 : -high_value;
    int64_t high_window = static_cast<int64_t>(static_cast<uint64_t>(c.low) + c.span);
    return high_value < c.low || high_window < low_value;
}

// The last pair worked out exactly, in order.
[[gnu::noinline]] bool last_pair_in_order(Context& c, int d, int64_t a, int64_t b) {
    return for_each_operation(a, b, [&c, d](int64_t r, char op, bool swapped) {
        if (!improves(c, r))
            return false;
        c.path[d] = SearchMove{0, 1, op, swapped, false};
        return set_best(c, r, d + 1, 0);
    });
}

// False when no result of the last two numbers a and b can be close
// enough, which is what mostly happens; for two positive numbers and a
// window above 0 that is seen without branching on each result and, most
// of the time, without dividing. True when one may be.
[[gnu::always_inline]] inline bool pair_may_improve(const Context& c, int64_t a, int64_t b) {
    if (a <= 0 || b <= 0 || c.low <= 0)
        return true;
    auto ua = static_cast<uint64_t>(a);
    auto ub = static_cast<uint64_t>(b);
    auto low = static_cast<uint64_t>(c.low);
    // Sums and products beyond 2^63 lie above the window anyway.
    auto near = [&](uint64_t r) { return r - low <= c.span; };
    uint64_t larger = std::max(ua, ub);
    uint64_t smaller = std::min(ua, ub);
    uint64_t product;
    bool wide = __builtin_mul_overflow(ua, ub, &product);
    if (int{near(ua + ub)} | near(larger - smaller) | (int{!wide} & near(product)))
        return true;
    // A quotient q >= low needs larger >= smaller * low.
    uint64_t least;
    if (__builtin_mul_overflow(smaller, low, &least) || least > larger)
        return false;
    uint64_t q = larger / smaller;
    return q * smaller == larger && near(q);
}

// The last two numbers a (lower slot) and b, at depth d.
inline bool last_pair(Context& c, int d, int64_t a, int64_t b) {
    return pair_may_improve(c, a, b) && last_pair_in_order(c, d, a, b);
}

// The children of the three-number position x, y, z at depth d: the pairs
// (0,1), (0,2) and (1,2), each leaving a two-number position. The move is
// written to the path only when something below it may become the best.
// Whether the pair a, b, combined and then met with w, may give a value
// close enough (never false when one does), for positive values below 2^31
// and a window above 0: one look at all the results, mostly without
// dividing, in place of a branch for each.
// `Small` says that a, b and w are below 2^21, so that no product of the
// look can overflow.
template <bool Small>
[[gnu::always_inline]] inline bool split_may_improve(const Context& c, uint64_t a, uint64_t b,
                                                     uint64_t w) {
    auto low = static_cast<uint64_t>(c.low);
    uint64_t span = c.span;
    auto near = [low, span](uint64_t r) { return r - low <= span; };
    // r itself, r + w, |r - w| and r * w; a quotient of r and w is possible
    // only when the larger is at least low times the smaller.
    auto reach = [&](uint64_t r) {
        uint64_t larger = std::max(r, w);
        uint64_t smaller = std::min(r, w);
        uint64_t product;
        uint64_t least;
        bool wide;
        bool no_quotient;
        if constexpr (Small) {
            product = r * w;
            wide = false;
            least = smaller * low;
            no_quotient = least > larger;
        } else {
            wide = __builtin_mul_overflow(r, w, &product);
            no_quotient = __builtin_mul_overflow(smaller, low, &least) || least > larger;
        }
        if (int{near(r)} | near(r + w) | near(larger - smaller) | (int{!wide} & near(product)))
            return true;
        // Dividing only when the quotient can be large enough: an inexact
        // or distant quotient would otherwise send the pair down the slow
        // path for nothing.
        return !no_quotient && smaller != 0 && larger % smaller == 0 && near(larger / smaller);
    };
    uint64_t larger = std::max(a, b);
    uint64_t smaller = std::min(a, b);
    // The difference of equal numbers is not formed.
    bool any = int{reach(a + b)} | (int{a != b} & reach(larger - smaller)) | reach(a * b);
    if (any)
        return true;
    // The quotient q <= larger / smaller: every value from q and w is at
    // most max(q, 2) * max(w, 2), so when that stays below the window the
    // division is not needed.
    uint64_t w2 = std::max<uint64_t>(w, 2);
    if (larger * w2 < low * smaller && 2 * w2 < low)
        return false;
    uint64_t q = larger / smaller;
    return q * smaller == larger && reach(q);
}

template <bool Small>
inline bool triple_pair(Context& c, int d, uint8_t i, uint8_t j, int64_t a, int64_t b, int64_t w) {
    constexpr int64_t SMALL = int64_t{1} << 31;
    if ((Small || (a > 0 && b > 0 && w > 0 && a < SMALL && b < SMALL && w < SMALL)) && c.low > 0 &&
        c.low < SMALL &&
        !split_may_improve<Small>(c, static_cast<uint64_t>(a), static_cast<uint64_t>(b),
                                  static_cast<uint64_t>(w)))
        return false;
    return for_each_operation(a, b, [&](int64_t r, char op, bool swapped) {
        // A result 0 leaves w alone, which was looked at further up.
        if (r == 0)
            return false;
        bool candidate = improves(c, r);
        if (!candidate && !pair_may_improve(c, r, w))
            return false;
        c.path[d] = SearchMove{i, j, op, swapped, false};
        if (candidate && set_best(c, r, d + 1, i))
            return true;
        return i == 0 ? last_pair_in_order(c, d + 1, r, w) : last_pair_in_order(c, d + 1, w, r);
    });
}

[[gnu::flatten]] bool descend_triple(Context& c, int d, int64_t x, int64_t y, int64_t z) {
    return triple_pair<false>(c, d, 0, 1, x, y, z) || triple_pair<false>(c, d, 0, 2, x, z, y) ||
           triple_pair<false>(c, d, 1, 2, y, z, x);
}

// The same for positive values below 2^21.
[[gnu::flatten]] bool descend_small_triple(Context& c, int d, int64_t x, int64_t y, int64_t z) {
    return triple_pair<true>(c, d, 0, 1, x, y, z) || triple_pair<true>(c, d, 0, 2, x, z, y) ||
           triple_pair<true>(c, d, 1, 2, y, z, x);
}

// The explored-cache word of the small triple least <= middle <= most:
// 21 bits each, never 0.
[[gnu::always_inline]] inline uint64_t small_triple_key(int64_t least, int64_t middle,
                                                        int64_t most) {
    return static_cast<uint64_t>(least) | static_cast<uint64_t>(middle) << 21 |
           static_cast<uint64_t>(most) << 42;
}

// Records the small triple with that key as explored, in its slot.
inline void explored_small_add(SearchState& s, uint32_t slot, uint64_t key) {
    uint64_t& e = s.explored_small[slot];
    if (e == 0)
        s.explored_small_used[static_cast<size_t>(s.explored_small_count++)] =
            static_cast<uint16_t>(slot);
    e = key;
}

// Where the explored cache keeps the small triple least <= middle <= most.
[[gnu::always_inline]] inline uint32_t small_triple_slot(int64_t least, int64_t middle,
                                                         int64_t most) {
    // One product of the packed word, its top bits: enough to spread
    // small values.
    uint64_t h = small_triple_key(least, middle, most) * 0x9E3779B97F4A7C15ull;
    return static_cast<uint32_t>(h >> 40) & (EXPLORED_SMALL_SLOTS - 1);
}

// A three-number position with a value that is not positive or not small.
[[gnu::noinline]] bool finish_unusual_triple(Context& c, int d, const int64_t* v) {
    SearchState& s = c.state;
    if (out_of_reach<3>(c, v))
        return false;
    ExploredTriple key;
    int slot;
    if (explored_find(s, v[0], v[1], v[2], key, slot))
        return false;
    if (descend_triple(c, d, v[0], v[1], v[2]))
        return true;
    if (slot >= 0)
        s.explored[slot] = key;
    return false;
}

// The usual three-number position: positive values below 2^21, whose
// bound needs no overflow checks and whose values fit the explored cache.
// Returns false when the position is not of that kind; otherwise explores
// it (unless it is out of reach or was explored before), with `found` true
// when the target was reached.
[[gnu::always_inline]] inline bool explore_small_triple(Context& c, int d, int64_t x, int64_t y,
                                                        int64_t z, bool& found) {
    constexpr int64_t SMALL = int64_t{1} << 21;
    if (!(x > 0 && y > 0 && z > 0 && x < SMALL && y < SMALL && z < SMALL))
        return false;
    SearchState& s = c.state;
    found = false;
    int64_t least = std::min(std::min(x, y), z);
    int64_t most = std::max(std::max(x, y), z);
    int64_t middle = x + y + z - least - most;
    uint32_t slot = small_triple_slot(least, middle, most);
    // Every value lies between 1 and the product of max(v, 2).
    int64_t bound = std::max<int64_t>(x, 2) * std::max<int64_t>(y, 2) * std::max<int64_t>(z, 2);
    int64_t high = static_cast<int64_t>(static_cast<uint64_t>(c.low) + c.span);
    if (bound < c.low || high < 1)
        return true;
    uint64_t key = small_triple_key(least, middle, most);
    if (s.explored_small[slot] == key)
        return true;
    found = descend_small_triple(c, d, x, y, z);
    if (!found)
        explored_small_add(s, slot, key);
    return true;
}

// The rest of exploring a three-number position. Below four numbers
// nothing is counted: a subtree that cannot beat the best, or whose values
// were all looked at before, is skipped. Inlined into the four-number
// level, where it runs for every child.
[[gnu::always_inline]] inline bool finish_triple(Context& c, int d, const int64_t* v, bool found) {
    if (found)
        return true;
    if (explore_small_triple(c, d, v[0], v[1], v[2], found))
        return found;
    return finish_unusual_triple(c, d, v);
}

template <int N>
bool finish(Context& c, int d, const int64_t* v, int count, bool found);

// A child of a four-number position: its three values and the move to it.
struct FourChild {
    int64_t values[3];
    SearchMove move;
};

// The children of a four-number position of positive values below 2^21 at
// depth d, in the order of descend<4>. Most children need nothing: they
// cannot become the best and their subtree is out of reach or was explored.
// Looked at one after the other, each of those would wait for its cache
// entry and then mostly mispredict; so all of them are looked at first,
// without branches and with the loads overlapping, and only the wanted ones
// are then explored, in order. The window only narrows meanwhile, so a
// child not wanted at first is not wanted later either.
bool descend_usual_four(Context& c, int d, const int64_t* v) {
    constexpr uint64_t SMALL = uint64_t{1} << 21;
    SearchState& s = c.state;
    std::array<FourChild, 24> children;
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            for_each_operation(v[i], v[j], [&](int64_t r, char op, bool swapped) {
                FourChild& child = children[static_cast<size_t>(n++)];
                int m = 0;
                for (int k = 0; k < 4; ++k) {
                    if (k != j)
                        child.values[m++] = k == i ? r : v[k];
                }
                child.move = SearchMove{static_cast<uint8_t>(i), static_cast<uint8_t>(j), op,
                                        swapped, false};
                return false;
            });
        }
    }
    // Per child: `fresh`, a usual triple neither out of reach nor explored,
    // with its cache slot; `unusual`, a value not positive or not small,
    // left to the general path; `close`, the new value may become the best.
    // The values of an unusual child are read all the same, in unsigned
    // arithmetic, and what they give is disregarded.
    std::array<uint32_t, 24> slots;
    uint32_t fresh = 0, unusual = 0, close = 0;
    int64_t high = static_cast<int64_t>(static_cast<uint64_t>(c.low) + c.span);
    for (int k = 0; k < n; ++k) {
        const FourChild& child = children[static_cast<size_t>(k)];
        int64_t x = child.values[0], y = child.values[1], z = child.values[2];
        // Zero and negative values wrap around to large ones.
        bool usual = (static_cast<uint64_t>(x) - 1 < SMALL - 1) &
                     (static_cast<uint64_t>(y) - 1 < SMALL - 1) &
                     (static_cast<uint64_t>(z) - 1 < SMALL - 1);
        int64_t least = std::min(std::min(x, y), z);
        int64_t most = std::max(std::max(x, y), z);
        auto middle = static_cast<int64_t>(static_cast<uint64_t>(x) + static_cast<uint64_t>(y) +
                                           static_cast<uint64_t>(z) - static_cast<uint64_t>(least) -
                                           static_cast<uint64_t>(most));
        uint32_t slot = small_triple_slot(least, middle, most);
        slots[static_cast<size_t>(k)] = slot;
        uint64_t key = small_triple_key(least, middle, most);
        // Every value lies between 1 and the product of max(v, 2).
        uint64_t bound = std::max<uint64_t>(static_cast<uint64_t>(x), 2) *
                         std::max<uint64_t>(static_cast<uint64_t>(y), 2) *
                         std::max<uint64_t>(static_cast<uint64_t>(z), 2);
        bool out = ((c.low > 0) & (bound < static_cast<uint64_t>(c.low))) | (high < 1);
        bool explored = s.explored_small[slot] == key;
        fresh |= static_cast<uint32_t>(usual & !out & !explored) << k;
        unusual |= static_cast<uint32_t>(!usual) << k;
        close |= static_cast<uint32_t>(improves(c, child.values[child.move.i])) << k;
    }
    uint32_t wanted = fresh | unusual | close;
    while (wanted != 0) {
        int k = __builtin_ctz(wanted);
        wanted &= wanted - 1;
        const FourChild& child = children[static_cast<size_t>(k)];
        c.path[d] = child.move;
        // The other values were looked at in the parent; only the new one,
        // in the lower slot of the pair, can improve.
        int64_t r = child.values[child.move.i];
        if (improves(c, r) && set_best(c, r, d + 1, child.move.i))
            return true;
        const int64_t* t = child.values;
        if ((unusual >> k) & 1) {
            if (finish_triple(c, d + 1, t, false))
                return true;
        } else if ((fresh >> k) & 1) {
            if (descend_small_triple(c, d + 1, t[0], t[1], t[2]))
                return true;
            int64_t least = std::min(std::min(t[0], t[1]), t[2]);
            int64_t most = std::max(std::max(t[0], t[1]), t[2]);
            int64_t middle = t[0] + t[1] + t[2] - least - most;
            explored_small_add(s, slots[static_cast<size_t>(k)],
                               small_triple_key(least, middle, most));
        }
    }
    return false;
}

template <int N>
bool descend(Context& c, int d, const int64_t* v) {
    for (int i = 0; i < N - 1; ++i) {
        for (int j = i + 1; j < N; ++j) {
            bool stop = for_each_operation(v[i], v[j], [&](int64_t r, char op, bool swapped) {
                c.path[d] = SearchMove{static_cast<uint8_t>(i), static_cast<uint8_t>(j), op,
                                       swapped, r == 0};
                if (r == 0) {
                    // A slot holding 0 is empty: both operands vanish.
                    int64_t child[N - 2];
                    int n = 0;
                    for (int k = 0; k < N; ++k) {
                        if (k != i && k != j)
                            child[n++] = v[k];
                    }
                    return finish<N - 2>(c, d + 1, child, N - 2, false);
                }
                int64_t child[N - 1];
                int n = 0;
                for (int k = 0; k < N; ++k) {
                    if (k != j)
                        child[n++] = k == i ? r : v[k];
                }
                // The other slots were looked at in the parent and cannot
                // be closer now; only the new value can improve.
                int count = N - 1;
                bool hit = false;
                if (improves(c, r)) {
                    hit = set_best(c, r, d + 1, i);
                    if (hit)
                        count = i + 1;
                }
                if constexpr (N == 4)
                    return finish_triple(c, d + 1, child, hit);
                else
                    return finish<N - 1>(c, d + 1, child, count, hit);
            });
            if (stop)
                return true;
        }
    }
    return false;
}

// The rest of exploring a position of N numbers at depth d whose
// candidates have been looked at: `count` of them, `found` when one was the
// target.
template <int N>
bool finish(Context& c, int d, const int64_t* v, int count, bool found) {
    SearchState& s = c.state;
    if constexpr (N < 2) {
        return found;
    } else if constexpr (N == 2) {
        return found || last_pair(c, d, v[0], v[1]);
    } else if constexpr (N == 3) {
        return finish_triple(c, d, v, found);
    } else {
        bool repeat = false;
        SeenKey key{};
        uint32_t bucket = 0;
        if (count == 4) {
            key = make_key<N>(v);
            repeat = seen_find(s, key, bucket);
        }
        if (!found && !repeat && !(N == 4 && out_of_reach<4>(c, v))) {
            constexpr int64_t SMALL = int64_t{1} << 21;
            if (N == 4 && v[0] > 0 && v[1] > 0 && v[2] > 0 && v[3] > 0 && v[0] < SMALL &&
                v[1] < SMALL && v[2] < SMALL && v[3] < SMALL)
                found = descend_usual_four(c, d, v);
            else
                found = descend<N>(c, d, v);
        }
        if (count == 4) {
            if (!repeat)
                seen_add(s, key, bucket);
            ++s.positions_reached;
            if (c.progress != nullptr)
                c.progress(s.positions_reached);
        }
        return found;
    }
}

template <int N>
bool search_root(Context& c, const int64_t* v) {
    int count = 0;
    bool found = false;
    for (int k = 0; k < N && !found; ++k) {
        ++count;
        if (improves(c, v[k]))
            found = set_best(c, v[k], 0, k);
    }
    return finish<N>(c, 0, v, count, found);
}

// Writes the text of the best value by replaying its path from the root.
void write_best_text(SearchState& s) {
    struct Text {
        std::array<char, EXPRESSION_TEXT_CAPACITY> chars{};
        size_t length = 0;
    };
    std::array<Text, SEARCH_SLOTS> texts{};
    int n = s.root_count;
    for (int k = 0; k < n; ++k) {
        Text& t = texts[k];
        auto result =
            std::to_chars(t.chars.data(), t.chars.data() + t.chars.size(), s.root_values[k]);
        t.length = static_cast<size_t>(result.ptr - t.chars.data());
    }
    for (int d = 0; d < s.best_depth; ++d) {
        const SearchMove& m = s.best_path[d];
        if (m.vanished) {
            std::move(texts.begin() + m.j + 1, texts.begin() + n, texts.begin() + m.j);
            std::move(texts.begin() + m.i + 1, texts.begin() + n - 1, texts.begin() + m.i);
            n -= 2;
            continue;
        }
        const Text& left = m.swapped ? texts[m.j] : texts[m.i];
        const Text& right = m.swapped ? texts[m.i] : texts[m.j];
        Text joined;
        char* out = joined.chars.data();
        std::memcpy(out, left.chars.data(), left.length);
        out += left.length;
        *out++ = ',';
        std::memcpy(out, right.chars.data(), right.length);
        out += right.length;
        *out++ = ',';
        *out++ = m.op;
        joined.length = static_cast<size_t>(out - joined.chars.data());
        texts[m.i] = joined;
        std::move(texts.begin() + m.j + 1, texts.begin() + n, texts.begin() + m.j);
        --n;
    }
    const Text& best = texts[s.best_slot];
    std::memcpy(s.best_text.data(), best.chars.data(), best.length);
    s.best_text[best.length] = '\0';
}

}  // namespace

SearchState& search_state() {
    return program_search_state;
}

Position search_prepare(SearchState& state, const Problem& problem) {
    Position root;
    for (int k = 0; k < SEARCH_SLOTS; ++k)
        root.values[k] = problem.values[k + 1];
    std::sort(root.values.begin(), root.values.end(), [](int64_t x, int64_t y) { return x > y; });
    state.target = problem.values[PROBLEM_TARGET];
    state.best_value = root.values[0];
    state.best_distance = distance(root.values[0], state.target);
    auto result =
        std::to_chars(state.best_text.data(), state.best_text.data() + state.best_text.size() - 1,
                      root.values[0]);
    *result.ptr = '\0';
    state.best_depth = 0;
    state.best_slot = 0;
    state.best_text_due = false;
    state.positions_reached = 0;
    state.seen_count = 0;
    state.seen_index.fill(0);
    for (int k = 0; k < state.explored_small_count; ++k)
        state.explored_small[state.explored_small_used[static_cast<size_t>(k)]] = 0;
    state.explored_small_count = 0;
    // A new stamp frees every explored entry at once.
    if (++state.stamp == 0) {
        state.explored.fill(ExploredTriple{});
        state.stamp = 1;
    }
    state.root_count = 0;
    return root;
}

Position search_prepare(const Problem& problem) {
    return search_prepare(program_search_state, problem);
}

bool search_run(SearchState& state, const Position& root, SearchProgress progress) {
    if (state.best_distance == 0)
        return true;
    Context c{state, progress, state.target, 0, 0, {}};
    set_window(c, state.best_distance);
    int n = 0;
    for (int64_t v : root.values) {
        if (v != 0)
            state.root_values[n++] = v;
    }
    state.root_count = n;
    const int64_t* v = state.root_values.data();
    bool found = false;
    switch (n) {
        case 1:
            found = search_root<1>(c, v);
            break;
        case 2:
            found = search_root<2>(c, v);
            break;
        case 3:
            found = search_root<3>(c, v);
            break;
        case 4:
            found = search_root<4>(c, v);
            break;
        case 5:
            found = search_root<5>(c, v);
            break;
        case 6:
            found = search_root<6>(c, v);
            break;
        default:
            break;
    }
    if (state.best_text_due) {
        write_best_text(state);
        state.best_text_due = false;
    }
    return found;
}

bool search_run(const Position& root, SearchProgress progress) {
    return search_run(program_search_state, root, progress);
}
