#include "solver/subsets.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <limits>
#include <tuple>

#include "solver/arithmetic.h"

namespace {

constexpr int64_t NO_STEPS = std::numeric_limits<int64_t>::min();
constexpr int64_t NO_BOUND = std::numeric_limits<int64_t>::max();
constexpr uint8_t UNKNOWN = 255;
// Subsets up to this size get a table at once; those of four when a
// problem needs them; larger ones are asked top-down.
constexpr int SMALL_TABLES = 3;
constexpr int LARGE_TABLES = 4;

constexpr std::array<uint8_t, 64> SIZES = [] {
    std::array<uint8_t, 64> sizes{};
    for (unsigned mask = 0; mask < 64; ++mask)
        sizes[mask] = static_cast<uint8_t>(std::popcount(mask));
    return sizes;
}();

int size_of(unsigned mask) {
    return SIZES[mask];
}

uint32_t entry_slot(int64_t value, uint32_t table_mask) {
    return static_cast<uint32_t>((static_cast<uint64_t>(value) * 0x9E3779B97F4A7C15ull) >> 40) &
           table_mask;
}

// The slot of value in the table of mask, or -1.
int table_find(const SubsetsArena& s, unsigned mask, int64_t value) {
    if (value == 0)
        return -1;
    const int64_t* keys = s.keys.data() + s.table_offset[mask];
    uint32_t m = s.table_mask[mask];
    for (uint32_t k = entry_slot(value, m);; k = (k + 1) & m) {
        if (keys[k] == value)
            return static_cast<int>(s.table_offset[mask] + k);
        if (keys[k] == 0)
            return -1;
    }
}

// Calls f(entry) for each value of a built table until f returns true;
// returns whether it did.
template <typename F>
bool for_each_entry(const SubsetsArena& s, unsigned mask, F&& f) {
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
void for_each_distinct_split(const SubsetsArena& s, unsigned mask, F&& f) {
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

// Values from 1 to FAST_LIMIT - 1 are combined without overflow checks and
// divided by a product with their inverse.
constexpr int64_t FAST_LIMIT = int64_t{1} << 31;

__extension__ using uint128 = unsigned __int128;

// For a value from 2 to FAST_LIMIT - 1, 2^64 / value rounded up: n from 1
// to FAST_LIMIT - 1 is a multiple of the value when n * inverse, taken
// modulo 2^64, is below the inverse, and the quotient is the high half of
// the full product. 1 for 1 (its quotients are its products again), 0 for
// the other values.
uint64_t inverse_of(int64_t value) {
    if (value < 2 || value >= FAST_LIMIT)
        return value == 1 ? 1 : 0;
    return UINT64_MAX / static_cast<uint64_t>(value) + 1;
}

// Puts value in the table, or lowers its largest result; a new value's slot
// goes to `fresh`.
[[gnu::always_inline]] inline void table_put(int64_t* keys, int64_t* largests, uint32_t m,
                                             int64_t value, int64_t largest, uint32_t*& fresh) {
    for (uint32_t k = entry_slot(value, m);; k = (k + 1) & m) {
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
void for_each_result(const SubsetsArena& s, unsigned mask, Put&& put) {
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
                // The same results, in the same order, for two values from
                // 1 to FAST_LIMIT - 1: none overflows or is 0.
                bool a_larger = a->value >= b->value;
                int64_t x = a_larger ? a->value : b->value;
                int64_t y = a_larger ? b->value : a->value;
                uint64_t inverse = a_larger ? b->inverse : a->inverse;
                put(x + y, std::max(x + y, operands));
                if (x != y)
                    put(x - y, std::max(x - y, operands));
                put(x * y, std::max(x * y, operands));
                if (static_cast<uint64_t>(x) * inverse <= inverse - 1) {
                    auto q =
                        static_cast<int64_t>((uint128{inverse} * static_cast<uint64_t>(x)) >> 64);
                    put(q, std::max(q, operands));
                }
            }
        }
        return false;
    });
}

void build_table(SubsetsArena& s, unsigned mask) {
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
            s.dense.push_back({keys[*k], largests[*k], inverse_of(keys[*k])});
    }
    s.dense_count[mask] = static_cast<uint32_t>(s.dense.size()) - s.dense_offset[mask];
    s.built[mask] = true;
}

