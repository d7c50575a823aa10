// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/search_batch_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "solver/arithmetic.h"

namespace {

// Every result of the operations on a and b that the search forms.
std::vector<int64_t> results(int64_t a, int64_t b) {
    std::vector<int64_t> r = {a + b, a * b};
    if (a != b)
        r.push_back(a > b ? a - b : b - a);
    int64_t larger = std::max(a, b);
    int64_t smaller = std::min(a, b);
    if (larger % smaller == 0)
        r.push_back(larger / smaller);
    return r;
}

// Whether the three values give, by one operation or two, a value from
// low to high: every such value, in exact integers.
bool exactly_reaches(const std::array<int64_t, 3>& v, int64_t low, int64_t high) {
    auto in = [&](int64_t x) { return x >= low && x <= high; };
    const int splits[3][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}};
    for (const auto& s : splits) {
        for (int64_t r : results(v[s[0]], v[s[1]])) {
            if (in(r))
                return true;
            if (r == 0)
                continue;
            for (int64_t t : results(r, v[s[2]])) {
                if (in(t))
                    return true;
            }
        }
    }
    return false;
}

BatchThrees batch_of(const std::vector<std::array<int64_t, 3>>& threes) {
    BatchThrees t;
    t.count = static_cast<int>(threes.size());
    for (int k = 0; k < BATCH_CHECK_CAPACITY; ++k) {
        const std::array<int64_t, 3>& v = threes[static_cast<size_t>(k) % threes.size()];
        t.x[k] = static_cast<double>(v[0]);
        t.y[k] = static_cast<double>(v[1]);
        t.z[k] = static_cast<double>(v[2]);
    }
    return t;
}

// The portable look at one position.
bool portable_may(const std::array<int64_t, 3>& v, int64_t low, int64_t high) {
    return batch_may_improve(batch_of({v}), static_cast<double>(low), static_cast<double>(high)) !=
           0;
}

// The size bound: every value below v lies between 1 and this.
int64_t size_bound(const std::array<int64_t, 3>& v) {
    return std::max<int64_t>(v[0], 2) * std::max<int64_t>(v[1], 2) * std::max<int64_t>(v[2], 2);
}

// A usual value: small, middling, near 2^20 or 2^21, or any.
int64_t usual_value(std::mt19937_64& random) {
    switch (random() % 5) {
        case 0:
            return 1 + static_cast<int64_t>(random() % 12);
        case 1:
            return 1 + static_cast<int64_t>(random() % 1000);
        case 2:
            return (int64_t{1} << 21) - 1 - static_cast<int64_t>(random() % 4);
        case 3:
            return (int64_t{1} << 20) + static_cast<int64_t>(random() % 4);
        default:
            return 1 + static_cast<int64_t>(random() % ((1 << 21) - 1));
    }
}

// A window whose top is below 2^23, where the vector code works in floats.
bool float_window(int64_t high) {
    return high < (int64_t{1} << 23);
}

// The bits of the children of four usual values as they should be, formed
// one by one in integers with the portable look: `open` at least, `most`
// at most (the look on the window one wider at each end, no size bound),
// and what else is wanted, exactly.
struct ExpectedChildren {
    uint32_t open = 0;
    uint32_t most = 0;
    uint32_t wanted_too = 0;
};

ExpectedChildren expected_children(const std::array<int64_t, 4>& v, int64_t low, int64_t high) {
    ExpectedChildren e;
    for (int p = 0; p < 6; ++p) {
        const int i = FOUR_PAIR_LOW[p];
        const int j = FOUR_PAIR_HIGH[p];
        std::array<int64_t, 2> others{};
        int n = 0;
        for (int s = 0; s < 4; ++s) {
            if (s != i && s != j)
                others[static_cast<size_t>(n++)] = v[static_cast<size_t>(s)];
        }
        int op = 0;
        for_each_combination(
            v[static_cast<size_t>(i)], v[static_cast<size_t>(j)], [&](int64_t r, char sign, bool) {
                op = sign == '+' ? 0 : sign == '-' ? 1 : sign == '*' ? 2 : 3;
                const uint32_t bit = 1u << (4 * p + op);
                const std::array<int64_t, 3> child = {r, others[0], others[1]};
                if (!positive_below_2_21(r) || (r >= low && r <= high))
                    e.wanted_too |= bit;
                if (positive_below_2_21(r)) {
                    if (size_bound(child) >= low && portable_may(child, low, high))
                        e.open |= bit;
                    if (portable_may(child, std::max<int64_t>(low - 1, 1), high + 1))
                        e.most |= bit;
                }
                return false;
            });
    }
    return e;
}

}  // namespace

