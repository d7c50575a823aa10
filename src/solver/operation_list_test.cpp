// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/operation_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "reference_problem_sets.h"
#include "solver/search.h"

using Lines = std::vector<std::string>;

TEST(OperationList, LinesOfTexts) {
    struct Case {
        const char* text;
        Lines lines;
    };
    const Case cases[] = {
        {"100,25,+,8,*,3,*,5,1,+,/",
         {"100 + 25 = 125", "125 * 8 = 1000", "1000 * 3 = 3000", "5 + 1 = 6", "3000 / 6 = 500"}},
        {"100,6,+,75,*,3,*,50,-,25,/",
         {"100 + 6 = 106", "106 * 75 = 7950", "7950 * 3 = 23850", "23850 - 50 = 23800",
          "23800 / 25 = 952"}},
        // Operands deep in the stack: two sums before they meet.
        {"6,5,*,4,*,2,*,3,1,+,*",
         {"6 * 5 = 30", "30 * 4 = 120", "120 * 2 = 240", "3 + 1 = 4", "240 * 4 = 960"}},
        {"100,1,+", {"100 + 1 = 101"}},
        {"7,7,/", {"7 / 7 = 1"}},
        // A single number is no operation.
        {"100", {}},
        {"-5", {}},
        {"", {}},
        // A leading minus belongs to the number.
        {"33,-49,-,-96,+,-27,*,43,-",
         {"33 - -49 = 82", "82 + -96 = -14", "-14 * -27 = 378", "378 - 43 = 335"}},
        {"-6,-3,/", {"-6 / -3 = 2"}},
        // 64-bit values, written in full.
        {"50000,50000,*", {"50000 * 50000 = 2500000000"}},
        {"2147483647,2147483647,*,-2,*",
         {"2147483647 * 2147483647 = 4611686014132420609",
          "4611686014132420609 * -2 = -9223372028264841218"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(operation_lines(c.text), c.lines) << c.text;
    }
}

TEST(OperationList, OperationFields) {
    std::vector<Operation> ops = operation_list("100,25,-");
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].left, 100);
    EXPECT_EQ(ops[0].op, '-');
    EXPECT_EQ(ops[0].right, 25);
    EXPECT_EQ(ops[0].result, 75);
}

// Texts the search never makes still give an answer and no fault.
TEST(OperationList, ForeignTextsDoNotFail) {
    EXPECT_EQ(operation_lines("5,0,/"), (Lines{"5 / 0 = 0"}));
    EXPECT_EQ(operation_lines("+"), (Lines{"0 + 0 = 0"}));
    EXPECT_EQ(operation_lines("x,3,*"), (Lines{"0 * 3 = 0"}));
    EXPECT_EQ(operation_lines("-9223372036854775808,-1,/"),
              (Lines{"-9223372036854775808 / -1 = -9223372036854775808"}));
}

// The last operation of every best text gives the best value, and the
// number of lines is the number of operators.
TEST(OperationList, RecomputesWhatTheSearchFound) {
    auto state = std::make_unique<SearchState>();
    std::vector<Problem> problems = normal_problem_set(300, 11);
    for (const Problem& p : extended_problem_set(100, 12))
        problems.push_back(p);
    for (const Problem& p : database_like_problem_set(300, 13))
        problems.push_back(p);
    for (const Problem& p : problems) {
        Position root = search_prepare(*state, p);
        search_run(*state, root, nullptr);
        std::string text = state->best_text.data();
        std::vector<Operation> ops = operation_list(text);
        SCOPED_TRACE(text);
        // n numbers joined by n - 1 operations, so tokens = 2n - 1.
        int tokens = 1 + static_cast<int>(std::count(text.begin(), text.end(), ','));
        EXPECT_EQ(static_cast<int>(ops.size()), tokens / 2);
        if (!ops.empty()) {
            EXPECT_EQ(ops.back().result, state->best_value);
        }
    }
}
