// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/search.h"
#include "solver/search_work.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Outcome {
    bool found;
    int64_t best_value;
    std::string best_text;
    int positions_reached;
    int seen_count;
};

Outcome solve(const Problem& problem, SearchProgress progress = nullptr) {
    Position root = search_prepare(problem);
    bool found = search_run(root, progress);
    const SearchState& s = search_state();
    return {found, s.best_value, s.best_text.data(), s.positions_reached, s.seen_count};
}

std::vector<int> progress_calls;
void record_progress(int count) {
    progress_calls.push_back(count);
}

}  // namespace

TEST(Search, WorkedExamples) {
    struct Case {
        Problem problem;
        int64_t best_value;
        const char* best_text;
        int positions_reached;
        int seen_count;
    };
    const Case cases[] = {
        {{{500, 1, 3, 5, 8, 25, 100}}, 500, "100,25,+,8,*,3,*,5,1,+,/", 3, 3},
        {{{50000, 10, 30, 50, 70, 80, 100}}, 50000, "100,80,+,70,+,10,*,50,30,-,*", 1, 1},
        {{{952, 25, 50, 75, 100, 3, 6}}, 952, "100,6,+,75,*,3,*,50,-,25,/", 374, 320},
        {{{999, 1, 2, 3, 4, 5, 6}}, 960, "6,5,*,4,*,2,*,3,1,+,*", 1842, 431},
        {{{101, 100, 1, 1, 1, 1, 1}}, 101, "100,1,+", 0, 0},
        {{{100, 100, 75, 50, 25, 10, 5}}, 100, "100", 0, 0},
    };
    for (const Case& c : cases) {
        Outcome o = solve(c.problem);
        SCOPED_TRACE(c.problem.values[0]);
        EXPECT_EQ(o.best_value, c.best_value);
        EXPECT_EQ(o.best_text, c.best_text);
        EXPECT_EQ(o.positions_reached, c.positions_reached);
        EXPECT_EQ(o.seen_count, c.seen_count);
        EXPECT_EQ(o.found, c.best_value == c.problem.values[0]);
        EXPECT_EQ(search_state().best_distance,
                  static_cast<uint64_t>(std::abs(c.best_value - c.problem.values[0])));
    }
}

TEST(Search, RootIsSortedAndLargestIsFirstBest) {
    Position root = search_prepare(Problem{{700, 3, 100, 0, -4, 25, 7}});
    EXPECT_EQ(root.values, (std::array<int64_t, 6>{100, 25, 7, 3, 0, -4}));
    EXPECT_EQ(search_state().best_value, 100);
    EXPECT_STREQ(search_state().best_text.data(), "100");
    EXPECT_EQ(search_state().best_distance, 600u);
}

TEST(Search, EdgeCases) {
    struct Case {
        const char* what;
        Problem problem;
        int64_t best_value;
        const char* best_text;
        int positions_reached;
        int seen_count;
    };
    const Case cases[] = {
        // The difference of equal numbers (0) is never formed; their quotient is 1.
        {"equal numbers", {{0, 7, 7, 0, 0, 0, 0}}, 1, "7,7,/", 0, 0},
        {"one number", {{50, 0, 0, 7, 0, 0, 0}}, 7, "7", 0, 0},
        {"nothing but a negative", {{5, 0, 0, 0, 0, 0, -5}}, 0, "0", 0, 0},
        // The target is the fourth number looked at in the root: the root
        // still counts as a four-number position.
        {"found at the fourth candidate", {{5, 100, 75, 50, 5, 3, 2}}, 5, "5", 1, 1},
        {"four numbers", {{999, 1, 2, 3, 4, 0, 0}}, 36, "4,3,*,2,1,+,*", 1, 1},
        // Exact 64-bit values: the product does not fit in 32 bits.
        {"wide product",
         {{2147483647, 50000, 50000, 0, 0, 0, 0}},
         2500000000,
         "50000,50000,*",
         0,
         0},
        // Products that would not fit in 64 bits are not formed.
        {"huge numbers",
         {{0, 2147483647, 2147483647, 2147483647, 2147483647, 2147483647, 2147483647}},
         1,
         "2147483647,2147483647,/",
         1470,
         14},
        // A key of the first four of all six slots sorted would put the
        // empty slots (0) before the negatives, give different positions one
        // key and prune away the only way to 335.
        {"negative numbers",
         {{335, -49, -27, 38, 43, -96, 33}},
         335,
         "33,-49,-,-96,+,-27,*,43,-",
         963,
         671},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome o = solve(c.problem);
        EXPECT_EQ(o.best_value, c.best_value);
        EXPECT_EQ(o.best_text, c.best_text);
        EXPECT_EQ(o.positions_reached, c.positions_reached);
        EXPECT_EQ(o.seen_count, c.seen_count);
    }
}

