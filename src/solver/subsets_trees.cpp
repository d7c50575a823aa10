// SPDX-License-Identifier: GPL-3.0-or-later
// Expressions as trees of steps: put together from the trees of their
// parts, ordered (fewest steps, smallest largest result, then the sorted
// steps), and written as the search's postfix text.
#include <algorithm>
#include <bit>
#include <tuple>

#include "solver/subsets_internal.h"

namespace {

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

bool simpler(const SubsetTree& x, const SubsetTree& y) {
    if (x.count != y.count)
        return x.count < y.count;
    if (x.largest != y.largest)
        return x.largest < y.largest;
    return comes_first(x, y);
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

}  // namespace

SubsetTree leaf_tree() {
    SubsetTree t;
    t.largest = NO_STEPS;
    return t;
}

// Appends to s.trees every expression of v over exactly the numbers of
// mask whose largest result is at most bound (without steps by 1 when
// asked). Parts with the same numbers are tried once.
void enumerate(SubsetTables& s, unsigned mask, int64_t v, int64_t bound, bool skip_ones) {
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
        [&](unsigned small, unsigned large, const SubsetEntry& a, int64_t b, int64_t, int64_t&) {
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
bool first_expression(const SubsetTables& s, unsigned mask, int64_t v, int64_t bound,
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
        [&](unsigned small, unsigned large, const SubsetEntry& a, int64_t b, int64_t, int64_t&) {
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