// The tables of every subset of that size; subsets of the same numbers
// share one.
void build_tables(SubsetsArena& s, int size) {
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

// The operands b for which some operation on a and b may give v (now and
// then one twice).
int operands_for(int64_t v, int64_t a, std::array<int64_t, 6>& out) {
    int n = 0;
    auto add = [&](int64_t b) {
        out[static_cast<size_t>(n)] = b;
        n += b != 0;
    };
    constexpr int64_t LOWEST = std::numeric_limits<int64_t>::min();
    int64_t b;
    if (!__builtin_sub_overflow(v, a, &b))
        add(b);
    if (v > 0) {
        if (!__builtin_sub_overflow(a, v, &b))
            add(b);
        if (!__builtin_add_overflow(a, v, &b))
            add(b);
    }
    if (v == 0)
        return n;
    // A quotient of the larger magnitude by the smaller one only.
    uint64_t ma = arithmetic_magnitude(a);
    uint64_t mv = arithmetic_magnitude(v);
    if (ma <= mv && !(a == -1 && v == LOWEST) && v % a == 0)
        add(v / a);
    if (mv <= ma && !(v == -1 && a == LOWEST) && a % v == 0)
        add(a / v);
    if (!__builtin_mul_overflow(a, v, &b))
        add(b);
    return n;
}

bool least_largest(const SubsetsArena& s, unsigned mask, int64_t v, int64_t bound, int64_t& out);

// Calls f(small, large, a, b, lb) for each way of cutting mask in two, each
// value a of the smaller part's table and each operand b that the larger
// part makes (lb: its smallest largest result) such that some operation on
// them may give v, the largest results of both at most bound, which f may
// lower meanwhile. Stops when f returns true. With Unasked, a larger part
// that has no table is not asked: f gets every operand b, and lb = bound.
template <bool Unasked = false, typename F>
void for_each_operand_pair(const SubsetsArena& s, unsigned mask, int64_t v, const int64_t& bound,
                           F&& f) {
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
                            static_cast<uint8_t>(operands_for(v, a.value, s.asked_operands[k]));
                    n = s.asked_count[k];
                    known = &s.asked_operands[k];
                } else {
                    n = operands_for(v, a.value, own);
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
                if (f(small, large, a, b, lb))
                    return true;
            }
            return false;
        });
    });
}

// The smallest largest result, if one is at most bound, of an expression of
// v over exactly the numbers of mask (two or more), found by its last step.
// No largest result is below v, so v ends the search.
bool split_least_largest(const SubsetsArena& s, unsigned mask, int64_t v, int64_t bound,
                         int64_t& out) {
    if (v > bound)
        return false;
    bool any = false;
    for_each_operand_pair(
        s, mask, v, bound, [&](unsigned, unsigned, const SubsetEntry& a, int64_t b, int64_t lb) {
            bool gives =
                for_each_combination(a.value, b, [v](int64_t r, char, bool) { return r == v; });
            if (!gives)
                return false;
            out = std::max({v, a.largest, lb});
            any = true;
            if (out == v)
                return true;
            bound = out - 1;
            return false;
        });
    return any;
}

