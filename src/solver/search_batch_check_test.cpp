// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/search_batch_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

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
        t.x[k] = static_cast<float>(v[0]);
        t.y[k] = static_cast<float>(v[1]);
        t.z[k] = static_cast<float>(v[2]);
    }
    return t;
}

// Every code this processor runs, each to be held to the portable one.
std::vector<BatchCode> available_codes() {
    std::vector<BatchCode> codes;
    for (BatchCode code : {BatchCode::portable, BatchCode::avx2, BatchCode::avx512}) {
        if (batch_code_available(code))
            codes.push_back(code);
    }
    return codes;
}

}  // namespace

// A small table of positions at the edge of a window: each bit must be as
// the exact search says, on both codes.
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
        auto low = static_cast<double>(c.low);
        auto high = static_cast<double>(c.high);
        uint32_t portable = batch_may_improve(t, low, high, false);
        uint32_t vector = batch_may_improve(t, low, high, true);
        // "may" is allowed where the quotient bound cannot tell; "cannot"
        // never where a value is reached.
        if (c.reaches) {
            EXPECT_EQ(portable, 1u);
            EXPECT_EQ(vector, 1u);
        }
        EXPECT_EQ(portable, vector);
        EXPECT_EQ(portable >> 1, 0u) << "bits past the count";
        for (BatchCode code : available_codes())
            EXPECT_EQ(batch_may_improve_with(code, t, low, high), portable);
    }
}

// A window whose top is below 2^23, where the vector codes work in floats.
bool float_window(int64_t high) {
    return high < (int64_t{1} << 23);
}

// Random positions and windows: never "cannot" where the exact search
// reaches the window, on full and partial batches; the same bits from
// every vector code and the portable one in doubles. In floats a bound
// that rounds may say "may" where the doubles say "cannot", but only
// where the doubles too say "may" once the window is one wider at each
// end, and never "cannot" where they say "may".
TEST(BatchCheck, NeverMissesAndBothCodesAgree) {
    std::mt19937_64 random(15);
    auto value = [&random]() -> int64_t {
        switch (random() % 3) {
            case 0:
                return 1 + static_cast<int64_t>(random() % 12);
            case 1:
                return 1 + static_cast<int64_t>(random() % 1000);
            default:
                return 1 + static_cast<int64_t>(random() % ((1 << 21) - 1));
        }
    };
    int reached = 0;
    int missed = 0;
    int differ = 0;
    int outside = 0;
    int float_extra = 0;
    int wide_windows = 0;
    int near_quotients = 0;
    for (int round = 0; round < 40000; ++round) {
        int count = 1 + static_cast<int>(random() % BATCH_CHECK_CAPACITY);
        std::vector<std::array<int64_t, 3>> threes;
        for (int k = 0; k < count; ++k)
            threes.push_back({value(), value(), value()});
        // A window that is small, around 2^23, far above it, or around a
        // quotient of a product that no float holds.
        int64_t low = 1 + static_cast<int64_t>(random() % 2000);
        if (round % 4 == 1) {
            low = (int64_t{1} << 23) - 1000 + static_cast<int64_t>(random() % 2000);
        } else if (round % 4 == 2) {
            low = 1 + static_cast<int64_t>(random() % (int64_t{1} << 42));
        } else if (round % 4 == 3) {
            for (auto& v : threes) {
                v[0] = (1 << 12) + static_cast<int64_t>(random() % (1 << 20));
                v[1] = (1 << 12) + static_cast<int64_t>(random() % (1 << 12));
                v[2] = 2 + static_cast<int64_t>(random() % (v[0] * v[1] >> 22));
            }
            const std::array<int64_t, 3>& v = threes[random() % threes.size()];
            low = std::max<int64_t>(v[0] * v[1] / v[2] - 2 + static_cast<int64_t>(random() % 4), 1);
            near_quotients += float_window(low + 20) ? 1 : 0;
        }
        int64_t high = low + static_cast<int64_t>(random() % 20);
        wide_windows += float_window(high) ? 0 : 1;
        BatchThrees t = batch_of(threes);
        auto l = static_cast<double>(low);
        auto h = static_cast<double>(high);
        uint32_t portable = batch_may_improve(t, l, h, false);
        uint32_t wider = batch_may_improve(t, static_cast<double>(std::max<int64_t>(low - 1, 1)),
                                           static_cast<double>(high + 1), false);
        for (BatchCode code : available_codes()) {
            uint32_t bits = batch_may_improve_with(code, t, l, h);
            if (code == BatchCode::portable || !float_window(high)) {
                differ += bits != portable ? 1 : 0;
            } else {
                outside += (portable & ~bits) != 0 || (bits & ~wider) != 0 ? 1 : 0;
                float_extra += bits != portable ? 1 : 0;
            }
        }
        EXPECT_EQ(batch_may_improve(t, l, h, true),
                  batch_may_improve_with(batch_best_code(), t, l, h));
        for (int k = 0; k < count; ++k) {
            if (exactly_reaches(threes[static_cast<size_t>(k)], low, high)) {
                ++reached;
                missed += (portable >> k & 1u) == 0 ? 1 : 0;
                for (BatchCode code : available_codes())
                    missed += (batch_may_improve_with(code, t, l, h) >> k & 1u) == 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(portable >> count, 0u);
    }
    EXPECT_EQ(missed, 0);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(outside, 0);
    // The draws must meet the window often enough to prove something, use
    // the doubles of the vector codes, and round the floats' bounds.
    EXPECT_GT(reached, 2000);
    EXPECT_GT(wide_windows, 15000);
    EXPECT_GT(near_quotients, 4000);
    if (batch_check_has_vector()) {
        EXPECT_GT(float_extra, 0);
    }
}

// The best code is one this processor runs, and the vector switch uses it.
TEST(BatchCheck, BestCodeIsAvailable) {
    EXPECT_TRUE(batch_code_available(BatchCode::portable));
    EXPECT_TRUE(batch_code_available(batch_best_code()));
    EXPECT_EQ(batch_check_has_vector(), batch_best_code() != BatchCode::portable);
    if (batch_code_available(BatchCode::avx512)) {
        EXPECT_EQ(batch_best_code(), BatchCode::avx512);
    }
}
