// SPDX-License-Identifier: GPL-3.0-or-later
// The grid: every fast path of the arithmetic against for_each_combination,
// on every pair (or triple) of a table of edge values that lies in the fast
// path's domain, with every operator; a fast path that is wrong anywhere on
// an edge fails on the first value it gets wrong.
#include "solver/arithmetic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "solver/search_batch_check.h"

namespace {

// Holds the fast paths to results gathered from for_each_combination. general lists what one pair
// gives, and two_steps adds what those results give with a third operand. in_domain cuts the
// shared table down to the operands a path accepts, and windows_around places windows on and
// beside the values reached. The tests then compare whole result lists, or a yes-or-no answer
// about a window, and share nothing that changes, so their order does not matter.
constexpr int64_t P21 = int64_t{1} << 21;
constexpr int64_t P31 = int64_t{1} << 31;
constexpr int64_t P52 = int64_t{1} << 52;
constexpr int64_t HIGHEST = std::numeric_limits<int64_t>::max();
constexpr int64_t LOWEST = std::numeric_limits<int64_t>::min();

// Holds each power of two that bounds a domain together with its neighbours, so an off-by-one in a
// limit shows. 0 is in the table but is not a legal operand: callers have to filter it out, by
// in_domain from 1 or by a test of their own. The last entry is twice P21 - 1, which gives an
// exact quotient of 2 across the 2^21 limit.
const std::vector<int64_t> EDGES = {
    0,    1,          -1,   2,          3,           7,       10,
    12,   100,        997,  P21 - 1,    P21,         P21 + 1, P31 - 1,
    P31,  P31 + 1,    P52,  HIGHEST,    HIGHEST - 1, -2,      -7,
    -100, -(P31 - 1), -P31, -(P31 + 1), LOWEST + 1,  LOWEST,  (P21 - 1) * 2,
};

struct Result {
    int64_t value;
    char op;
    bool swapped;
    // Compares value, operator and swapped, so equality of two lists also fixes the order of the
    // results.
    bool operator==(const Result&) const = default;
};

// The callback returns false each time, so the walk goes through all operations that apply.
// Neither operand may be 0, since the quotient step divides by the smaller magnitude.
std::vector<Result> general(int64_t a, int64_t b) {
    std::vector<Result> out;
    for_each_combination(a, b, [&](int64_t r, char op, bool swapped) {
        out.push_back({r, op, swapped});
        return false;
    });
    return out;
}

std::string pair_text(int64_t a, int64_t b) {
    return std::to_string(a) + ", " + std::to_string(b);
}

// The limit is excluded: in_domain(1, P21) ends with P21 - 1.
std::vector<int64_t> in_domain(int64_t least, int64_t limit) {
    std::vector<int64_t> values;
    for (int64_t v : EDGES) {
        if (v >= least && v < limit)
            values.push_back(v);
    }
    return values;
}

// The general rule on a few pairs worked by hand, so that the grid's
// yardstick is itself right at the edges.
TEST(Arithmetic, GeneralRuleByHand) {
    // No quotient: 7 / 3 is 2, and 2 * 3 is not 7.
    EXPECT_EQ(general(7, 3),
              (std::vector<Result>{{10, '+', false}, {4, '-', false}, {21, '*', false}}));
    EXPECT_EQ(
        general(3, 12),
        (std::vector<Result>{{15, '+', false}, {9, '-', true}, {36, '*', false}, {4, '/', true}}));
    // Equal operands form no difference, so no 0 appears.
    EXPECT_EQ(general(5, 5),
              (std::vector<Result>{{10, '+', false}, {25, '*', false}, {1, '/', false}}));
    // The two swapped flags follow different rules: the difference is swapped because 7 > -7, the
    // quotient is not because the magnitudes are equal.
    EXPECT_EQ(general(-7, 7),
              (std::vector<Result>{
                  {0, '+', false}, {14, '-', true}, {-49, '*', false}, {-1, '/', false}}));
    // 2^63 fits only as a negative value; no overflow is formed.
    EXPECT_EQ(general(LOWEST, -1), (std::vector<Result>{{HIGHEST, '-', true}}));
    // The difference is missing because 1 - LOWEST is 2^63 + 1, which does not fit. The quotient
    // has magnitude 2^63 and fits because the signs differ.
    EXPECT_EQ(general(LOWEST, 1),
              (std::vector<Result>{
                  {LOWEST + 1, '+', false}, {LOWEST, '*', false}, {LOWEST, '/', false}}));
    // Sum and product overflow, and HIGHEST is odd, so only the difference remains.
    EXPECT_EQ(general(HIGHEST, 2), (std::vector<Result>{{HIGHEST - 2, '-', false}}));
}

TEST(Arithmetic, Below2p21AgreesOnTheGrid) {
    for (int64_t a : in_domain(1, P21)) {
        for (int64_t b : in_domain(1, P21)) {
            std::vector<Result> fast;
            for_each_combination_below_2_21(a, b, [&](int64_t r, char op, bool swapped) {
                fast.push_back({r, op, swapped});
                return false;
            });
            ASSERT_EQ(fast, general(a, b)) << pair_text(a, b);
            // One operation at a time, in the same order.
            std::vector<Result> alone;
            for (int operation = 0; operation < 4; ++operation) {
                Combination c{};
                if (combination_below_2_21(a, b, operation, c))
                    alone.push_back({c.result, c.op, c.swapped});
            }
            ASSERT_EQ(alone, fast) << pair_text(a, b);
        }
    }
    EXPECT_TRUE(positive_below_2_21(1));
    EXPECT_TRUE(positive_below_2_21(P21 - 1));
    EXPECT_FALSE(positive_below_2_21(P21));
    EXPECT_FALSE(positive_below_2_21(0));
    EXPECT_FALSE(positive_below_2_21(-1));
}

TEST(Arithmetic, Below2p31AgreesOnTheGridButForQuotientsByOne) {
    std::vector<int64_t> values = in_domain(1, P31);
    for (int64_t a : values) {
        for (int64_t b : values) {
            std::vector<Result> fast;
            for_each_combination_below_2_31(a, division_inverse_below_2_31(a), b,
                                            division_inverse_below_2_31(b),
                                            [&](int64_t r, char op, bool swapped) {
                                                fast.push_back({r, op, swapped});
                                                return false;
                                            });
            std::vector<Result> expected = general(a, b);
            // The inverse of 1 is 1, and with it the divisibility test rejects any larger operand,
            // so this path reports no quotient. No value is lost: 7 and 1 give 7 by the product
            // already.
            if (a == 1 || b == 1)
                std::erase_if(expected, [](const Result& r) { return r.op == '/'; });
            ASSERT_EQ(fast, expected) << pair_text(a, b);
        }
    }
    // 0 marks a value outside the domain, here below it and at its excluded upper limit.
    EXPECT_EQ(division_inverse_below_2_31(0), 0u);
    EXPECT_EQ(division_inverse_below_2_31(P31), 0u);
    EXPECT_EQ(division_inverse_below_2_31(-3), 0u);
}

// A stop asked for by f stops every path at the same result.
TEST(Arithmetic, FastPathsStopWhereAsked) {
    for (int64_t a : in_domain(1, P21)) {
        for (int64_t b : in_domain(1, P21)) {
            // Each position in the full list takes its turn as the stopping point; 0 stops at the
            // sum.
            for (size_t stop = 0; stop < general(a, b).size(); ++stop) {
                auto count_to = [stop](size_t& n) {
                    // Counts the calls, the stopping one included, so a stop at position 2 leaves
                    // n at 3. A path that called f again after being told to stop would end with a
                    // higher count.
                    return [&n, stop](int64_t, char, bool) { return n++ == stop; };
                };
                size_t n1 = 0, n2 = 0, n3 = 0;
                bool s1 = for_each_combination(a, b, count_to(n1));
                bool s2 = for_each_combination_below_2_21(a, b, count_to(n2));
                bool s3 =
                    for_each_combination_below_2_31(a, division_inverse_below_2_31(a), b,
                                                    division_inverse_below_2_31(b), count_to(n3));
                ASSERT_TRUE(s1 && s2) << pair_text(a, b);
                ASSERT_EQ(n1, n2) << pair_text(a, b);
                // With an operand of 1 the third path has no quotient, so a stop placed there is
                // never reached. For 7 and 1 that is position 3, after the sum, difference and
                // product.
                if (a != 1 && b != 1) {
                    ASSERT_TRUE(s3 && n3 == n1) << pair_text(a, b);
                }
            }
        }
    }
}

// Every operand that gives a value is among those operands_giving offers.
TEST(Arithmetic, OperandsGivingMissesNoneOnTheGrid) {
    for (int64_t a : EDGES) {
        for (int64_t b : EDGES) {
            if (a == 0 || b == 0)
                continue;
            for (const Result& r : general(a, b)) {
                // Six is the most that can be offered for one value: v - a, a - v, a + v, v / a, a
                // / v and a * v.
                std::array<int64_t, 6> operands{};
                int n = operands_giving(r.value, a, operands);
                // Only the first n entries count; what follows them is no answer. For 12 and 3 the
                // quotient 4 leads back to 3 through 12 / 4.
                ASSERT_TRUE(std::find(operands.begin(), operands.begin() + n, b) !=
                            operands.begin() + n)
                    << pair_text(a, b) << " " << r.op << " = " << r.value;
            }
        }
    }
}

// Windows at and beside each value that a few operands reach, and a few
// wide ones; low at least 1, below 2^31 where the fast path asks it.
std::vector<std::pair<uint64_t, uint64_t>> windows_around(const std::vector<int64_t>& reached,
                                                          int64_t low_limit) {
    // Each pair is a low end and a span, and both ends belong to the window: {50, 60} runs from 50
    // to 110.
    std::vector<std::pair<uint64_t, uint64_t>> windows = {
        {1, 0}, {1, 5}, {2, 0}, {50, 60}, {P21 - 1, 2}, {P31 - 1, P52}, {1, HIGHEST - 1}};
    for (int64_t v : reached) {
        // For a reached value of 10 this gives windows that hold it, such as 9 to 10 and 10 alone,
        // and windows that miss it by one, such as 9 alone and 11 to 12.
        for (int64_t step : {-1, 0, 1}) {
            int64_t low;
            // HIGHEST has no neighbour above it and LOWEST none below.
            if (__builtin_add_overflow(v, step, &low))
                continue;
            if (low >= 1 && low < low_limit) {
                windows.push_back({static_cast<uint64_t>(low), 0});
                windows.push_back({static_cast<uint64_t>(low), 1});
            }
        }
    }
    // Also filters the fixed windows. The upper end must not pass HIGHEST, because in_window casts
    // to unsigned: a negative result becomes 2^63 or more and would fall inside such a window.
    std::erase_if(windows, [low_limit](const auto& w) {
        return w.first >= static_cast<uint64_t>(low_limit) ||
               w.first + w.second > static_cast<uint64_t>(HIGHEST);
    });
    return windows;
}

bool in_window(int64_t r, uint64_t low, uint64_t span) {
    // One comparison covers both ends. A value below low wraps round to a huge number: with low 10
    // and span 1, 9 gives 2^64 - 1 and is out, 11 gives 1 and is in.
    return static_cast<uint64_t>(r) - low <= span;
}

TEST(Arithmetic, OnePairWindowLookAgreesOnTheGrid) {
    std::vector<int64_t> values = in_domain(1, HIGHEST);
    // in_domain excludes its limit, so the largest operand has to be added by hand.
    values.push_back(HIGHEST);
    for (int64_t a : values) {
        for (int64_t b : values) {
            std::vector<int64_t> reached;
            for (const Result& r : general(a, b))
                reached.push_back(r.value);
            for (const auto& window : windows_around(reached, HIGHEST)) {
                uint64_t low = window.first;
                uint64_t span = window.second;
                bool expected = std::any_of(reached.begin(), reached.end(),
                                            [&](int64_t r) { return in_window(r, low, span); });
                ASSERT_EQ(some_combination_in_window_positive(a, b, low, span), expected)
                    << pair_text(a, b) << " window " << low << " + " << span;
            }
        }
    }
}

// Every value of a, b and then w: each result alone and met with w.
std::vector<int64_t> two_steps(int64_t a, int64_t b, int64_t w) {
    std::vector<int64_t> reached;
    for (const Result& r : general(a, b)) {
        reached.push_back(r.value);
        // 0 may not be an operand, so a result of 0, as 7 and -7 give, is kept alone and not met
        // with w.
        if (r.value == 0)
            continue;
        for (const Result& t : general(r.value, w))
            reached.push_back(t.value);
    }
    return reached;
}

// The limit must match the template argument: with Below2_21 the products are formed without an
// overflow check, which holds only for operands below P21. A failed ASSERT leaves just this
// helper, so the calling test still goes on to its next call.
template <bool Below2_21>
void expect_two_steps_agree(int64_t limit) {
    std::vector<int64_t> values = in_domain(1, limit);
    for (int64_t a : values) {
        for (int64_t b : values) {
            for (int64_t w : values) {
                std::vector<int64_t> reached = two_steps(a, b, w);
                // P31 for both variants, since low must stay below 2^31 even when the operands are
                // below 2^21.
                for (const auto& window : windows_around(reached, P31)) {
                    uint64_t low = window.first;
                    uint64_t span = window.second;
                    bool expected = std::any_of(reached.begin(), reached.end(),
                                                [&](int64_t r) { return in_window(r, low, span); });
                    bool fast = some_two_steps_in_window_below_2_31<Below2_21>(
                        static_cast<uint64_t>(a), static_cast<uint64_t>(b),
                        static_cast<uint64_t>(w), low, span);
                    ASSERT_EQ(fast, expected)
                        << pair_text(a, b) << ", " << w << " window " << low << " + " << span;
                }
            }
        }
    }
}

TEST(Arithmetic, TwoStepWindowLookAgreesOnTheGrid) {
    expect_two_steps_agree<true>(P21);
    expect_two_steps_agree<false>(P31);
}

// The batch look may say "may" wrongly, never "cannot": on every triple of
// the grid's values below 2^21, against every window that the exact values
// give, on the portable look and, where the processor has it, on the
// vector code, which meets the triple as the child of a four-number
// position that the sum (or, from 1, the product) of its first pair gives.
TEST(Arithmetic, BatchLookNeverMissesOnTheGrid) {
    std::vector<int64_t> values = in_domain(1, P21);
    for (int64_t a : values) {
        for (int64_t b : values) {
            for (int64_t w : values) {
                std::vector<int64_t> reached = two_steps(a, b, w);
                for (const auto& others : {two_steps(a, w, b), two_steps(b, w, a)})
                    reached.insert(reached.end(), others.begin(), others.end());
                BatchThrees batch;
                for (int k = 0; k < BATCH_CHECK_CAPACITY; ++k) {
                    batch.x[k] = static_cast<double>(a);
                    batch.y[k] = static_cast<double>(b);
                    batch.z[k] = static_cast<double>(w);
                }
                batch.count = 1;
                const int64_t four[4] = {a > 1 ? a - 1 : 1, 1, b, w};
                const int child = a > 1 ? 0 : 2;
                for (const auto& window : windows_around(reached, P52)) {
                    uint64_t low = window.first;
                    uint64_t span = window.second;
                    uint64_t high = low + span;
                    if (high >= static_cast<uint64_t>(P52))
                        continue;
                    bool exact = std::any_of(reached.begin(), reached.end(),
                                             [&](int64_t r) { return in_window(r, low, span); });
                    if (!exact)
                        continue;
                    const auto l = static_cast<double>(low);
                    const auto h = static_cast<double>(high);
                    ASSERT_EQ(batch_may_improve(batch, l, h), 1u)
                        << pair_text(a, b) << ", " << w << " window " << low << " to " << high;
                    FourChildBits bits;
                    if (batch_four_children(four, l, h, bits)) {
                        ASSERT_EQ((bits.open >> child) & 1u, 1u)
                            << pair_text(a, b) << ", " << w << " window " << low << " to " << high;
                    }
                }
            }
        }
    }
}

}  // namespace