bool least_largest(const SubsetsArena& s, unsigned mask, int64_t v, int64_t bound, int64_t& out) {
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

// The step of a and b that gives r, its larger operand first.
Operation step_of(int64_t a, int64_t b, char op, int64_t r) {
    int64_t first = std::max(a, b);
    if (op == '/') {
        uint64_t ma = arithmetic_magnitude(a);
        uint64_t mb = arithmetic_magnitude(b);
        if (ma != mb)
            first = ma > mb ? a : b;
    }
    int64_t second = first == a ? b : a;
    return Operation{first, op, second, r};
}

bool by_one(const Operation& step) {
    return (step.op == '*' && (step.left == 1 || step.right == 1)) ||
           (step.op == '/' && step.right == 1);
}

SubsetTree leaf_tree() {
    SubsetTree t;
    t.largest = NO_STEPS;
    return t;
}

// Whether the operand of value `value` and expression `first` may be
// written before the other one, `second`: the larger one is; of equal ones,
// either, but a given number before an operand of the same value made by
// steps, so that the steps in the order the text builds them tell one
// text.
bool written_first(const Operation& step, int64_t value, const SubsetTree& first,
                   const SubsetTree& second) {
    if (step.left != value)
        return false;
    if (step.right != value)
        return true;
    return first.count == 0 || second.count > 0;
}

SubsetTree join_trees(const SubsetTree& first, const SubsetTree& second, const Operation& step) {
    SubsetTree t;
    int nf = first.count;
    int ns = second.count;
    for (int k = 0; k < nf; ++k)
        t.nodes[static_cast<size_t>(k)] = first.nodes[static_cast<size_t>(k)];
    for (int k = 0; k < ns; ++k) {
        SubsetNode node = second.nodes[static_cast<size_t>(k)];
        if (node.left >= 0)
            node.left = static_cast<int8_t>(node.left + nf);
        if (node.right >= 0)
            node.right = static_cast<int8_t>(node.right + nf);
        t.nodes[static_cast<size_t>(nf + k)] = node;
    }
    SubsetNode& root = t.nodes[static_cast<size_t>(nf + ns)];
    root.step = step;
    root.left = static_cast<int8_t>(nf > 0 ? nf - 1 : -1);
    root.right = static_cast<int8_t>(ns > 0 ? nf + ns - 1 : -1);
    t.count = static_cast<uint8_t>(nf + ns + 1);
    t.largest = std::max({step.result, first.largest, second.largest});
    return t;
}

// Appends to s.trees every expression of v over exactly the numbers of
// mask whose largest result is at most bound (without steps by 1 when
// asked). Parts with the same numbers are tried once.
void enumerate(SubsetsArena& s, unsigned mask, int64_t v, int64_t bound, bool skip_ones) {
    if (s.trees_cut)
        return;
    auto room = [&] {
        s.trees_cut = s.trees_cut || s.trees.size() >= SUBSETS_TREES_MAX;
        return !s.trees_cut;
    };
    if (size_of(mask) == 1) {
        if (s.numbers[std::countr_zero(mask)] == v && room())
            s.trees.push_back(leaf_tree());
        return;
    }
    if (v > bound)
        return;
    for_each_operand_pair(
        s, mask, v, bound,
        [&](unsigned small, unsigned large, const SubsetEntry& a, int64_t b, int64_t) {
            for_each_combination(a.value, b, [&](int64_t r, char op, bool) {
                if (r != v)
                    return false;
                Operation step = step_of(a.value, b, op, r);
                if (skip_ones && by_one(step))
                    return false;
                size_t start = s.trees.size();
                enumerate(s, small, a.value, bound, skip_ones);
                size_t middle = s.trees.size();
                enumerate(s, large, b, bound, skip_ones);
                size_t end = s.trees.size();
                for (size_t x = start; x < middle && !s.trees_cut; ++x) {
                    for (size_t y = middle; y < end; ++y) {
                        if (written_first(step, a.value, s.trees[x], s.trees[y]) && room())
                            s.trees.push_back(join_trees(s.trees[x], s.trees[y], step));
                        if (written_first(step, b, s.trees[y], s.trees[x]) && room())
                            s.trees.push_back(join_trees(s.trees[y], s.trees[x], step));
                    }
                }
                std::move(s.trees.begin() + static_cast<ptrdiff_t>(end), s.trees.end(),
                          s.trees.begin() + static_cast<ptrdiff_t>(start));
                s.trees.resize(s.trees.size() - (end - start));
                return s.trees_cut;
            });
            return s.trees_cut;
        });
}

int op_rank(char op) {
    return op == '+' ? 0 : op == '-' ? 1 : op == '*' ? 2 : 3;
}

auto step_key(const Operation& o) {
    return std::make_tuple(o.result, o.left, op_rank(o.op), o.right);
}

void sort_steps(SubsetTree& t) {
    // Five steps at most: an insertion sort, bounded by the array too,
    // where GCC 14 sees std::sort reach past it.
    const size_t count = std::min<size_t>(t.count, t.sorted.size());
    for (size_t k = 0; k < count; ++k) {
        t.sorted[k] = t.nodes[k].step;
        for (size_t j = k; j > 0 && step_key(t.sorted[j]) < step_key(t.sorted[j - 1]); --j)
            std::swap(t.sorted[j], t.sorted[j - 1]);
    }
}

bool same_steps(const SubsetTree& x, const SubsetTree& y) {
    if (x.count != y.count)
        return false;
    for (int k = 0; k < x.count; ++k) {
        if (step_key(x.sorted[static_cast<size_t>(k)]) !=
            step_key(y.sorted[static_cast<size_t>(k)]))
            return false;
    }
    return true;
}

// The order of expressions of as many steps with the same largest result:
// by their sorted steps; with the same steps (the same expression), by the
// steps in the order the text builds them, so that the one picked of an
// expression's trees does not hang on the order they are met in.
bool comes_first(const SubsetTree& x, const SubsetTree& y) {
    for (int k = 0; k < x.count; ++k) {
        auto kx = step_key(x.sorted[static_cast<size_t>(k)]);
        auto ky = step_key(y.sorted[static_cast<size_t>(k)]);
        if (kx != ky)
            return kx < ky;
    }
    for (int k = 0; k < x.count; ++k) {
        auto kx = step_key(x.nodes[static_cast<size_t>(k)].step);
        auto ky = step_key(y.nodes[static_cast<size_t>(k)].step);
        if (kx != ky)
            return kx < ky;
    }
    return false;
}

bool simpler(const SubsetTree& x, const SubsetTree& y) {
    if (x.count != y.count)
        return x.count < y.count;
    if (x.largest != y.largest)
        return x.largest < y.largest;
    return comes_first(x, y);
}

// Sorts the trees from `start` on, simplest first, and drops repeats: of
// the trees of one expression the first in that order is kept, the one
// subsets_simplest gives.
void sort_unique(std::vector<SubsetTree>& trees, size_t start) {
    auto first = trees.begin() + static_cast<ptrdiff_t>(start);
    for (auto it = first; it != trees.end(); ++it)
        sort_steps(*it);
    std::sort(first, trees.end(), simpler);
    trees.erase(std::unique(first, trees.end(), same_steps), trees.end());
}

// The first, by comes_first, of the expressions of v over exactly the
// numbers of mask whose results are all at most bound; false if there is
// none. The first of the expressions of a last step is made of the first
// expressions of its operands (adding the same steps to two sorted lists
// keeps their order), so each part is looked for once.
bool first_expression(const SubsetsArena& s, unsigned mask, int64_t v, int64_t bound,
                      SubsetTree& out) {
    if (size_of(mask) == 1) {
        if (s.numbers[std::countr_zero(mask)] != v)
            return false;
        // What a tree of no step is: no need to copy a whole one.
        out.count = 0;
        out.largest = NO_STEPS;
        return true;
    }
    if (v > bound)
        return false;
    bool any = false;
    // A larger part with no table is not asked first whether it makes b:
    // looking for its expression of b tells as much.
    for_each_operand_pair<true>(
        s, mask, v, bound,
        [&](unsigned small, unsigned large, const SubsetEntry& a, int64_t b, int64_t) {
            std::array<char, 4> ops;
            size_t n = 0;
            for_each_combination(a.value, b, [&](int64_t r, char op, bool) {
                if (r == v)
                    ops[n++] = op;
                return false;
            });
            if (n == 0)
                return false;
            SubsetTree x;
            SubsetTree y;
            if (!first_expression(s, large, b, bound, y) ||
                !first_expression(s, small, a.value, bound, x))
                return false;
            auto consider = [&](SubsetTree t) {
                sort_steps(t);
                if (!any || comes_first(t, out)) {
                    out = t;
                    any = true;
                }
            };
            for (size_t k = 0; k < n; ++k) {
                Operation step = step_of(a.value, b, ops[k], v);
                if (written_first(step, a.value, x, y))
                    consider(join_trees(x, y, step));
                if (written_first(step, b, y, x))
                    consider(join_trees(y, x, step));
            }
            return false;
        });
    return any;
}

void append_number(std::string& text, int64_t value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, result.ptr);
}

