// SPDX-License-Identifier: GPL-3.0-or-later
// The exploration: depth first from the root, pairs in order, operations
// in order, the result in the lower slot; every four-number position
// counted when it is left and recorded in the seen table, a repeated one
// not descended into. The best value is kept as the path that leads to it
// and its text written once, when the search ends.
//
// A position is its non-empty values, in slot order, in an array of N
// values: a child drops the higher slot of its pair (and the lower one
// too when the result is 0, which empties a slot).
#include <algorithm>
#include <charconv>
#include <cstring>

#include "solver/arithmetic.h"
#include "solver/search.h"
#include "solver/search_context.h"
#include "solver/search_keys.h"
#include "solver/search_shortcuts.h"
#include "solver/search_work.h"

namespace {

SearchState program_search_state;

// The key: the four largest values in descending order, so that equal
// multisets give equal keys.
template <int N>
SeenKey make_key(const int64_t* v) {
    if constexpr (N == 4) {
        return order_four_descending(v[0], v[1], v[2], v[3]);
    } else {
        std::array<int64_t, N> sorted{};
        std::copy(v, v + N, sorted.begin());
        std::partial_sort(sorted.begin(), sorted.begin() + 4, sorted.end(),
                          [](int64_t x, int64_t y) { return x > y; });
        return {sorted[0], sorted[1], sorted[2], sorted[3]};
    }
}

// True when the key was recorded; otherwise `bucket` is where it would go.
bool seen_find(const SearchState& s, const SearchWork& w, const SeenKey& key, uint32_t& bucket) {
    uint32_t b = hash_slot(SEEN_BUCKETS, key[0], key[1], key[2], key[3]);
    while (w.seen_index[b] != 0) {
        if (s.seen_keys[w.seen_index[b] - 1] == key)
            return true;
        b = (b + 1) & (SEEN_BUCKETS - 1);
    }
    bucket = b;
    return false;
}

void seen_add(SearchState& s, SearchWork& w, const SeenKey& key, uint32_t bucket) {
    // Six numbers lead to at most 2400 four-number positions.
    if (s.seen_count >= SEEN_CAPACITY)
        return;
    s.seen_keys[s.seen_count] = key;
    w.seen_index[bucket] = static_cast<uint16_t>(s.seen_count + 1);
    ++s.seen_count;
}

template <int N>
bool finish(SearchContext& c, int d, const int64_t* v, int count, bool found);

// The children of a position of N numbers at depth d, in order.
template <int N>
bool descend(SearchContext& c, int d, const int64_t* v) {
    for (int i = 0; i < N - 1; ++i) {
        for (int j = i + 1; j < N; ++j) {
            bool stop = for_each_combination(v[i], v[j], [&](int64_t r, char op, bool swapped) {
                c.path[d] = SearchMove{static_cast<uint8_t>(i), static_cast<uint8_t>(j), op,
                                       swapped, r == 0};
                if (r == 0) {
                    // Both operands vanish; what is left was looked at in
                    // the parent.
                    int64_t child[N - 2];
                    int n = 0;
                    for (int k = 0; k < N; ++k) {
                        if (k != i && k != j)
                            child[n++] = v[k];
                    }
                    return finish<N - 2>(c, d + 1, child, N - 2, false);
                }
                int64_t child[N - 1];
                int n = 0;
                for (int k = 0; k < N; ++k) {
                    if (k != j)
                        child[n++] = k == i ? r : v[k];
                }
                // The other values were looked at in the parent and the
                // best has only come closer since: only the new one can
                // improve. Found in slot i, the count stops there.
                int count = N - 1;
                bool hit = false;
                if (improves(c, r)) {
                    hit = set_best(c, r, d + 1, i);
                    if (hit)
                        count = i + 1;
                }
                return finish<N - 1>(c, d + 1, child, count, hit);
            });
            if (stop)
                return true;
        }
    }
    return false;
}

// The rest of exploring a position of N numbers at depth d whose
// candidates have been looked at: `count` of them, `found` when one was the
// target.
template <int N>
bool finish(SearchContext& c, int d, const int64_t* v, int count, bool found) {
    SearchState& s = c.state;
    if constexpr (N < 2) {
        return found;
    } else if constexpr (N == 2) {
        return found || combine_last_pair(c, d, v[0], v[1]);
    } else if constexpr (N == 3) {
        if (found)
            return true;
        return s.shortcuts ? shortcut_explore_three(c, d, v) : descend<3>(c, d, v);
    } else {
        bool repeat = false;
        SeenKey key{};
        uint32_t bucket = 0;
        if (count == 4) {
            key = make_key<N>(v);
            repeat = seen_find(s, c.work, key, bucket);
        }
        if (!found && !repeat) {
            if (N == 4 && s.shortcuts)
                found = shortcut_descend_four(c, d, v);
            else
                found = descend<N>(c, d, v);
        }
        if (count == 4) {
            if (!repeat)
                seen_add(s, c.work, key, bucket);
            ++s.positions_reached;
            if (c.progress != nullptr)
                c.progress(s.positions_reached);
        }
        return found;
    }
}

template <int N>
bool search_root(SearchContext& c, const int64_t* v) {
    int count = 0;
    bool found = false;
    for (int k = 0; k < N && !found; ++k) {
        ++count;
        if (improves(c, v[k]))
            found = set_best(c, v[k], 0, k);
    }
    return finish<N>(c, 0, v, count, found);
}

// Writes the text of the best value by replaying its path from the root.
void write_best_text(SearchState& s, const SearchWork& w) {
    struct Text {
        std::array<char, EXPRESSION_TEXT_CAPACITY> chars{};
        size_t length = 0;
    };
    std::array<Text, SEARCH_SLOTS> texts{};
    int n = w.root_count;
    for (int k = 0; k < n; ++k) {
        Text& t = texts[k];
        auto result =
            std::to_chars(t.chars.data(), t.chars.data() + t.chars.size(), w.root_values[k]);
        t.length = static_cast<size_t>(result.ptr - t.chars.data());
    }
    for (int d = 0; d < w.best_depth; ++d) {
        const SearchMove& m = w.best_path[d];
        if (m.vanished) {
            std::move(texts.begin() + m.j + 1, texts.begin() + n, texts.begin() + m.j);
            std::move(texts.begin() + m.i + 1, texts.begin() + n - 1, texts.begin() + m.i);
            n -= 2;
            continue;
        }
        const Text& left = m.swapped ? texts[m.j] : texts[m.i];
        const Text& right = m.swapped ? texts[m.i] : texts[m.j];
        Text joined;
        char* out = joined.chars.data();
        std::memcpy(out, left.chars.data(), left.length);
        out += left.length;
        *out++ = ',';
        std::memcpy(out, right.chars.data(), right.length);
        out += right.length;
        *out++ = ',';
        *out++ = m.op;
        joined.length = static_cast<size_t>(out - joined.chars.data());
        texts[m.i] = joined;
        std::move(texts.begin() + m.j + 1, texts.begin() + n, texts.begin() + m.j);
        --n;
    }
    const Text& best = texts[w.best_slot];
    std::memcpy(s.best_text.data(), best.chars.data(), best.length);
    s.best_text[best.length] = '\0';
}

}  // namespace

