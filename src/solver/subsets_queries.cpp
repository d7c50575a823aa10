// SPDX-License-Identifier: GPL-3.0-or-later
// The top-down questions: what a subset with no table of its own makes,
// asked by cutting it in two and looking up, for each value of the smaller
// part, the operand that the larger part would need.
#include <algorithm>

#include "solver/subsets_internal.h"

// The smallest largest result, if one is at most bound, of an expression of
// v over exactly the numbers of mask (two or more), found by its last step.
// No largest result is below v, so v ends the search.
bool split_least_largest(const SubsetTables& s, unsigned mask, int64_t v, int64_t bound,
                         int64_t& out) {
    if (v > bound)
        return false;
    bool any = false;
    for_each_operand_pair(
        s, mask, v, bound,
        [&](unsigned, unsigned, const SubsetEntry& a, int64_t b, int64_t lb, int64_t& bound_left) {
            bool gives =
                for_each_combination(a.value, b, [v](int64_t r, char, bool) { return r == v; });
            if (!gives)
                return false;
            out = std::max({v, a.largest, lb});
            any = true;
            if (out == v)
                return true;
            bound_left = out - 1;
            return false;
        });
    return any;
}