void append_text(const SubsetTree& t, int node, std::string& text) {
    const SubsetNode& n = t.nodes[static_cast<size_t>(node)];
    if (n.left >= 0)
        append_text(t, n.left, text);
    else
        append_number(text, n.step.left);
    text += ',';
    if (n.right >= 0)
        append_text(t, n.right, text);
    else
        append_number(text, n.step.right);
    text += ',';
    text += n.step.op;
}

SubsetSolution solution_of(const SubsetTree& t, int64_t value) {
    SubsetSolution solution;
    if (t.count == 0) {
        append_number(solution.text, value);
        solution.largest = value;
        return solution;
    }
    append_text(t, t.count - 1, solution.text);
    for (int k = 0; k < t.count; ++k)
        solution.steps.push_back(t.nodes[static_cast<size_t>(k)].step);
    solution.largest = t.largest;
    return solution;
}

void prepare(SubsetsArena& s, const Problem& problem, int64_t value) {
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

void build_tables_up_to(SubsetsArena& s, int largest_size) {
    for (int size = 1; size <= std::min(largest_size, s.count); ++size)
        build_tables(s, size);
    s.asked_operands.resize(s.dense.size());
    s.asked_count.resize(s.dense.size(), UNKNOWN);
}

// Whether the numbers of mask can all vanish, in pairs of expressions whose
// sum is 0, so that the other numbers are left as the last pair.
bool vanishes(const SubsetsArena& s, unsigned mask) {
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

// The subsets whose expressions of v the search can form with that last
// step: every one for a value other than 0.
bool may_end_in(const SubsetsArena& s, unsigned mask, int64_t v) {
    unsigned full = (1u << s.count) - 1;
    return v != 0 || vanishes(s, full ^ mask);
}

bool is_leaf_value(const SubsetsArena& s, int64_t v) {
    return v == s.largest_given ||
           (v != 0 && std::find(s.numbers.begin(), s.numbers.begin() + s.count, v) !=
                          s.numbers.begin() + s.count);
}

// The smallest largest result, at most bound, of an expression of value
// over a subset of that size, and in `ties` the subsets that may give it.
// Once that is the value itself the others are not looked at but counted
// among the ties.
bool least_of_size(const SubsetsArena& s, int size, int64_t value, int64_t bound, int64_t& best,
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

}  // namespace

SubsetsArena::SubsetsArena() {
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

std::optional<SubsetSolution> subsets_simplest(SubsetsArena& s, const Problem& problem,
                                               int64_t value) {
    prepare(s, problem, value);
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

SubsetSolutions subsets_all(SubsetsArena& s, const Problem& problem, int64_t value, size_t limit) {
    prepare(s, problem, value);
    build_tables_up_to(s, LARGE_TABLES);
    s.trees.clear();
    s.trees_cut = false;
    if (is_leaf_value(s, value))
        s.trees.push_back(leaf_tree());
    SubsetSolutions out;
    unsigned full = (1u << s.count) - 1;
    for (int size = 2; size <= s.count; ++size) {
        if (limit > 0 && s.trees.size() >= limit) {
            out.cut = true;
            break;
        }
        size_t start = s.trees.size();
        for (unsigned mask = 1; mask <= full; ++mask) {
            if (size_of(mask) == size && s.canonical[mask] == mask && may_end_in(s, mask, value))
                enumerate(s, mask, value, NO_BOUND, true);
        }
        if (s.trees_cut) {
            // Only what holds every expression of fewer steps.
            s.trees.resize(start);
            out.cut = true;
            break;
        }
        sort_unique(s.trees, start);
    }
    if (limit > 0 && s.trees.size() > limit) {
        s.trees.resize(limit);
        out.cut = true;
    }
    for (const SubsetTree& t : s.trees)
        out.solutions.push_back(solution_of(t, value));
    return out;
}
