// The search engine: for one problem, the value closest to the target that
// the six numbers can give with the four operations, and the expression
// that gives it.
//
// Depth first over every combination: pairs in the order (0,1), (0,2), ...,
// (4,5), operations in the order sum, difference, product, quotient, the
// result in the lower slot. A candidate replaces the best only when it is
// strictly closer to the target; the search stops at the first value equal
// to the target. Each position of exactly four numbers is counted when the
// search leaves it, and a four-number position met again (same key) is not
// descended into a second time.
//
// Use, from the analysis screen:
//
//     Position root = search_prepare(problem);
//     // read the clock
//     search_run(root, show_progress);     // show_progress(int count)
//     // read the clock, then:
//     const SearchState& s = search_state();
//     s.best_value, s.best_text.data(), s.positions_reached, s.seen_count
//
// The results stay in the program-wide state until the next search_prepare.
// The forms that take a SearchState let several threads search at once,
// each with its own state. Nothing is allocated during a search, and the
// search has no failures of its own.
//
// Values are exact: intermediate results are 64-bit, and a result that
// would not fit in 64 bits is not formed. The key of a four-number position
// is its four non-empty values in descending order.
//
// Below the four-number level nothing is counted, so the engine skips a
// subtree there when none of its values can be strictly closer than the
// best (by a bound on their size, by a look at every value one or two
// operations down, or because a position with the same values was
// explored before); every result is the same as that of the
// full exploration. SearchState::shortcuts turns all of that off. The
// exploration is in search_explore.cpp, the shortcuts in
// search_shortcuts.cpp; doc/search.md tells why they change nothing.
#pragma once

#include <array>
#include <cstdint>

#include "problem/problem.h"

inline constexpr int SEARCH_SLOTS = 6;
inline constexpr int SEEN_CAPACITY = 2400;
// Six numbers of up to 11 characters ("-2147483648") and five operators
// with their two commas: 81 characters and the NUL.
inline constexpr int EXPRESSION_TEXT_CAPACITY = 96;
// Open-addressing index over seen_keys; a power of two well above the
// capacity keeps probe runs short.
inline constexpr int SEEN_BUCKETS = 4096;
// Combinations on the way from the root to a value: at most five.
inline constexpr int SEARCH_MAX_DEPTH = 5;
// Memory of explored three-number positions: a shortcut only, so it is a
// small cache in which a newer entry takes the place of an older one.
inline constexpr int EXPLORED_SLOTS = 1 << 14;
// The same for the usual three-number positions, one word each; a search
// of an extended problem explores some 5000 of them, and fewer collisions
// pay for the larger table.
inline constexpr int EXPLORED_SMALL_SLOTS = 1 << 15;

// The numbers available at one point of the search, in six slots; a slot
// holding 0 is empty. The root is sorted in descending order.
struct Position {
    std::array<int64_t, SEARCH_SLOTS> values{};
};

using SeenKey = std::array<int64_t, 4>;

// Called with the new positions_reached each time the search leaves a
// four-number position. May be null.
using SearchProgress = void (*)(int count);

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

// About 660 KB: keep it in static storage or on the heap, not on a stack.
struct SearchState {
    // The results.
    int32_t target = 0;
    int64_t best_value = 0;
    // |target - best_value|, exact whatever the sign of the values.
    uint64_t best_distance = 0;
    // The expression of best_value in postfix with commas, NUL-terminated,
    // such as "100,25,+,8,*".
    std::array<char, EXPRESSION_TEXT_CAPACITY> best_text{};
    int positions_reached = 0;
    int seen_count = 0;
    // The distinct four-number keys, in the order they were recorded.
    std::array<SeenKey, SEEN_CAPACITY> seen_keys{};

    // The way of the search: with the shortcuts (the usual), or plainly,
    // exploring every subtree below the four-number level. Both give the
    // same results; plainly is many times slower and serves the tests.
    bool shortcuts = true;
    // One of the shortcuts looks at many positions at once on the
    // processor's vector instructions where it has them; false makes it
    // use its portable code, with the same results.
    bool vector_checks = true;

    // The engine's own working state.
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
    // The same for the usual three-number positions, positive values below
    // 2^21: each packed into one word (0 = free), so that twice as many
    // share a cache line. The slots in use are listed, to be freed by the
    // next search_prepare.
    std::array<uint64_t, EXPLORED_SMALL_SLOTS> explored_small{};
    std::array<uint16_t, EXPLORED_SMALL_SLOTS> explored_small_used{};
    int explored_small_count = 0;
};

// The program-wide search state.
SearchState& search_state();

// Resets the state for the problem and returns the root position: the six
// numbers in descending order. The best value is then the largest number,
// with its own text. Never fails.
Position search_prepare(const Problem& problem);
Position search_prepare(SearchState& state, const Problem& problem);

// Searches from the root unless the best value is already the target.
// Returns true when best_value is the target (also when no search was
// needed), false otherwise. Never fails.
bool search_run(const Position& root, SearchProgress progress);
bool search_run(SearchState& state, const Position& root, SearchProgress progress);
