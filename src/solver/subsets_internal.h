// SPDX-License-Identifier: GPL-3.0-or-later
// The subsets engine's working memory and what its files share: the
// tables of the small subsets and the ways through them. Included only by
// the engine's own files (subsets*.cpp) and its tests.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "problem/problem.h"
#include "solver/arithmetic.h"
#include "solver/operation_list.h"
#include "solver/search_keys.h"
#include "solver/subsets.h"

inline constexpr int64_t NO_STEPS = std::numeric_limits<int64_t>::min();
inline constexpr int64_t NO_BOUND = std::numeric_limits<int64_t>::max();
inline constexpr uint8_t UNKNOWN = 255;
// Subsets up to this size get a table at once; those of four when a
// problem needs them; larger ones are asked top-down.
inline constexpr int SMALL_TABLES = 3;
inline constexpr int LARGE_TABLES = 4;

inline constexpr std::array<uint8_t, 64> SIZES = [] {
    std::array<uint8_t, 64> sizes{};
    for (unsigned mask = 0; mask < 64; ++mask)
        sizes[mask] = static_cast<uint8_t>(std::popcount(mask));
    return sizes;
}();

inline int size_of(unsigned mask) {
    return SIZES[mask];
}

// A value of a subset's table (value 0: a free entry).
struct SubsetEntry {
    int64_t value = 0;
    int64_t largest = 0;
    // For a value from 1 to 2^31 - 1, what divides by it with a product;
    // 0 otherwise.
    uint64_t inverse = 0;
};

// An expression as its steps in postfix order, each with the
// index of the step that made each operand (-1 for a given number).
struct SubsetNode {
    Operation step;
    int8_t left = -1;
    int8_t right = -1;
};

struct SubsetTree {
    std::array<SubsetNode, 5> nodes{};
    std::array<Operation, 5> sorted{};  // the steps in comparison order
    uint8_t count = 0;
    int64_t largest = 0;
};

struct SubsetTables {
    SubsetTables();

    // The problem's non-zero numbers, in descending order.
    std::array<int64_t, 6> numbers{};
    int count = 0;
    int64_t largest_given = 0;
    // Every number above 0: so is every value that a subset makes.
    bool positive = false;
    // A subset by the mask of its numbers; the same numbers (as a multiset)
    // have the same canonical mask.
    std::array<uint8_t, 64> canonical{};
    std::array<uint32_t, 64> table_offset{};
    std::array<uint32_t, 64> table_mask{};  // capacity - 1
    std::array<bool, 64> built{};
    std::array<uint32_t, 64> dense_offset{};
    std::array<uint32_t, 64> dense_count{};
    // The tables, one after the other: values (0: a free slot), and beside
    // them the smallest largest result of each. The slots from `used` on are
    // all free.
    uint32_t used = 0;
    std::vector<int64_t> keys;
    std::vector<int64_t> largests;
    // The operands that each packed value needs to give the value asked
    // for, worked out the first time they are (count 255: not yet): a cache,
    // filled while the tables are only read.
    int64_t asked = 0;
    mutable std::vector<std::array<int64_t, 6>> asked_operands;
    mutable std::vector<uint8_t> asked_count;
    std::vector<SubsetEntry> dense;  // the same values, packed, to go through
    std::vector<uint32_t> fresh;     // the slots filled while one table is built
    std::vector<SubsetTree> trees;   // expressions being put together
    // subsets_all ran into SUBSETS_TREES_MAX.
    bool trees_cut = false;
};

// The slot of value in the table of mask, or -1.
inline int table_find(const SubsetTables& s, unsigned mask, int64_t value) {
    if (value == 0)
        return -1;
    const int64_t* keys = s.keys.data() + s.table_offset[mask];
    uint32_t m = s.table_mask[mask];
    for (uint32_t k = hash_slot(m + 1, value);; k = (k + 1) & m) {
        if (keys[k] == value)
            return static_cast<int>(s.table_offset[mask] + k);
        if (keys[k] == 0)
            return -1;
    }
}

// Calls f(entry) for each value of a built table until f returns true;
// returns whether it did.
template <typename F>
bool for_each_entry(const SubsetTables& s, unsigned mask, F&& f) {
    const SubsetEntry* first = s.dense.data() + s.dense_offset[mask];
    const SubsetEntry* last = first + s.dense_count[mask];
    for (const SubsetEntry* e = first; e != last; ++e) {
        if (f(*e))
            return true;
    }
    return false;
}

// Calls f(part, rest) for each way of cutting mask in two non-empty parts,
// the part holding the lowest number, until f returns true.
template <typename F>
void for_each_split(unsigned mask, F&& f) {
    unsigned low = mask & (0u - mask);
    for (unsigned part = (mask - 1) & mask; part != 0; part = (part - 1) & mask) {
        if ((part & low) && f(part, mask ^ part))
            return;
    }
}

// The same, once for parts of the same numbers, as f(small, large): the
// part with fewer numbers first.
template <typename F>
void for_each_distinct_split(const SubsetTables& s, unsigned mask, F&& f) {
    uint64_t tried = 0;
    for_each_split(mask, [&](unsigned part, unsigned rest) {
        uint64_t seen = uint64_t{1} << s.canonical[part];
        if (tried & seen)
            return false;
        tried |= seen;
        bool part_first = size_of(part) <= size_of(rest);
        return f(part_first ? part : rest, part_first ? rest : part);
    });
}

