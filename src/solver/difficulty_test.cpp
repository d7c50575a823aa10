// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/difficulty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "reference_problem_sets.h"
#include "solver/search.h"

namespace {

int64_t search_value(const Problem& p) {
    static auto state = std::make_unique<SearchState>();
    Position root = search_prepare(*state, p);
    search_run(*state, root, nullptr);
    return state->best_value;
}

bool divides(const SubsetSolution& s) {
    return std::any_of(s.steps.begin(), s.steps.end(),
                       [](const Operation& o) { return o.op == '/'; });
}

std::string trace(const Problem& p, int64_t value) {
    std::string text = std::to_string(p.values[0]) + " /";
    for (int k = 1; k < PROBLEM_VALUE_COUNT; ++k) {
        text += ' ';
        text += std::to_string(p.values[k]);
    }
    text += " -> ";
    return text += std::to_string(value);
}

std::vector<Problem> mixed_problems() {
    std::vector<Problem> problems = worked_example_set();
    for (const Problem& p : normal_problem_set(150, 2901))
        problems.push_back(p);
    for (const Problem& p : database_like_problem_set(60, 2902))
        problems.push_back(p);
    for (const Problem& p : small_signed_problem_set(60, 2903))
        problems.push_back(p);
    return problems;
}

}  // namespace

// The count is the length of the list itself, cut or not, with whether
// every listed expression divides, at limits below, at and above it.
TEST(Difficulty, CountIsTheListsLength) {
    SubsetsArena arena;
    for (const Problem& p : mixed_problems()) {
        int64_t value = search_value(p);
        SCOPED_TRACE(trace(p, value));
        for (size_t limit : {size_t{0}, size_t{1}, size_t{30}, DIFFICULTY_SOLUTIONS_CAP}) {
            SubsetSolutions all = subsets_all(arena, p, value, limit);
            SubsetCount count = subsets_count(arena, p, value, limit);
            EXPECT_EQ(count.count, all.solutions.size()) << limit;
            EXPECT_EQ(count.cut, all.cut) << limit;
            bool every = !all.solutions.empty() &&
                         std::all_of(all.solutions.begin(), all.solutions.end(), divides);
            EXPECT_EQ(count.every_one_divides, every) << limit;
        }
    }
}

// The measures agree with the two modes of the subsets engine: the count of
// --all for an exact value (0 otherwise), the steps and largest result of
// --simplest.
TEST(Difficulty, MeasuresAgreeWithSimplestAndAll) {
    SubsetsArena arena;
    SubsetsArena other;
    for (const Problem& p : mixed_problems()) {
        int64_t value = search_value(p);
        SCOPED_TRACE(trace(p, value));
        Difficulty d = problem_difficulty(arena, p, value);
        std::optional<SubsetSolution> simplest = subsets_simplest(other, p, value);
        ASSERT_TRUE(simplest);
        SubsetSolutions all = subsets_all(other, p, value, 0);
        bool exact = value == p.values[PROBLEM_TARGET];
        EXPECT_EQ(d.best_value, value);
        EXPECT_EQ(d.distance == 0, exact);
        EXPECT_EQ(d.exact_solutions,
                  exact ? std::min(all.solutions.size(), DIFFICULTY_SOLUTIONS_CAP) : 0u);
        EXPECT_EQ(d.capped, exact && (all.cut || all.solutions.size() > DIFFICULTY_SOLUTIONS_CAP));
        EXPECT_EQ(d.fewest_steps, static_cast<int>(simplest->steps.size()));
        EXPECT_EQ(d.largest_value, simplest->largest);
        EXPECT_EQ(d.simplest.text, simplest->text);
        EXPECT_EQ(d.band, difficulty_band(d));
        EXPECT_GE(d.band, DIFFICULTY_EASIEST);
        EXPECT_LE(d.band, DIFFICULTY_HARDEST);
    }
}

