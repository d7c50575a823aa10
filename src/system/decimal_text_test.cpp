// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/decimal_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace {

TEST(DecimalText, RoundsAsTheCLibraryDoesUnderTheCLocale) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    for (const Case& c : {Case{0.0, 6, "0.000000"},
                          {1.25, 1, "1.2"},  // exactly half: to even, as printf
                          {1.35, 1, "1.4"},  // just above half in binary
                          {2.5, 0, "2"},
                          {-3.5, 0, "-4"},
                          {0.0000006, 6, "0.000001"},
                          {123456.789, 2, "123456.79"},
                          {1e20, 0, "100000000000000000000"},
                          {12.345f, 1, "12.3"},
                          {7.0, -1, "7"}}) {
        EXPECT_EQ(fixed_decimal_text(c.value, c.decimals), c.text)
            << c.value << " to " << c.decimals;
    }
}

TEST(DecimalText, AFullStopUnderALocaleWithADecimalComma) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    auto set_comma_locale = [] {
        for (const char* name : {"es_ES.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "es_ES"}) {
            if (std::setlocale(LC_NUMERIC, name) != nullptr)
                return true;
        }
        return false;
    };
    bool set = set_comma_locale();
    // The checks compile a Spanish locale of their own where the machine
    // has none installed.
    if (const char* own = std::getenv("NUMERANTE_TEST_LOCPATH"); !set && own != nullptr) {
        setenv("LOCPATH", own, 1);
        set = set_comma_locale();
        unsetenv("LOCPATH");
    }
    if (!set)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    const std::string text = fixed_decimal_text(1234.5678, 3);
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(text, "1234.568");
}

}  // namespace