TEST(Search, ProgressCountsEveryFourNumberPositionLeft) {
    progress_calls.clear();
    Outcome o = solve(Problem{{952, 25, 50, 75, 100, 3, 6}}, record_progress);
    ASSERT_EQ(static_cast<int>(progress_calls.size()), o.positions_reached);
    for (size_t k = 0; k < progress_calls.size(); ++k) {
        EXPECT_EQ(progress_calls[k], static_cast<int>(k) + 1);
    }
}

TEST(Search, StateKeepsResultUntilNextPrepare) {
    solve(Problem{{999, 1, 2, 3, 4, 5, 6}});
    EXPECT_EQ(search_state().seen_count, 431);
    EXPECT_EQ(search_state().seen_keys[0], (SeenKey{15, 3, 2, 1}));
    search_prepare(Problem{{500, 1, 3, 5, 8, 25, 100}});
    EXPECT_EQ(search_state().seen_count, 0);
    EXPECT_EQ(search_state().positions_reached, 0);
    EXPECT_STREQ(search_state().best_text.data(), "100");
}

TEST(Search, SeparateStatesDoNotMix) {
    static SearchState first;
    static SearchState second;
    Position a = search_prepare(first, Problem{{999, 1, 2, 3, 4, 5, 6}});
    Position b = search_prepare(second, Problem{{500, 1, 3, 5, 8, 25, 100}});
    EXPECT_FALSE(search_run(first, a, nullptr));
    EXPECT_TRUE(search_run(second, b, nullptr));
    EXPECT_EQ(first.best_value, 960);
    EXPECT_EQ(second.best_value, 500);
    EXPECT_EQ(second.positions_reached, 3);
}

// The switch really takes the shortcuts away: a plain search leaves the
// memory of explored three-number positions empty, one with shortcuts
// fills it, and both give the same results.
TEST(Search, PlainWayUsesNoShortcut) {
    static SearchState plain;
    static SearchState quick;
    plain.shortcuts = false;
    const Problem problem{{999, 1, 2, 3, 4, 5, 6}};
    Position a = search_prepare(plain, problem);
    Position b = search_prepare(quick, problem);
    search_run(plain, a, nullptr);
    search_run(quick, b, nullptr);
    EXPECT_EQ(plain.work->explored_small_count, 0);
    EXPECT_GT(quick.work->explored_small_count, 0);
    EXPECT_EQ(plain.best_value, quick.best_value);
    EXPECT_STREQ(plain.best_text.data(), quick.best_text.data());
    EXPECT_EQ(plain.positions_reached, quick.positions_reached);
}

// The explored positions of one search must not count in the next, also
// when the stamp that tells them apart wraps around: a search of the same
// problem then meets every entry of the earlier one, recorded under a
// narrower window, and would skip what it still has to look at.
TEST(Search, ExploredPositionsDoNotOutliveTheirSearch) {
    // Negative numbers: their three-number positions go to the general
    // cache, whose entries carry the stamp; the best is reached through one.
    const Problem problem{{240, 24, -89, 0, -83, -92, -38}};
    static SearchState fresh;
    Position root = search_prepare(fresh, problem);
    search_run(fresh, root, nullptr);

    static SearchState reused;
    reused.work->stamp = 0;
    root = search_prepare(reused, problem);
    search_run(reused, root, nullptr);
    reused.work->stamp = UINT32_MAX;
    root = search_prepare(reused, problem);
    search_run(reused, root, nullptr);
    EXPECT_EQ(reused.work->stamp, 1u);
    EXPECT_EQ(reused.best_value, fresh.best_value);
    EXPECT_STREQ(reused.best_text.data(), fresh.best_text.data());
    EXPECT_EQ(reused.positions_reached, fresh.positions_reached);
}
