// What the two halves of the search engine share: the working context of
// one search, the best value and its window, and the four operations.
//
// search_explore.cpp is the exploration itself (order, counts, texts, the
// seen table); search_shortcuts.cpp skips, below the four-number level,
// what cannot change any result. The exploration hands a four-number
// position to the shortcuts only when SearchState::shortcuts is set.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <utility>

#include "solver/arithmetic.h"
#include "solver/search.h"

inline constexpr int64_t INT64_LOW = std::numeric_limits<int64_t>::min();
inline constexpr int64_t INT64_HIGH = std::numeric_limits<int64_t>::max();

// Everything one search needs at hand.
struct SearchContext {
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

inline uint64_t magnitude(int64_t value) {
    return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// The highest value of the window.
inline int64_t window_high(const SearchContext& c) {
    return static_cast<int64_t>(static_cast<uint64_t>(c.low) + c.span);
}

// True when value is strictly closer to the target than the best.
inline bool improves(const SearchContext& c, int64_t value) {
    return static_cast<uint64_t>(value) - static_cast<uint64_t>(c.low) <= c.span;
}

// Makes value the best, reached by the first `depth` moves of the path and
// then slot `slot`; the text is written from the path when the search
// ends. Returns true when the value is the target.
bool set_best(SearchContext& c, int64_t value, int depth, int slot);

// The last two numbers a (lower slot) and b at depth d, every operation
// in order. Returns true when the target was reached.
bool combine_last_pair(SearchContext& c, int d, int64_t a, int64_t b);

// The four operations on a (lower slot) and b (higher slot), in order; `f`
// gets each result that applies and fits in 64 bits, with its operator and
// whether the text is B,A,op, and returns true to stop. `Usual` promises
// positive values below 2^21, which need no overflow checks and divide in
// 32 bits.
template <bool Usual = false, typename F>
inline bool for_each_operation(int64_t a, int64_t b, F&& f) {
    if constexpr (!Usual) {
        return for_each_combination(a, b, std::forward<F>(f));
    } else {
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
}

// Frees what the shortcuts remember of the previous search.
void shortcuts_reset(SearchState& state);
// The shortcuts' way through a four-number position at depth d that is to
// be descended into: the same results as the plain descent.
bool shortcut_descend_four(SearchContext& c, int d, const int64_t* v);
// The same for a three-number position whose candidates were looked at
// without reaching the target.
bool shortcut_explore_three(SearchContext& c, int d, const int64_t* v);