// A small table of positions at the edge of a window: the portable look
// and the vector code, which meets each position as the sum of the first
// pair of four values, must say "may" wherever the exact search reaches
// the window, and agree with each other everywhere.
TEST(BatchCheck, PositionsAtTheEdgeOfTheWindow) {
    struct Case {
        std::array<int64_t, 3> values;
        int64_t low;
        int64_t high;
        bool reaches;
    };
    const Case cases[] = {
        {{25, 4, 10}, 1000, 1000, true},   // 25 * 4 * 10
        {{25, 4, 10}, 1001, 1010, false},  // nothing between
        {{100, 7, 3}, 97, 97, true},       // 100 - 3, one operation
        {{100, 7, 3}, 31, 31, true},       // (100 - 7) / 3
        {{50, 2, 3}, 75, 75, true},        // 50 / 2 * 3
        {{49, 2, 3}, 8, 8, false},         // 49 / 2 is not exact
        {{7, 7, 7}, 1, 1, true},           // 7 / 7, equal numbers
        {{2097151, 2097151, 2097151}, 4398042316801, 4398042316801, true},  // (2^21-1)^2
        {{2097151, 2097150, 3}, 10, 10, false},
        // Just under and at 2^23, the top of a window for the floats.
        {{2097151, 4, 3}, 8388607, 8388607, true},  // (2^21 - 1) * 4 + 3
        {{2097151, 4, 4}, 8388608, 8388608, true},  // (2^21 - 1) * 4 + 4
        {{2097151, 4, 4}, 8388606, 8388606, false},
        // 4097^2 = 2^24 + 8193 is no float, but its quotient by 17 is in
        // the window: both sides of the bound round alike.
        {{4097, 4097, 17}, 987377, 987377, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.low);
        ASSERT_EQ(exactly_reaches(c.values, c.low, c.high), c.reaches);
        BatchThrees t = batch_of({c.values});
        const auto low = static_cast<double>(c.low);
        const auto high = static_cast<double>(c.high);
        const uint32_t portable = batch_may_improve(t, low, high);
        // "may" is allowed where the quotient bound cannot tell; "cannot"
        // never where a value is reached.
        if (c.reaches) {
            EXPECT_EQ(portable, 1u);
        }
        EXPECT_EQ(portable >> 1, 0u) << "bits past the count";
        const int64_t four[4] = {c.values[0] - 1, 1, c.values[1], c.values[2]};
        FourChildBits bits;
        if (batch_four_children(four, low, high, bits)) {
            const bool bounded = size_bound(c.values) >= c.low;
            EXPECT_EQ(bits.open & 1u, bounded ? portable : 0u);
            EXPECT_EQ(bits.wanted & 1u, bits.open & 1u);
        }
    }
}

