// SPDX-License-Identifier: GPL-3.0-or-later
// The tables: for each subset of up to four numbers, the values that
// exactly its numbers make, each with the smallest largest result of an
// expression of it, built bottom-up from the tables of its parts.
#include <algorithm>
#include <bit>

#include "solver/subsets_internal.h"

namespace {

// Puts value in the table, or lowers its largest result; a new value's slot
// goes to `fresh`.
[[gnu::always_inline]] inline void table_put(int64_t* keys, int64_t* largests, uint32_t m,
                                             int64_t value, int64_t largest, uint32_t*& fresh) {
    for (uint32_t k = hash_slot(m + 1, value);; k = (k + 1) & m) {
        if (keys[k] == value) {
            largests[k] = std::min(largests[k], largest);
            return;
        }
        if (keys[k] == 0) {
            keys[k] = value;
            largests[k] = largest;
            *fresh++ = k;
            return;
        }
    }
}

// Calls put(result, largest) for each result of a value of one part and a
// value of the other, for each way of cutting mask in two; parts of the
// same numbers give the same results, so they are taken once.
template <typename Put>
void for_each_result(const SubsetTables& s, unsigned mask, Put&& put) {
    for_each_distinct_split(s, mask, [&](unsigned part, unsigned rest) {
        const SubsetEntry* part_first = s.dense.data() + s.dense_offset[part];
        const SubsetEntry* part_last = part_first + s.dense_count[part];
        const SubsetEntry* rest_first = s.dense.data() + s.dense_offset[rest];
        const SubsetEntry* rest_last = rest_first + s.dense_count[rest];
        for (const SubsetEntry* a = part_first; a != part_last; ++a) {
            for (const SubsetEntry* b = rest_first; b != rest_last; ++b) {
                int64_t operands = std::max(a->largest, b->largest);
                if (a->inverse == 0 || b->inverse == 0) {
                    for_each_combination(a->value, b->value, [&](int64_t r, char, bool) {
                        if (r != 0)
                            put(r, std::max(r, operands));
                        return false;
                    });
                    continue;
                }
                // No result of this domain is 0.
                for_each_combination_below_2_31(a->value, a->inverse, b->value, b->inverse,
                                                [&](int64_t r, char, bool) {
                                                    put(r, std::max(r, operands));
                                                    return false;
                                                });
            }
        }
        return false;
    });
}

void build_table(SubsetTables& s, unsigned mask) {
    // Sized for every result at most half full (the small tables, looked
    // up most, a quarter), so that a look-up seldom probes far; the results
    // go straight in.
    size_t results = 1;
    for_each_distinct_split(s, mask, [&s, &results](unsigned part, unsigned rest) {
        results += 4 * size_t{s.dense_count[part]} * s.dense_count[rest];
        return false;
    });
    uint32_t capacity =
        std::bit_ceil(static_cast<uint32_t>((size_of(mask) <= SMALL_TABLES ? 4 : 2) * results));
    // The slots from `used` on are all free: a new table needs no clearing.
    uint32_t offset = s.used;
    s.used += capacity;
    if (s.keys.size() < s.used) {
        s.keys.resize(s.used);
        s.largests.resize(s.used);
    }
    s.table_offset[mask] = offset;
    s.table_mask[mask] = capacity - 1;
    int64_t* keys = s.keys.data() + offset;
    int64_t* largests = s.largests.data() + offset;
    if (s.fresh.size() < results)
        s.fresh.resize(results);
    uint32_t* fresh = s.fresh.data();
    uint32_t m = capacity - 1;
    if (size_of(mask) == 1) {
        table_put(keys, largests, m, s.numbers[std::countr_zero(mask)], NO_STEPS, fresh);
    } else {
        for_each_result(s, mask, [&](int64_t r, int64_t largest) {
            table_put(keys, largests, m, r, largest, fresh);
        });
    }
    // The tables of more than SMALL_TABLES numbers are only looked up, never
    // gone through: they need no packed list.
    s.dense_offset[mask] = static_cast<uint32_t>(s.dense.size());
    if (size_of(mask) <= SMALL_TABLES) {
        for (const uint32_t* k = s.fresh.data(); k != fresh; ++k)
            s.dense.push_back({keys[*k], largests[*k], division_inverse_below_2_31(keys[*k])});
    }
    s.dense_count[mask] = static_cast<uint32_t>(s.dense.size()) - s.dense_offset[mask];
    s.built[mask] = true;
}

// The tables of every subset of that size; subsets of the same numbers
// share one.
void build_tables(SubsetTables& s, int size) {
    unsigned full = (1u << s.count) - 1;
    for (unsigned mask = 1; mask <= full; ++mask) {
        if (size_of(mask) != size || s.built[mask])
            continue;
        unsigned same = s.canonical[mask];
        if (same == mask) {
            build_table(s, mask);
            continue;
        }
        if (!s.built[same])
            build_table(s, same);
        s.table_offset[mask] = s.table_offset[same];
        s.table_mask[mask] = s.table_mask[same];
        s.dense_offset[mask] = s.dense_offset[same];
        s.dense_count[mask] = s.dense_count[same];
        s.built[mask] = true;
    }
}

}  // namespace

SubsetTables::SubsetTables() {
    // The tables of six numbers take at most 36,344 slots (a table of four
    // at most 2,048) and one subset has at most 960 results; made once, so
    // that a problem allocates nothing.
    keys.resize(1 << 16);
    largests.resize(1 << 16);
    dense.reserve(1 << 14);
    asked_operands.reserve(1 << 14);
    asked_count.reserve(1 << 14);
    fresh.reserve(1024);
    trees.reserve(1 << 12);
}

void prepare_tables(SubsetTables& s, const Problem& problem, int64_t value) {
    s.asked = value;
    s.asked_count.clear();
    s.count = 0;
    s.largest_given = problem.values[1];
    for (int k = 1; k < PROBLEM_VALUE_COUNT; ++k) {
        int64_t v = problem.values[static_cast<size_t>(k)];
        s.largest_given = std::max(s.largest_given, v);
        if (v != 0)
            s.numbers[static_cast<size_t>(s.count++)] = v;
    }
    std::sort(s.numbers.begin(), s.numbers.begin() + s.count, std::greater<>());
    s.positive = s.count > 0 && s.numbers[static_cast<size_t>(s.count - 1)] > 0;
    s.built.fill(false);
    std::fill(s.keys.begin(), s.keys.begin() + s.used, 0);
    s.used = 0;
    s.dense.clear();
    unsigned full = (1u << s.count) - 1;
    for (unsigned mask = 0; mask <= full; ++mask) {
        // Equal numbers stand together: keep as many of each run, from its
        // start.
        unsigned canonical = 0;
        for (int start = 0; start < s.count;) {
            int end = start;
            while (end < s.count &&
                   s.numbers[static_cast<size_t>(end)] == s.numbers[static_cast<size_t>(start)])
                ++end;
            unsigned run = ((1u << end) - 1) & ~((1u << start) - 1);
            canonical |= ((1u << size_of(mask & run)) - 1) << start;
            start = end;
        }
        s.canonical[mask] = static_cast<uint8_t>(canonical);
    }
}

void build_tables_up_to(SubsetTables& s, int largest_size) {
    for (int size = 1; size <= std::min(largest_size, s.count); ++size)
        build_tables(s, size);
    s.asked_operands.resize(s.dense.size());
    s.asked_count.resize(s.dense.size(), UNKNOWN);
}