// --- The tables (subsets_tables.cpp).

// Takes the problem's numbers and the value asked for, and forgets the
// tables of the previous problem.
void prepare_tables(SubsetTables& s, const Problem& problem, int64_t value);
// Builds the tables of every subset of up to largest_size numbers.
void build_tables_up_to(SubsetTables& s, int largest_size);

// --- The top-down questions (subsets_queries.cpp).

// The smallest largest result, if one is at most bound, of an expression of
// v over exactly the numbers of mask (two or more), by its last step alone.
bool split_least_largest(const SubsetTables& s, unsigned mask, int64_t v, int64_t bound,
                         int64_t& out);
// The same from the table of mask where it has one (inline: the look-up is
// the common case, in every file's loops), else by its last step.
inline bool least_largest(const SubsetTables& s, unsigned mask, int64_t v, int64_t bound,
                          int64_t& out) {
    // A table cannot hold 0: that is found by the last step.
    if (s.built[mask] && v != 0) {
        int k = table_find(s, mask, v);
        if (k < 0 || s.largests[static_cast<size_t>(k)] > bound)
            return false;
        out = s.largests[static_cast<size_t>(k)];
        return true;
    }
    return split_least_largest(s, mask, v, bound, out);
}

// Calls f(small, large, a, b, lb) for each way of cutting mask in two, each
// value a of the smaller part's table and each operand b that the larger
// part makes (lb: its smallest largest result) such that some operation on
// them may give v, the largest results of both at most bound. f gets that
// bound as its last argument and may lower it for the pairs still to come.
// Stops when f returns true. With Unasked, a larger part
// that has no table is not asked: f gets every operand b, and lb = bound.
template <bool Unasked = false, typename F>
void for_each_operand_pair(const SubsetTables& s, unsigned mask, int64_t v, int64_t bound, F&& f) {
    for_each_distinct_split(s, mask, [&](unsigned small, unsigned large) {
        // An operand made by a step is itself a result.
        bool made = size_of(large) > 1;
        return for_each_entry(s, small, [&](const SubsetEntry& a) {
            std::array<int64_t, 6> own;
            const std::array<int64_t, 6>* known = &own;
            int n = 0;
            if (std::max(v, a.largest) <= bound) {
                auto k = static_cast<size_t>(&a - s.dense.data());
                if (v == s.asked && k < s.asked_count.size()) {
                    // The operands of the value asked for, needed again and
                    // again for the same values: worked out once.
                    if (s.asked_count[k] == UNKNOWN)
                        s.asked_count[k] =
                            static_cast<uint8_t>(operands_giving(v, a.value, s.asked_operands[k]));
                    n = s.asked_count[k];
                    known = &s.asked_operands[k];
                } else {
                    n = operands_giving(v, a.value, own);
                }
            }
            const std::array<int64_t, 6>& operands = *known;
            for (int k = 0; k < n && std::max(v, a.largest) <= bound; ++k) {
                int64_t b = operands[static_cast<size_t>(k)];
                int64_t lb = bound;
                // No subset of numbers all above 0 makes a value below 1.
                if ((made && b > bound) || (s.positive && b < 1))
                    continue;
                if ((!Unasked || s.built[large]) && !least_largest(s, large, b, bound, lb))
                    continue;
                if (f(small, large, a, b, lb, bound))
                    return true;
            }
            return false;
        });
    });
}

// Whether the search can form an expression of v over the numbers of mask
// with that last step: always for a value other than 0; for 0 only when
// the other numbers can all vanish, in pairs of expressions whose sum is 0.
bool may_end_in(const SubsetTables& s, unsigned mask, int64_t v);
// Whether v is an answer of no step: a non-zero number of the problem, or
// the largest of its six values (a 0 among them), which the search holds
// before any step.
bool is_leaf_value(const SubsetTables& s, int64_t v);
// The smallest largest result, at most bound, of an expression of value
// over a subset of that size, and in `ties` the subsets that may give it.
// Once that is the value itself the others are not looked at but counted
// among the ties.
bool least_of_size(const SubsetTables& s, int size, int64_t value, int64_t bound, int64_t& best,
                   uint64_t& ties);

// --- Expressions as trees, their order and their texts (subsets_trees.cpp).

// The tree of no step: a given number.
SubsetTree leaf_tree();
// Appends to s.trees every expression of v over exactly the numbers of
// mask whose largest result is at most bound (without steps by 1 when
// asked).
void enumerate(SubsetTables& s, unsigned mask, int64_t v, int64_t bound, bool skip_ones);
// Sorts the trees from `start` on, simplest first, and drops repeats.
void sort_unique(std::vector<SubsetTree>& trees, size_t start);
// The order of expressions of as many steps with the same largest result.
bool comes_first(const SubsetTree& x, const SubsetTree& y);
// The first, by comes_first, of the expressions of v over exactly the
// numbers of mask whose results are all at most bound; false if none.
bool first_expression(const SubsetTables& s, unsigned mask, int64_t v, int64_t bound,
                      SubsetTree& out);
// The answer that the tree gives for value.
SubsetSolution solution_of(const SubsetTree& t, int64_t value);
