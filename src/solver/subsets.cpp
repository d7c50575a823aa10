// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/subsets.h"

#include <algorithm>

#include "solver/subsets_internal.h"

SubsetsArena::SubsetsArena() : tables(std::make_unique<SubsetTables>()) {}
SubsetsArena::~SubsetsArena() = default;

std::optional<SubsetSolution> subsets_simplest(SubsetsArena& arena, const Problem& problem,
                                               int64_t value) {
    SubsetTables& s = *arena.tables;
    prepare_tables(s, problem, value);
    if (is_leaf_value(s, value))
        return solution_of(leaf_tree(), value);
    build_tables_up_to(s, SMALL_TABLES);
    unsigned full = (1u << s.count) - 1;
    for (int size = 2; size <= s.count; ++size) {
        bool any = false;
        SubsetTree best;
        auto consider = [&](unsigned mask, int64_t bound) {
            SubsetTree t;
            if (first_expression(s, mask, value, bound, t) && (!any || comes_first(t, best))) {
                best = t;
                any = true;
            }
        };
        if (size > LARGE_TABLES) {
            // No largest result is below the value: the expressions whose
            // largest result is the value itself are looked for first, with
            // no table of four numbers (their parts are few and small);
            // with fewer numbers, looking for the smallest largest result at
            // once costs less.
            for (unsigned mask = 1; mask <= full; ++mask) {
                if (size_of(mask) == size && s.canonical[mask] == mask &&
                    may_end_in(s, mask, value))
                    consider(mask, value);
            }
        }
        if (!any) {
            if (size > LARGE_TABLES)
                build_tables_up_to(s, LARGE_TABLES);
            int64_t least;
            uint64_t ties;
            if (!least_of_size(s, size, value, NO_BOUND, least, ties))
                continue;
            for (unsigned mask = 1; mask <= full; ++mask) {
                if ((ties >> mask) & 1)
                    consider(mask, least);
            }
        }
        if (!any)
            return std::nullopt;
        return solution_of(best, value);
    }
    return std::nullopt;
}

namespace {

// Every expression of value with no step by 1 in s.trees, simplest first,
// without repeats, size after size; with a limit above 0, only up to the
// size at which the limit is reached. Returns whether the list was cut.
bool gather_all(SubsetTables& s, const Problem& problem, int64_t value, size_t limit) {
    prepare_tables(s, problem, value);
    build_tables_up_to(s, LARGE_TABLES);
    s.trees.clear();
    s.trees_cut = false;
    if (is_leaf_value(s, value))
        s.trees.push_back(leaf_tree());
    unsigned full = (1u << s.count) - 1;
    for (int size = 2; size <= s.count; ++size) {
        if (limit > 0 && s.trees.size() >= limit)
            return true;
        size_t start = s.trees.size();
        for (unsigned mask = 1; mask <= full; ++mask) {
            if (size_of(mask) == size && s.canonical[mask] == mask && may_end_in(s, mask, value))
                enumerate(s, mask, value, NO_BOUND, true);
        }
        if (s.trees_cut) {
            // Only what holds every expression of fewer steps.
            s.trees.resize(start);
            return true;
        }
        sort_unique(s.trees, start);
    }
    return false;
}

}  // namespace

SubsetSolutions subsets_all(SubsetsArena& arena, const Problem& problem, int64_t value,
                            size_t limit) {
    SubsetTables& s = *arena.tables;
    SubsetSolutions out;
    out.cut = gather_all(s, problem, value, limit);
    if (limit > 0 && s.trees.size() > limit) {
        s.trees.resize(limit);
        out.cut = true;
    }
    for (const SubsetTree& t : s.trees)
        out.solutions.push_back(solution_of(t, value));
    return out;
}

SubsetCount subsets_count(SubsetsArena& arena, const Problem& problem, int64_t value,
                          size_t limit) {
    SubsetTables& s = *arena.tables;
    SubsetCount out;
    size_t cap = limit > 0 ? limit : s.trees.max_size();
    out.cut = gather_all(s, problem, value, limit);
    out.count = std::min(s.trees.size(), cap);
    out.cut = out.cut || s.trees.size() > cap;
    out.every_one_divides = out.count > 0;
    for (size_t k = 0; k < out.count && out.every_one_divides; ++k) {
        const SubsetTree& t = s.trees[k];
        out.every_one_divides = std::any_of(t.nodes.begin(), t.nodes.begin() + t.count,
                                            [](const SubsetNode& n) { return n.step.op == '/'; });
    }
    return out;
}
