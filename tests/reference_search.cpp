// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference_search.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// Looks depth first for the arithmetic expression nearest the target and keeps its value and text.
// reference_prepare must run first: it sorts the numbers, makes the largest the first best and
// resets the counters; reference_run then gives the root to search_node. That function checks the
// values of a position, joins pairs of them through operate into a copied child and calls itself,
// until combine_last_pair closes a branch at two values. They all share one ReferenceState, and a
// return of true, for the target met, ends the loops of every caller.
struct Run {
    ReferenceState& state;
    SearchProgress progress;
};

// Subtracting as unsigned gives the right distance even where the signed difference would
// overflow: for 5 and -3 it is 5 - (2^64 - 3), which wraps to 8.
uint64_t absolute_difference(int64_t a, int64_t b) {
    return a >= b ? static_cast<uint64_t>(a) - static_cast<uint64_t>(b)
                  : static_cast<uint64_t>(b) - static_cast<uint64_t>(a);
}

// Value, text and distance change together here. The distance is taken from s.target, so the
// target must be set before the first call.
void set_best(ReferenceState& s, int64_t value, const char* text) {
    s.best_value = value;
    std::strcpy(s.best_text.data(), text);
    s.best_distance = absolute_difference(s.target, value);
}

// Writes postfix with commas: "75", "4" and '*' give "75,4,*". The destination must not overlap
// either operand, because it is overwritten first.
void build_expression(char* destination, const char* left, char op, const char* right) {
    std::strcpy(destination, left);
    std::strcat(destination, ",");
    std::strcat(destination, right);
    std::strcat(destination, ",");
    size_t n = std::strlen(destination);
    destination[n] = op;
    destination[n + 1] = '\0';
}

void sort_descending(int64_t* values, int count) {
    for (int k = 1; k < count; ++k) {
        for (int m = k; m > 0 && values[m - 1] < values[m]; --m)
            std::swap(values[m - 1], values[m]);
    }
}

bool seen_find(const ReferenceState& s, const SeenKey& key) {
    for (int k = 0; k < s.seen_count; ++k) {
        if (s.seen_keys[k] == key)
            return true;
    }
    return false;
}

void seen_add(ReferenceState& s, const SeenKey& key) {
    s.seen_keys[s.seen_count] = key;
    ++s.seen_count;
}

// The four non-empty values, largest first (the first four when the target
// was met before the rest were looked at).
SeenKey position_key(const ReferencePosition& p) {
    // Room for all slots: the caller's count can be 4 with five or six values present, when the
    // fourth one met the target and ended its loop.
    std::array<int64_t, SEARCH_SLOTS> values{};
    int n = 0;
    for (int64_t v : p.values) {
        if (v != 0)
            values[n++] = v;
    }
    sort_descending(values.data(), n);
    return {values[0], values[1], values[2], values[3]};
}

// One operation on a (lower slot, text A) and b (higher slot, text B):
// false when it does not apply or its result would not fit in 64 bits. The
// text is written only when `text` is not null.
bool operate(int order, int64_t a, const char* A, int64_t b, const char* B, int64_t& result,
             char* text) {
    auto write = [text](const char* left, char op, const char* right) {
        if (text != nullptr)
            build_expression(text, left, op, right);
    };
    switch (order) {
        case 0:
            // The builtin returns true on overflow and still stores the wrapped value, so result
            // means nothing after a false return.
            if (__builtin_add_overflow(a, b, &result))
                return false;
            write(A, '+', B);
            return true;
        case 1:
            // A difference is never 0. With operands that are not 0, only an addition such as -3 +
            // 3 gives 0.
            if (a == b)
                return false;
            // The larger value goes first in the text too: 4 and 7 give 3 as "7,4,-".
            if (a > b) {
                if (__builtin_sub_overflow(a, b, &result))
                    return false;
                write(A, '-', B);
            } else {
                if (__builtin_sub_overflow(b, a, &result))
                    return false;
                write(B, '-', A);
            }
            return true;
        case 2:
            if (__builtin_mul_overflow(a, b, &result))
                return false;
            write(A, '*', B);
            return true;
        default: {
            constexpr int64_t lowest = std::numeric_limits<int64_t>::min();
            // x % -1 is 0 for every x, but computing it for the lowest value traps.
            auto remainder_zero = [](int64_t x, int64_t y) { return y == -1 || x % y == 0; };
            // Only exact quotients count, a / b before b / a: 3 and 12 fail the first test and
            // give 4 as "12,3,/". Neither operand may be 0, which callers ensure by skipping empty
            // slots.
            if (remainder_zero(a, b)) {
                // The quotient would be 2^63, one more than the type holds.
                if (a == lowest && b == -1)
                    return false;
                result = a / b;
                write(A, '/', B);
                return true;
            }
            if (remainder_zero(b, a)) {
                if (b == lowest && a == -1)
                    return false;
                result = b / a;
                write(B, '/', A);
                return true;
            }
            return false;
        }
    }
}

