// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/cp850.h"

#include <gtest/gtest.h>

#include <string>

TEST(Cp850, LiteralsBecomeCodePage850Bytes) {
    EXPECT_EQ(std::string("á"_cp), "\xA0");
    EXPECT_EQ(std::string("ñÑ¡¿«»"_cp), "\xA4\xA5\xAD\xA8\xAE\xAF");
    EXPECT_EQ(std::string("Sí."_cp), "S\xA1.");
    EXPECT_EQ(cp850_to_utf8("\xC9\xCD\xBB"), "╔═╗");
    EXPECT_EQ(utf8_to_cp850("Número €"), "N\xA3mero ?");
}
