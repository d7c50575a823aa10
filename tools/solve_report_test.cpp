// SPDX-License-Identifier: GPL-3.0-or-later
#include "solve_report.h"

#include <gtest/gtest.h>

#include <limits>

// Only operands go in parentheses: the text is never read again, so the
// sign of a result stays bare.
TEST(SolveReport, NegativeOperandsInParentheses) {
    constexpr int64_t LEAST = std::numeric_limits<int64_t>::min();
    struct Case {
        Operation operation;
        const char* text;
    };
    const Case cases[] = {
        {{25, '-', -927, 952}, "25 - (-927) = 952"},
        {{-14, '*', -27, 378}, "(-14) * (-27) = 378"},
        {{82, '+', -96, -14}, "82 + (-96) = -14"},
        {{-6, '/', 3, -2}, "(-6) / 3 = -2"},
        {{100, '+', 6, 106}, "100 + 6 = 106"},
        {{0, '-', 0, 0}, "0 - 0 = 0"},
        {{LEAST, '/', 1, LEAST}, "(-9223372036854775808) / 1 = -9223372036854775808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(step_text(c.operation), c.text);
}