// Small problems whose expressions can be told by hand.
TEST(Difficulty, HandCheckedProblems) {
    struct Case {
        Problem problem;
        uint64_t distance;
        size_t solutions;
        int steps;
        bool division;
        int band;
    };
    const Case cases[] = {
        // 8 / 4 is the only way to 2.
        {{{2, 8, 4, 0, 0, 0, 0}}, 0, 1, 1, true, 5},
        // 8 + 4 the only way to 12: one solution is hard however short.
        {{{12, 8, 4, 0, 0, 0, 0}}, 0, 1, 1, false, 5},
        // 3 is as near as 1 and 2 come to 1000.
        {{{1000, 1, 2, 0, 0, 0, 0}}, 997, 0, 1, false, 5},
        // 3 itself has no step, so not every way divides.
        {{{3, 9, 3, 0, 0, 0, 0}}, 0, 2, 0, false, 2},
    };
    SubsetsArena arena;
    for (const Case& c : cases) {
        Difficulty d = problem_difficulty(arena, c.problem, search_value(c.problem));
        SCOPED_TRACE(c.problem.values[0]);
        EXPECT_EQ(d.distance, c.distance);
        EXPECT_EQ(d.exact_solutions, c.solutions);
        EXPECT_FALSE(d.capped);
        EXPECT_EQ(d.fewest_steps, c.steps);
        EXPECT_EQ(d.needs_division, c.division);
        EXPECT_EQ(d.band, c.band);
    }
}

// Far more than the cap: counted to it, and marked.
TEST(Difficulty, CountStopsAtTheCap) {
    const Problem p{{100, 100, 75, 50, 25, 10, 5}};
    SubsetsArena arena;
    ASSERT_GT(subsets_all(arena, p, 100, 0).solutions.size(), DIFFICULTY_SOLUTIONS_CAP);
    Difficulty d = problem_difficulty(arena, p, search_value(p));
    EXPECT_EQ(d.exact_solutions, DIFFICULTY_SOLUTIONS_CAP);
    EXPECT_TRUE(d.capped);
}

// The rule at the edges of its steps: each measure moves the band where
// doc/difficulty.md says.
TEST(Difficulty, BandRule) {
    struct Case {
        uint64_t distance;
        size_t solutions;
        int steps;
        bool division;
        int64_t largest;
        int band;
    };
    const Case cases[] = {
        {3, 0, 3, false, 100, 5},     // no exact solution
        {0, 1, 2, false, 100, 5},     // a single one
        {0, 2, 2, false, 100, 4},     // two, short
        {0, 3, 1, false, 100, 3},     // three in one step
        {0, 10, 3, false, 100, 4},    // a few
        {0, 11, 3, false, 100, 3},    // more than ten
        {0, 10, 5, false, 100, 5},    // a few, all long
        {0, 30, 3, false, 100, 3},    //
        {0, 31, 3, false, 100, 2},    // more than thirty
        {0, 100, 3, false, 100, 2},   //
        {0, 101, 3, false, 100, 1},   // more than a hundred
        {0, 101, 4, false, 100, 2},   // ... one step longer
        {0, 101, 3, true, 100, 2},    // ... every one divides
        {0, 101, 3, false, 999, 1},   // ... through three digits
        {0, 101, 3, false, 1000, 2},  // ... through four
        {0, 1000, 5, true, 5000, 4},  // many, but long, dividing, large
        {0, 301, 2, false, 100, 1},   // many and short
        {0, 31, 4, true, 1000, 4},    // every weight at once
        {0, 31, 5, true, 1000, 5},    // ... and one step more
    };
    for (const Case& c : cases) {
        Difficulty m;
        m.distance = c.distance;
        m.exact_solutions = c.solutions;
        m.fewest_steps = c.steps;
        m.needs_division = c.division;
        m.largest_value = c.largest;
        m.band = 0;
        EXPECT_EQ(difficulty_band(m), c.band)
            << c.solutions << " solutions, " << c.steps << " steps, division " << c.division
            << ", largest " << c.largest;
    }
}
