// SPDX-License-Identifier: GPL-3.0-or-later
// The plain reference search: the exploration written step by step as the
// engine's description gives it, with no shortcut, so that it can serve as
// the oracle of the engine (solver/search.h) in the tests and as the
// baseline of the benchmarks.
//
// Every position carries six values and six texts, a child is a full copy
// with its text built at once, every candidate of a position is looked at,
// and the seen keys are scanned in recording order. It shares the engine's
// two rules on values: exact 64-bit results (one that would not fit is not
// formed) and the key of four non-empty values in descending order.
#pragma once

#include <array>
#include <cstdint>

#include "problem/problem.h"
#include "solver/search.h"

struct ReferencePosition {
    std::array<int64_t, SEARCH_SLOTS> values{};
    std::array<std::array<char, EXPRESSION_TEXT_CAPACITY>, SEARCH_SLOTS> texts{};
};

struct ReferenceState {
    int32_t target = 0;
    int64_t best_value = 0;
    uint64_t best_distance = 0;
    std::array<char, EXPRESSION_TEXT_CAPACITY> best_text{};
    int positions_reached = 0;
    std::array<SeenKey, SEEN_CAPACITY> seen_keys{};
    int seen_count = 0;
};

// Resets the state for the problem and returns the root position. Never fails.
ReferencePosition reference_prepare(ReferenceState& state, const Problem& problem);
// Searches from the root unless the best is already the target; true when
// best_value is the target. `progress` may be null. Never fails.
bool reference_run(ReferenceState& state, const ReferencePosition& root, SearchProgress progress);