SearchState::SearchState() : work(std::make_unique<SearchWork>()) {}
SearchState::~SearchState() = default;

SearchState& search_state() {
    return program_search_state;
}

Position search_prepare(SearchState& state, const Problem& problem) {
    Position root;
    for (int k = 0; k < SEARCH_SLOTS; ++k)
        root.values[k] = problem.values[k + 1];
    std::sort(root.values.begin(), root.values.end(), [](int64_t x, int64_t y) { return x > y; });
    state.target = problem.values[PROBLEM_TARGET];
    state.best_value = root.values[0];
    state.best_distance = distance_between(root.values[0], state.target);
    auto result =
        std::to_chars(state.best_text.data(), state.best_text.data() + state.best_text.size() - 1,
                      root.values[0]);
    *result.ptr = '\0';
    SearchWork& w = *state.work;
    w.best_depth = 0;
    w.best_slot = 0;
    w.best_text_due = false;
    state.positions_reached = 0;
    state.seen_count = 0;
    w.seen_index.fill(0);
    shortcuts_reset(w);
    w.root_count = 0;
    return root;
}

Position search_prepare(const Problem& problem) {
    return search_prepare(program_search_state, problem);
}

bool search_run(SearchState& state, const Position& root, SearchProgress progress) {
    if (state.best_distance == 0)
        return true;
    SearchWork& w = *state.work;
    SearchContext c{state, w, progress, state.target, 0, 0, {}};
    set_window(c, state.best_distance);
    int n = 0;
    for (int64_t v : root.values) {
        if (v != 0)
            w.root_values[n++] = v;
    }
    w.root_count = n;
    const int64_t* v = w.root_values.data();
    // By the number of non-empty slots; none leaves nothing to search.
    using RootSearch = bool (*)(SearchContext&, const int64_t*);
    constexpr RootSearch ROOT_SEARCHES[SEARCH_SLOTS + 1] = {
        nullptr,        search_root<1>, search_root<2>, search_root<3>,
        search_root<4>, search_root<5>, search_root<6>};
    bool found = n > 0 && ROOT_SEARCHES[n](c, v);
    if (w.best_text_due) {
        write_best_text(state, w);
        w.best_text_due = false;
    }
    return found;
}

bool search_run(const Position& root, SearchProgress progress) {
    return search_run(program_search_state, root, progress);
}
