// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/rival.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <optional>
#include <tuple>

#include "solver/arithmetic.h"
#include "solver/search.h"
#include "solver/subsets.h"

namespace {

// The engine's working memory for the rival, made on first use, one per
// thread.
SearchState& rival_search() {
    thread_local std::unique_ptr<SearchState> state = std::make_unique<SearchState>();
    return *state;
}
SubsetsArena& rival_arena() {
    thread_local std::unique_ptr<SubsetsArena> arena = std::make_unique<SubsetsArena>();
    return *arena;
}

// splitmix64's mixing step: every bit of the input reaches every bit of
// the output, so near problems get unrelated draws.
uint64_t mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15u;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    return x ^ (x >> 31);
}

uint64_t best_distance_of(const Problem& problem) {
    SearchState& state = rival_search();
    const Position root = search_prepare(state, problem);
    search_run(state, root, nullptr);
    return state.best_distance;
}

RivalAnswer answer_of(const Problem& problem, const SubsetSolution& solution, int64_t value) {
    RivalAnswer answer;
    answer.gave = true;
    answer.value = value;
    answer.distance = distance_between(value, problem.values[PROBLEM_TARGET]);
    answer.text = solution.text;
    answer.steps = solution.steps;
    return answer;
}

// Fewer steps, then a smaller largest result, then the text: the order of
// the subsets engine, and one answer for ties.
bool simpler(const SubsetSolution& a, const SubsetSolution& b) {
    return std::forward_as_tuple(a.steps.size(), a.largest, a.text) <
           std::forward_as_tuple(b.steps.size(), b.largest, b.text);
}

RivalAnswer expert_answer(const Problem& problem) {
    SearchState& state = rival_search();
    const Position root = search_prepare(state, problem);
    search_run(state, root, nullptr);
    const int64_t value = state.best_value;
    const std::optional<SubsetSolution> simplest = subsets_simplest(rival_arena(), problem, value);
    if (!simplest) {
        return {};  // never: the search's value has an expression
    }
    return answer_of(problem, *simplest, value);
}

// The problem with only the numbers at the chosen places; the others are
// absent (0), as the engine takes them.
Problem with_only(const Problem& problem, const std::array<int, SEARCH_SLOTS>& places, int count) {
    Problem part;
    part.values[PROBLEM_TARGET] = problem.values[PROBLEM_TARGET];
    for (int i = 0; i < count; ++i) {
        const auto place = static_cast<std::size_t>(places[static_cast<std::size_t>(i)]);
        part.values[place] = problem.values[place];
    }
    return part;
}

// Calls f with each problem made of `size` of the present numbers.
template <typename F>
void for_each_part(const Problem& problem, int size, F&& f) {
    std::array<int, SEARCH_SLOTS> present{};
    int count = 0;
    for (int i = 1; i < PROBLEM_VALUE_COUNT; ++i) {
        if (problem.values[static_cast<std::size_t>(i)] != 0) {
            present[static_cast<std::size_t>(count++)] = i;
        }
    }
    size = std::min(size, count);
    // The chosen places as a bit mask over the present numbers.
    for (unsigned mask = 0; mask < (1u << count); ++mask) {
        if (std::popcount(mask) != size) {
            continue;
        }
        std::array<int, SEARCH_SLOTS> places{};
        int k = 0;
        for (int i = 0; i < count; ++i) {
            if ((mask >> i) & 1u) {
                places[static_cast<std::size_t>(k++)] = present[static_cast<std::size_t>(i)];
            }
        }
        f(with_only(problem, places, k));
    }
}

RivalAnswer limited_answer(const Problem& problem, int numbers) {
    uint64_t best = UINT64_MAX;
    for_each_part(problem, numbers,
                  [&](const Problem& part) { best = std::min(best, best_distance_of(part)); });
    const int64_t target = problem.values[PROBLEM_TARGET];
    const std::array<int64_t, 2> values = {target - static_cast<int64_t>(best),
                                           target + static_cast<int64_t>(best)};
    std::optional<SubsetSolution> chosen;
    int64_t chosen_value = 0;
    for_each_part(problem, numbers, [&](const Problem& part) {
        for (int64_t value : values) {
            std::optional<SubsetSolution> s = subsets_simplest(rival_arena(), part, value);
            if (s && (!chosen || simpler(*s, *chosen))) {
                chosen = std::move(s);
                chosen_value = value;
            }
        }
    });
    if (!chosen) {
        return {};  // never: some part reaches the best distance
    }
    return answer_of(problem, *chosen, chosen_value);
}

}  // namespace

int rival_numbers(RivalLevel level) {
    switch (level) {
        case RivalLevel::beginner:
            return 3;
        case RivalLevel::amateur:
            return 4;
        case RivalLevel::expert:
            return SEARCH_SLOTS;
        case RivalLevel::none:
            break;
    }
    return 0;
}

int rival_miss_percent(RivalLevel level) {
    switch (level) {
        case RivalLevel::beginner:
            return 40;
        case RivalLevel::amateur:
            return 20;
        case RivalLevel::expert:
            return 0;
        case RivalLevel::none:
            break;
    }
    return 100;
}

int rival_draw(const Problem& problem) {
    std::array<int32_t, PROBLEM_VALUE_COUNT> values = problem.values;
    std::sort(values.begin() + 1, values.end());
    uint64_t h = 0;
    for (int32_t v : values) {
        h = mix(h ^ static_cast<uint32_t>(v));
    }
    return static_cast<int>(h % 100);
}

RivalAnswer rival_answer(RivalLevel level, const Problem& problem) {
    if (level == RivalLevel::none || rival_draw(problem) < rival_miss_percent(level)) {
        return {};
    }
    if (level == RivalLevel::expert) {
        return expert_answer(problem);
    }
    return limited_answer(problem, rival_numbers(level));
}

int duel_points(RuleSet rules, std::optional<uint64_t> mine, std::optional<uint64_t> other) {
    if (!mine) {
        return 0;
    }
    const uint64_t closest = other ? std::min(*mine, *other) : *mine;
    return round_points(rules, mine, closest);
}
