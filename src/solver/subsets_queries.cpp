// SPDX-License-Identifier: GPL-3.0-or-later
// The top-down questions: what a subset with no table of its own makes,
// asked by cutting it in two and looking up, for each value of the smaller
// part, the operand that the larger part would need; and on them, which
// subsets may end an expression and which is least, that the modes ask.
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

namespace {

// Whether the numbers of mask can all vanish, in pairs of expressions whose
// sum is 0, so that the other numbers are left as the last pair.
bool vanishes(const SubsetTables& s, unsigned mask) {
    if (mask == 0)
        return true;
    unsigned low = mask & (0u - mask);
    for (unsigned part = mask; part != 0; part = (part - 1) & mask) {
        int64_t ignored;
        if ((part & low) && size_of(part) >= 2 &&
            split_least_largest(s, part, 0, NO_BOUND, ignored) && vanishes(s, mask ^ part))
            return true;
    }
    return false;
}

}  // namespace

bool may_end_in(const SubsetTables& s, unsigned mask, int64_t v) {
    unsigned full = (1u << s.count) - 1;
    return v != 0 || vanishes(s, full ^ mask);
}

bool is_leaf_value(const SubsetTables& s, int64_t v) {
    return v == s.largest_given ||
           (v != 0 && std::find(s.numbers.begin(), s.numbers.begin() + s.count, v) !=
                          s.numbers.begin() + s.count);
}

bool least_of_size(const SubsetTables& s, int size, int64_t value, int64_t bound, int64_t& best,
                   uint64_t& ties) {
    unsigned full = (1u << s.count) - 1;
    bool any = false;
    best = bound;
    ties = 0;
    for (unsigned mask = 1; mask <= full; ++mask) {
        if (size_of(mask) != size || s.canonical[mask] != mask || !may_end_in(s, mask, value))
            continue;
        if (any && best == value) {
            ties |= uint64_t{1} << mask;
            continue;
        }
        int64_t largest;
        if (!least_largest(s, mask, value, best, largest))
            continue;
        if (!any || largest < best) {
            ties = 0;
            best = largest;
            any = true;
        }
        ties |= uint64_t{1} << mask;
    }
    return any;
}
