// SPDX-License-Identifier: GPL-3.0-or-later
// The subsets engine: for a value that the search (solver/search.h) gives,
// the simplest expression of it, or every expression of it, over the
// problem's numbers.
//
// A dynamic program over the subsets of the non-zero numbers: for each small
// subset, a table of the values that exactly its numbers make, each with the
// smallest largest result of an expression of it; larger subsets are asked
// top-down, by splitting them in two, taking a value of the smaller part
// and looking up the operand that the other part would need. The
// arithmetic is the search's (solver/arithmetic.h); a result of 0 is never
// used again, and a 0 is the value of an expression only where the search
// can form it: as the last pair of a position whose other numbers have all
// vanished in results of 0, or as the largest number when that is 0.
//
// An expression is compared with another by its number of steps, then by
// its largest result, then by its steps sorted on (result, first operand,
// operator in the order + - * /, second operand), smallest first. Each step
// is written with its larger operand first (for a quotient, the dividend);
// two expressions with the same steps are the same one, and of the texts
// that give them the one whose steps, in the order it builds them, come
// first (a given number before an equal operand made by steps) is given.
//
// All the working memory is in a SubsetsArena, which a caller keeps (one
// per thread) and hands to every call; after the first problems nothing is
// allocated but the answers.
//
// The engine's files, one concept each, share subsets_internal.h:
// subsets_tables.cpp (the tables of the small subsets), subsets_queries.cpp
// (the top-down questions to larger ones), subsets_trees.cpp (expressions
// as trees, their order and their texts) and subsets.cpp (the two modes and
// the rule of 0).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "problem/problem.h"
#include "solver/operation_list.h"

// One expression of the value.
struct SubsetSolution {
    // Postfix with commas, as the search's best text; the operand written
    // first in a step comes first.
    std::string text;
    // The steps in the order the text builds them: operation_list(text).
    std::vector<Operation> steps;
    // The largest result of a step; the value itself when there is no step.
    int64_t largest = 0;
};

struct SubsetSolutions {
    // Simplest first.
    std::vector<SubsetSolution> solutions;
    // The list stopped at the limit: more expressions may exist.
    bool cut = false;
};

// Where the working memory lives (solver/subsets_internal.h); made once.
struct SubsetTables;

struct SubsetsArena {
    SubsetsArena();
    ~SubsetsArena();
    SubsetsArena(const SubsetsArena&) = delete;
    SubsetsArena& operator=(const SubsetsArena&) = delete;
    std::unique_ptr<SubsetTables> tables;
};

// The most expressions subsets_all holds while it puts them together,
// repeats included: 2^14, some 6 MB. A vector that grows by doubling
// from a power of two reaches exactly this capacity and no more. Beyond
// it the list ends with the last number of steps that fitted whole, and
// is cut.
inline constexpr std::size_t SUBSETS_TREES_MAX = std::size_t{1} << 14;

// The simplest expression of `value` over the problem's numbers; nothing
// when no expression gives it (never for the search's best value).
std::optional<SubsetSolution> subsets_simplest(SubsetsArena& arena, const Problem& problem,
                                               int64_t value);

// Every expression of `value` with no step that multiplies or divides by 1,
// simplest first; with a limit above 0, only the first `limit` of them,
// and never more than SUBSETS_TREES_MAX allow (cut then too).
SubsetSolutions subsets_all(SubsetsArena& arena, const Problem& problem, int64_t value,
                            size_t limit);

// What subsets_all(value, limit) would list, counted, with no text made.
struct SubsetCount {
    size_t count = 0;
    bool cut = false;
    // Every one of the expressions counted has a division (false when none
    // is).
    bool every_one_divides = false;
};

// The number of expressions subsets_all gives with that limit.
SubsetCount subsets_count(SubsetsArena& arena, const Problem& problem, int64_t value, size_t limit);
