// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/review.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const Problem A{{952, 25, 50, 75, 100, 3, 6}};
const Problem A_REORDERED{{952, 6, 3, 100, 75, 50, 25}};
const Problem B{{523, 1, 2, 3, 4, 5, 6}};
const Problem C{{101, 1, 1, 1, 1, 1, 1}};
const Problem D{{999, 10, 9, 8, 7, 6, 5}};

RoundRecord played(const char* player, const Problem& problem, std::optional<uint64_t> distance,
                   uint64_t best = 0) {
    RoundRecord r;
    r.player = player;
    r.problem = problem;
    r.distance = distance;
    r.best_distance = best;
    return r;
}

std::vector<int32_t> targets(const std::vector<Problem>& problems) {
    std::vector<int32_t> t;
    for (const Problem& p : problems) {
        t.push_back(p.values[0]);
    }
    return t;
}

}  // namespace

TEST(Review, MissesWaitOldestFirstUntilMatched) {
    struct Case {
        const char* what;
        std::vector<RoundRecord> rounds;
        std::vector<int32_t> waiting;
    };
    const Case cases[] = {
        {"nothing kept", {}, {}},
        {"every best reached", {played("Ana", A, 0), played("Ana", C, 92, 92)}, {}},
        {"missed, and given no number",
         {played("Ana", B, 3), played("Ana", A, std::nullopt), played("Ana", C, 93, 92)},
         {523, 952, 101}},
        {"a miss matched later goes",
         {played("Ana", A, 4), played("Ana", B, 1), played("Ana", A_REORDERED, 0)},
         {523}},
        {"missed twice waits once, at its first miss",
         {played("Ana", A, 4), played("Ana", B, 1), played("Ana", A, 2)},
         {952, 523}},
        {"missed again after a match comes back last",
         {played("Ana", A, 4), played("Ana", B, 1), played("Ana", A, 0), played("Ana", A, 9)},
         {523, 952}},
        {"another player's rounds do not count",
         {played("Luis", D, 5), played("Ana", B, 1), played("Luis", B, 0), played("", C, 1)},
         {523}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(targets(review_waiting(c.rounds, "Ana")), c.waiting) << c.what;
    }
}

TEST(Review, SameProblem) {
    EXPECT_TRUE(same_problem(A, A_REORDERED));
    EXPECT_FALSE(same_problem(A, Problem{{953, 25, 50, 75, 100, 3, 6}}));
    EXPECT_FALSE(same_problem(A, Problem{{952, 25, 50, 75, 100, 3, 7}}));
    EXPECT_FALSE(same_problem(C, Problem{{101, 1, 1, 1, 1, 1, 2}}));
}
