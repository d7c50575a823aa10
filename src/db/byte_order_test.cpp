// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/byte_order.h"

#include <gtest/gtest.h>

#include <array>

TEST(ByteOrder, ReadsBothOrders) {
    // The first pair reads as 257 in either order, so the second pair tells the orders apart: 0x80
    // as the high byte gives a negative number, as the low byte a positive one.
    const std::array<unsigned char, 4> bytes = {0x01, 0x01, 0x16, 0x80};
    EXPECT_EQ(get_int16(bytes.data(), BYTE_ORDER_LITTLE), 257);
    EXPECT_EQ(get_int16(bytes.data() + 2, BYTE_ORDER_LITTLE), static_cast<int16_t>(0x8016));
    EXPECT_EQ(get_int16(bytes.data() + 2, BYTE_ORDER_BIG), 0x1680);
    EXPECT_EQ(get_int32(bytes.data(), BYTE_ORDER_LITTLE), static_cast<int32_t>(0x80160101u));
    EXPECT_EQ(get_int32(bytes.data(), BYTE_ORDER_BIG), 0x01011680);
}

TEST(ByteOrder, WritesInPlaceAndReturnsTheValue) {
    struct Case {
        int order;
        int32_t value;
        std::array<unsigned char, 4> bytes;
    };
    const Case cases[] = {
        {BYTE_ORDER_LITTLE, 1, {0x01, 0, 0, 0}},
        {BYTE_ORDER_LITTLE, -2, {0xFE, 0xFF, 0xFF, 0xFF}},
        {BYTE_ORDER_LITTLE, 0x12345678, {0x78, 0x56, 0x34, 0x12}},
        {BYTE_ORDER_BIG, 0x12345678, {0x12, 0x34, 0x56, 0x78}},
    };
    for (const Case& c : cases) {
        // The four bytes go to positions 1 to 4; positions 0 and 5 are guards that must still be
        // zero afterwards.
        std::array<unsigned char, 6> image{};
        EXPECT_EQ(put_int32(image.data() + 1, c.order, c.value), c.value);
        EXPECT_EQ(image[0], 0);
        EXPECT_EQ(image[5], 0);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(image[1 + i], c.bytes[i]) << c.value << " byte " << i;
        }
        // Reading back in the same order must undo the write, for the negative value too.
        EXPECT_EQ(get_int32(image.data() + 1, c.order), c.value);
    }
    std::array<unsigned char, 2> pair{};
    EXPECT_EQ(put_int16(pair.data(), BYTE_ORDER_LITTLE, 22), 22);
    EXPECT_EQ(pair, (std::array<unsigned char, 2>{22, 0}));
    // -257 is 0xFEFF in 16 bits, so its high byte FE comes first; both bytes of the earlier 22
    // must be replaced.
    put_int16(pair.data(), BYTE_ORDER_BIG, -257);
    EXPECT_EQ(pair, (std::array<unsigned char, 2>{0xFE, 0xFF}));
}

TEST(ByteOrder, SwapBytes) {
    // Two different values, so an exchange that lost one of them would show.
    unsigned char a = 1, b = 2;
    swap_bytes(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}
