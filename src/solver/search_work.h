// SPDX-License-Identifier: GPL-3.0-or-later
// The search engine's own working memory, behind SearchState::work: only
// the engine's files (and its white-box tests) include this.
#pragma once

#include <array>
#include <cstdint>

#include "solver/search.h"

// Open-addressing index over seen_keys; a power of two well above the
// capacity keeps probe runs short.
inline constexpr int SEEN_BUCKETS = 4096;
// Combinations on the way from the root to a value: at most five.
inline constexpr int SEARCH_MAX_DEPTH = 5;
// Memory of explored three-number positions: a shortcut only, so it is a
// small cache in which a newer entry takes the place of an older one.
inline constexpr int EXPLORED_SLOTS = 1 << 14;
// The same for the three-number positions of values from 1 to 2^21 - 1,
// one word each; a search of an extended problem explores some 5000 of
// them, and fewer collisions pay for the larger table.
inline constexpr int EXPLORED_SMALL_SLOTS = 1 << 15;

// One step of the path to a value: slots i < j of a position with its empty
// slots left out; the result goes into i, j is removed (and i too when the
// result is 0). `swapped` means the text is B,A,op.
struct SearchMove {
    uint8_t i = 0;
    uint8_t j = 0;
    char op = '+';
    bool swapped = false;
    bool vanished = false;
};

// A three-number position whose whole subtree has been looked at, by its
// values in ascending order; it belongs to the search with that stamp.
struct ExploredTriple {
    std::array<int32_t, 3> values{};
    uint32_t stamp = 0;
};

struct SearchWork {
    std::array<uint16_t, SEEN_BUCKETS> seen_index{};  // index into seen_keys + 1; 0 = free
    std::array<int64_t, SEARCH_SLOTS> root_values{};  // the root's non-empty values
    int root_count = 0;
    // The path to best_value; the text is written from it when the search ends.
    std::array<SearchMove, SEARCH_MAX_DEPTH> best_path{};
    int best_depth = 0;
    int best_slot = 0;
    bool best_text_due = false;
    // Once a subtree below the four-number level has been looked at, each
    // of its values is outside the best distance for good, and a position
    // with the same values (in any order) reaches the same values: it need
    // not be explored again. Nothing there is counted.
    // Positions whose values do not all fit in 32 bits are not kept.
    std::array<ExploredTriple, EXPLORED_SLOTS> explored{};
    uint32_t stamp = 0;
    // The same for the three-number positions of values from 1 to 2^21 - 1:
    // each packed into one word (0 = free), so that twice as many share a
    // cache line. The slots in use are listed, to be freed by the next
    // search_prepare.
    std::array<uint64_t, EXPLORED_SMALL_SLOTS> explored_small{};
    std::array<uint16_t, EXPLORED_SMALL_SLOTS> explored_small_used{};
    int explored_small_count = 0;
};
