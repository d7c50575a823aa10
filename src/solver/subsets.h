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
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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

// Internal: a value of a subset's table (value 0: a free entry).
struct SubsetEntry {
    int64_t value = 0;
    int64_t largest = 0;
    // For a value from 1 to 2^31 - 1, what divides by it with a product;
    // 0 otherwise.
    uint64_t inverse = 0;
};

// Internal: an expression as its steps in postfix order, each with the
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

struct SubsetsArena {
    SubsetsArena();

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
