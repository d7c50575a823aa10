// SPDX-License-Identifier: GPL-3.0-or-later
// What both halves of the search engine use: the working context of one
// search, the best value and its window, and the last pair of a position.
// search_best.cpp holds it; search_explore.cpp (the exploration) and
// search_shortcuts.cpp (what skips, below the four-number level, what
// cannot change any result) both call it, and the exploration calls the
// shortcuts (search_shortcuts.h), never the other way round.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "solver/search.h"
#include "solver/search_work.h"

inline constexpr int64_t INT64_LOW = std::numeric_limits<int64_t>::min();
inline constexpr int64_t INT64_HIGH = std::numeric_limits<int64_t>::max();

// Everything one search needs at hand.
struct SearchContext {
    SearchState& state;
    SearchWork& work;
    SearchProgress progress;
    int64_t target;
    // The values strictly closer to the target than the best: low to
    // low + span.
    int64_t low = 0;
    uint64_t span = 0;
    // The moves from the root to the position being explored.
    std::array<SearchMove, SEARCH_MAX_DEPTH + 1> path{};
};

// Sets the window to the values strictly closer to the target than
// best_distance (at least 1).
void set_window(SearchContext& c, uint64_t best_distance);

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
