// SPDX-License-Identifier: GPL-3.0-or-later
// The best value, its window and the last pair, below both the
// exploration and the shortcuts.
#include <algorithm>

#include "solver/arithmetic.h"
#include "solver/search_context.h"

// Needs best_distance of at least 1, as 0 would wrap reach around. With target 100 and distance 7,
// reach is 6 and the window 94 to 106: exactly the strictly closer values.
void set_window(SearchContext& c, uint64_t best_distance) {
    uint64_t reach = best_distance - 1;
    // Room on each side of the target, in unsigned arithmetic because the signed difference could
    // overflow; a reach past it is clamped to the limit.
    uint64_t below = static_cast<uint64_t>(c.target) - static_cast<uint64_t>(INT64_LOW);
    uint64_t above = static_cast<uint64_t>(INT64_HIGH) - static_cast<uint64_t>(c.target);
    int64_t low =
        reach >= below ? INT64_LOW : static_cast<int64_t>(static_cast<uint64_t>(c.target) - reach);
    int64_t high =
        reach >= above ? INT64_HIGH : static_cast<int64_t>(static_cast<uint64_t>(c.target) + reach);
    c.low = low;
    c.span = static_cast<uint64_t>(high) - static_cast<uint64_t>(low);
}

bool set_best(SearchContext& c, int64_t value, int depth, int slot) {
    SearchState& s = c.state;
    SearchWork& w = c.work;
    s.best_value = value;
    s.best_distance = distance_between(value, c.target);
    // Copied because c.path is overwritten as the search goes on; best_text is not rewritten here,
    // only marked due.
    std::copy(c.path.begin(), c.path.begin() + depth, w.best_path.begin());
    w.best_depth = depth;
    w.best_slot = slot;
    w.best_text_due = true;
    // An exact hit leaves the window as it was.
    if (s.best_distance == 0)
        return true;
    set_window(c, s.best_distance);
    return false;
}

[[gnu::noinline]] bool combine_last_pair(SearchContext& c, int d, int64_t a, int64_t b) {
    return for_each_combination(a, b, [&c, d](int64_t r, char op, bool swapped) {
        if (!improves(c, r))
            return false;
        // Written before set_best, which copies the first d + 1 moves.
        c.path[d] = SearchMove{0, 1, op, swapped, false};
        return set_best(c, r, d + 1, 0);
    });
}