// Random positions and windows: the portable look never says "cannot"
// where the exact search reaches the window, on full and partial batches.
TEST(BatchCheck, NeverMisses) {
    std::mt19937_64 random(15);
    auto value = [&random] { return usual_value(random); };
    int reached = 0;
    int missed = 0;
    for (int round = 0; round < 25000; ++round) {
        int count = 1 + static_cast<int>(random() % BATCH_CHECK_CAPACITY);
        std::vector<std::array<int64_t, 3>> threes;
        for (int k = 0; k < count; ++k)
            threes.push_back({value(), value(), value()});
        int64_t low = 1 + static_cast<int64_t>(random() % 2000);
        int64_t high = low + static_cast<int64_t>(random() % 20);
        BatchThrees t = batch_of(threes);
        uint32_t bits = batch_may_improve(t, static_cast<double>(low), static_cast<double>(high));
        for (int k = 0; k < count; ++k) {
            if (exactly_reaches(threes[static_cast<size_t>(k)], low, high)) {
                ++reached;
                missed += (bits >> k & 1u) == 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(bits >> count, 0u);
    }
    EXPECT_EQ(missed, 0);
    // The draws must meet the window often enough to prove something.
    EXPECT_GT(reached, 2000);
}

// WebAssembly's vector code is in floats alone; it leaves wider windows to
// the portable look.
#if defined(__wasm_simd128__)
constexpr bool VECTOR_DOUBLES = false;
#else
constexpr bool VECTOR_DOUBLES = true;
#endif

// The children of four values formed and looked at in vector registers
// against the same formed one by one in integers with the portable look,
// on random values and windows: small, around 2^23, far above it, or
// around a quotient of a product that no float holds. In doubles the bits
// are the same; in floats a bound that rounds may let a child through
// that the doubles stop, but only one that the doubles let through once
// the window is one wider at each end.
TEST(BatchCheck, FourChildrenAsTheChildrenOneByOne) {
    if (!batch_check_has_vector())
        GTEST_SKIP() << "no vector code on this processor";
    std::mt19937_64 random(16);
    auto value = [&random] { return usual_value(random); };
    int wrong = 0;
    int float_extra = 0;
    int windows[4] = {};
    for (int round = 0; round < 20000; ++round) {
        std::array<int64_t, 4> v = {value(), value(), value(), value()};
        if (round % 7 == 0)
            v[1] = v[0];  // equal values: no difference
        int64_t low = 1 + static_cast<int64_t>(random() % 2000);
        const int kind = round % 4;
        if (kind == 1) {
            low = (int64_t{1} << 23) - 1000 + static_cast<int64_t>(random() % 2000);
        } else if (kind == 2) {
            low = 1 + static_cast<int64_t>(random() % (int64_t{1} << 42));
        } else if (kind == 3) {
            // A product of the first pair met by a quotient with the third.
            v[0] = (1 << 12) + static_cast<int64_t>(random() % (1 << 20));
            v[1] = (1 << 12) + static_cast<int64_t>(random() % (1 << 12));
            v[2] = 2 + static_cast<int64_t>(random() % (v[0] * v[1] >> 22));
            low = std::max<int64_t>(v[0] * v[1] / v[2] - 2 + static_cast<int64_t>(random() % 4), 1);
        }
        int64_t high = low + static_cast<int64_t>(random() % 20);
        if (kind == 0 && round % 8 == 4) {
            // A child's own value on an edge of the window.
            const int p = static_cast<int>(random() % 6);
            const int64_t r =
                v[FOUR_PAIR_LOW[p]] + v[FOUR_PAIR_HIGH[p]] * static_cast<int64_t>(random() % 2);
            low = random() % 2 == 0 ? r : std::max<int64_t>(r - 3, 1);
            high = low == r ? r + 3 : r;
        }
        ++windows[float_window(high) ? kind : 2];
        FourChildBits bits;
        const bool formed = batch_four_children(v.data(), static_cast<double>(low),
                                                static_cast<double>(high), bits);
        ASSERT_EQ(formed, float_window(high) || VECTOR_DOUBLES) << low << " to " << high;
        if (!formed)
            continue;
        const ExpectedChildren e = expected_children(v, low, high);
        const bool within = (e.open & ~bits.open) == 0 && (bits.open & ~e.most) == 0 &&
                            (float_window(high) || bits.open == e.open);
        const bool wanted = bits.wanted == (bits.open | e.wanted_too);
        if (!within || !wanted) {
            ++wrong;
            ADD_FAILURE() << v[0] << " " << v[1] << " " << v[2] << " " << v[3] << " window " << low
                          << " to " << high << ": open " << std::hex << bits.open << " for "
                          << e.open << " to " << e.most << ", wanted " << bits.wanted;
            if (wrong > 5)
                break;
        }
        float_extra += bits.open != e.open ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0);
    // Every kind of window was met, and the floats' bounds rounded.
    EXPECT_GT(windows[0], 3000);
    EXPECT_GT(windows[1], 2000);
    EXPECT_GT(windows[2], 3000);
    EXPECT_GT(windows[3], 2000);
    EXPECT_GT(float_extra, 0);
}

// A child whose own value lies on an edge of the window but whose subtree
// cannot reach it: wanted, for its value, and not open.
TEST(BatchCheck, FourChildWithItsValueOnTheEdge) {
    if (!batch_check_has_vector())
        GTEST_SKIP() << "no vector code on this processor";
    const std::array<int64_t, 4> v = {3, 4, 500, 1000};  // 3 + 4 = 7, first
    // Both edges at 7; nothing from 7, 500 and 1000 lies from 6 to 8.
    const ExpectedChildren e = expected_children(v, 7, 7);
    ASSERT_EQ(e.wanted_too & 1u, 1u);
    ASSERT_EQ(e.most & 1u, 0u);
    FourChildBits bits;
    ASSERT_TRUE(batch_four_children(v.data(), 7, 7, bits));
    EXPECT_EQ(bits.wanted & 1u, 1u);
    EXPECT_EQ(bits.open & 1u, 0u);
}

// The vector code where the processor has it: on x86-64 with AVX2, and
// always in WebAssembly built with its vector instructions.
TEST(BatchCheck, VectorCodeWhereThereIsOne) {
    FourChildBits bits;
    const int64_t four[4] = {1, 2, 3, 4};
    EXPECT_EQ(batch_four_children(four, 1, 10, bits), batch_check_has_vector());
#if defined(__wasm_simd128__)
    EXPECT_TRUE(batch_check_has_vector());
#elif !defined(__x86_64__)
    EXPECT_FALSE(batch_check_has_vector());
#endif
}
