// SPDX-License-Identifier: GPL-3.0-or-later
// The search engine: for one problem, the value closest to the target that
// the six numbers can give with the four operations, and the expression
// that gives it.
//
// Depth first over every combination: pairs in the order (0,1), (0,2), ...,
// (4,5), operations in the order sum, difference, product, quotient, the
// result in the lower slot. A candidate replaces the best only when it is
// strictly closer to the target; the search stops at the first value equal
// to the target.
//
// The count: a position is counted as the search leaves it when exactly
// four of its numbers were looked at as candidates for the best (in it or
// further up). That is every four-number position but one whose target was
// among its first three candidates, and a five- or six-number position whose
// fourth candidate was the target. The key of a counted position, its four
// largest values in descending order, is recorded in seen_keys once; a
// four-number position whose key was recorded before is not descended into
// a second time.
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
// would not fit in 64 bits is not formed.
//
// Below the four-number level nothing is counted, so the engine skips a
// subtree there when none of its values can be strictly closer than the
// best (by a bound on their size, by a look at every value one or two
// operations down, or because a position with the same values was
// explored before); every result is the same as that of the
// full exploration. SearchState::shortcuts turns all of that off. The
// exploration is in search_explore.cpp, the shortcuts in
// search_shortcuts.cpp, what both use in search_best.cpp; doc/search.md
// tells why the shortcuts change nothing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "problem/problem.h"

inline constexpr int SEARCH_SLOTS = 6;
inline constexpr int SEEN_CAPACITY = 2400;
// Six numbers of up to 11 characters ("-2147483648") and five operators
// with their two commas: 81 characters and the NUL.
inline constexpr int EXPRESSION_TEXT_CAPACITY = 96;

// The numbers available at one point of the search, in six slots; a slot
// holding 0 is empty. The root is sorted in descending order.
struct Position {
    std::array<int64_t, SEARCH_SLOTS> values{};
};

using SeenKey = std::array<int64_t, 4>;

// Called with the new positions_reached each time the search leaves a
// four-number position. May be null.
using SearchProgress = void (*)(int count);

// The engine's own working memory (solver/search_work.h), some 600 KB,
// allocated once with the state.
struct SearchWork;

struct SearchState {
    SearchState();
    ~SearchState();
    SearchState(const SearchState&) = delete;
    SearchState& operator=(const SearchState&) = delete;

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

    std::unique_ptr<SearchWork> work;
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