// Needs exactly two non-empty values, or slots would be read unset. The results are compared at
// once and no child position is made, so these pairs do not reach search_node.
bool combine_last_pair(Run& run, const ReferencePosition& p) {
    ReferenceState& s = run.state;
    int slots[2];
    int n = 0;
    for (int k = 0; k < SEARCH_SLOTS && n < 2; ++k) {
        if (p.values[k] != 0)
            slots[n++] = k;
    }
    int64_t a = p.values[slots[0]];
    int64_t b = p.values[slots[1]];
    const char* A = p.texts[slots[0]].data();
    const char* B = p.texts[slots[1]].data();
    bool found = false;
    for (int order = 0; order < 4 && !found; ++order) {
        int64_t r;
        if (!operate(order, a, A, b, B, r, nullptr))
            continue;
        // Strictly nearer, so on a tie the result found first stays: with target 100, a 102 does
        // not replace a 98.
        if (absolute_difference(r, s.target) < s.best_distance) {
            // The text only for a result that becomes the best.
            char text[EXPRESSION_TEXT_CAPACITY];
            operate(order, a, A, b, B, r, text);
            set_best(s, r, text);
            if (r == s.target)
                found = true;
        }
    }
    return found;
}

bool search_node(Run& run, const ReferencePosition& p) {
    ReferenceState& s = run.state;
    bool found = false;
    int count = 0;
    for (int k = 0; k < SEARCH_SLOTS && !found; ++k) {
        if (p.values[k] == 0)
            continue;
        if (absolute_difference(p.values[k], s.target) < s.best_distance) {
            set_best(s, p.values[k], p.texts[k].data());
            if (p.values[k] == s.target)
                found = true;
        }
        ++count;
    }
    // Only positions of four values are looked up. A repeat is not explored again, but it is still
    // counted below.
    bool repeat = false;
    SeenKey key{};
    if (count == 4) {
        key = position_key(p);
        repeat = seen_find(s, key);
    }
    if (!found && count == 2)
        found = combine_last_pair(run, p);
    if (!found && count > 2 && !repeat) {
        for (int i = 0; i < SEARCH_SLOTS - 1 && !found; ++i) {
            for (int j = i + 1; j < SEARCH_SLOTS && !found; ++j) {
                if (p.values[i] == 0 || p.values[j] == 0)
                    continue;
                // One copy serves all four operations: each overwrites slot i, while the operands
                // are read from p, which stays unchanged.
                ReferencePosition child = p;
                child.values[j] = 0;
                child.texts[j][0] = '\0';
                for (int order = 0; order < 4 && !found; ++order) {
                    int64_t r;
                    char text[EXPRESSION_TEXT_CAPACITY];
                    if (!operate(order, p.values[i], p.texts[i].data(), p.values[j],
                                 p.texts[j].data(), r, text)) {
                        continue;
                    }
                    // A result of 0 marks slot i as empty as well, so the child then has two
                    // values fewer, not one.
                    child.values[i] = r;
                    std::strcpy(child.texts[i].data(), text);
                    found = search_node(run, child);
                }
            }
        }
    }
    // Runs on the way out, also when the target was found. Recording the key this late hides no
    // repeat, since positions further down have fewer than four values.
    if (count == 4) {
        if (!repeat)
            seen_add(s, key);
        ++s.positions_reached;
        if (run.progress != nullptr)
            run.progress(s.positions_reached);
    }
    return found;
}

}  // namespace

ReferencePosition reference_prepare(ReferenceState& s, const Problem& problem) {
    ReferencePosition root;
    for (int k = 0; k < SEARCH_SLOTS; ++k)
        root.values[k] = problem.values[k + 1];
    // Sorted before the texts are made, so that text k belongs to value k.
    sort_descending(root.values.data(), SEARCH_SLOTS);
    for (int k = 0; k < SEARCH_SLOTS; ++k) {
        std::snprintf(root.texts[k].data(), root.texts[k].size(), "%lld",
                      static_cast<long long>(root.values[k]));
    }
    s.target = problem.values[PROBLEM_TARGET];
    // The first best may be a 0, though 0 marks an empty slot: five zeros and -5 start with best
    // value 0, and search_node then looks at -5.
    set_best(s, root.values[0], root.texts[0].data());
    s.positions_reached = 0;
    s.seen_count = 0;
    return root;
}

bool reference_run(ReferenceState& s, const ReferencePosition& root, SearchProgress progress) {
    // When the largest number is the target, no position is counted and progress is not called.
    if (s.best_distance == 0)
        return true;
    Run run{s, progress};
    return search_node(run, root);
}
