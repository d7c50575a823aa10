// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "screen_test_support.h"
#include "text/cp850.h"

namespace {

using ScreenLayer = ScreenTest;

// What a write at (1, 10) leaves on line 10.
std::string written_by(const std::function<void()>& write) {
    move_to(1, 10);
    write();
    return screen_text(1, 10, console().column - 1);
}

}  // namespace

TEST_F(ScreenLayer, StartSelectsColourTextAndStopPutsBackMonochrome) {
    // Differs from the colour text mode that saved_video_mode begins with, so only a mode that
    // screen_start really saved can come back at the end.
    console_select_video_mode(VIDEO_MODE_MONOCHROME);
    move_to(5, 5);
    write_text("left over");

    ASSERT_TRUE(screen_start());
    EXPECT_EQ(console_video_mode(), VIDEO_MODE_COLOUR_TEXT);
    EXPECT_EQ(screen_line_utf8(5), "");
    EXPECT_EQ(console().cursor, CursorShape::Visible);

    write_text("drawn");
    screen_stop();
    EXPECT_EQ(console_video_mode(), VIDEO_MODE_MONOCHROME);
    EXPECT_EQ(console().cursor, CursorShape::Normal);
}

TEST_F(ScreenLayer, CursorVisibleAndHidden) {
    set_cursor_visible(false);
    EXPECT_EQ(console().cursor, CursorShape::Hidden);
    set_cursor_visible(true);
    EXPECT_EQ(console().cursor, CursorShape::Visible);
}

TEST_F(ScreenLayer, ClearAreaFillsTheRectangleOnlyAndLeavesItsBackground) {
    set_background(1);
    set_foreground(14);
    for (int line = 1; line <= 8; ++line) {
        move_to(1, line);
        write_text(std::string(20, 'x').c_str());
    }
    // Away from the corner, so that the final (1, 1) can only come from clear_area.
    move_to(30, 20);

    clear_area(COLOUR_RED, 2, 3, 4, 10);  // lines 3-5, columns 4-11

    for (int line = 1; line <= 8; ++line) {
        bool inside = line >= 3 && line <= 5;
        // Columns 4 to 11 are 10 - 3 + 1 = 8 blanks, between three letters on the left and nine on
        // the right.
        std::string expected =
            inside ? "xxx" + std::string(8, ' ') + "xxxxxxxxx" : std::string(20, 'x');
        EXPECT_EQ(screen_text(1, line, 20), expected) << "line " << line;
        if (inside) {
            EXPECT_TRUE(cells_coloured(4, line, 8, 14, COLOUR_RED));
            EXPECT_TRUE(cells_coloured(3, line, 1, 14, 1));
            EXPECT_TRUE(cells_coloured(12, line, 1, 14, 1));
        }
    }
    EXPECT_EQ(current_background(), COLOUR_RED);
    EXPECT_EQ(current_foreground(), 14);
    EXPECT_EQ(output_position(), "1,1");
    // The output window is the whole screen again.
    EXPECT_EQ(console().window_left, 1);
    EXPECT_EQ(console().window_top, 1);
    EXPECT_EQ(console().window_right, SCREEN_COLUMNS);
    EXPECT_EQ(console().window_bottom, SCREEN_LINES);
}

TEST_F(ScreenLayer, ClearAreaOfTheWholeScreen) {
    move_to(80, 25);
    write_char('z');  // scrolls; the last line is then blank
    move_to(1, 1);
    write_text("corner");
    clear_area(COLOUR_GREEN, 0, 0, 24, 79);
    for (int line = 1; line <= SCREEN_LINES; ++line)
        EXPECT_TRUE(line_blank_on(line, COLOUR_GREEN)) << "line " << line;
}

TEST_F(ScreenLayer, EmphasisTogglesOnlyTheIntensityBit) {
    struct Case {
        int colour;
        std::initializer_list<bool> switches;
        int expected;
    };
    // Bit 0x08 is or-ed in or masked out, never flipped: green 2 becomes 10 and stays 10 on a
    // second true, 10 goes back to 2, and 15 has the bit already.
    const Case cases[] = {
        {COLOUR_GREEN, {true}, COLOUR_LIGHT_GREEN},
        {COLOUR_GREEN, {true, true}, COLOUR_LIGHT_GREEN},
        {COLOUR_GREEN, {true, false}, COLOUR_GREEN},
        {COLOUR_GREEN, {false}, COLOUR_GREEN},
        {COLOUR_LIGHT_GREEN, {false}, COLOUR_GREEN},
        {15, {true}, 15},
    };
    for (const Case& c : cases) {
        // The bits above the text colour start as 0xC0, so a switch that wrote the whole attribute
        // afresh would lose blink or background.
        console().attribute = 0x80 | (COLOUR_RED << 4);  // blink on red
        set_foreground(c.colour);
        for (bool on : c.switches)
            set_emphasis(on);
        EXPECT_EQ(current_foreground(), c.expected) << "colour " << c.colour;
        EXPECT_EQ(current_background(), COLOUR_RED);
        EXPECT_EQ(console().attribute & 0x80, 0x80);
    }
}

TEST_F(ScreenLayer, WriteTextMaxStopsAtTheLimitOrTheEnd) {
    const std::string long_text = std::string(40, 'a') + std::string(45, 'b');  // 85
    struct Case {
        const char* text;
        int n;
        std::string expected;
    };
    const Case cases[] = {
        {"abc", 0, ""},         {"", 10, ""},
        {"short", 80, "short"}, {"exact", 5, "exact"},
        {"abcdef", 3, "abc"},   {long_text.c_str(), 80, long_text.substr(0, 80)},
    };
    for (const Case& c : cases) {
        headless_reset();
        move_to(1, 10);
        write_text_max(c.text, c.n);
        int written = (console().line - 10) * SCREEN_COLUMNS + console().column - 1;
        EXPECT_EQ(written, static_cast<int>(c.expected.size())) << c.text << " / " << c.n;
        EXPECT_EQ(screen_text(1, 10, static_cast<int>(c.expected.size())), c.expected);
        EXPECT_EQ(screen_line(11), std::string(80, ' '));
    }
}

TEST_F(ScreenLayer, WriteTextMaxOf80FromColumnOneEndsOnTheNextLine) {
    const std::string text(90, 'q');
    move_to(1, 23);
    write_text_max(text.c_str(), 80);
    EXPECT_EQ(screen_line(23), std::string(80, 'q'));
    EXPECT_EQ(screen_line(24), std::string(80, ' '));
    EXPECT_EQ(output_position(), "1,24");
}

TEST_F(ScreenLayer, NumbersAreRightAlignedInAtLeastTheWidth) {
    struct Case {
        std::function<void()> write;
        std::string expected;
    };
    // The width is a minimum: 12345 in 2 keeps its five digits, while -5 in 4 gets two blanks, the
    // sign counting as a character. -1.5 with no decimals is another exact tie and goes to the
    // even -2.
    const Case cases[] = {
        {[] { write_unsigned(0, 1); }, "0"},
        {[] { write_unsigned(4294967295u, 1); }, "4294967295"},
        {[] { write_unsigned(7, 2); }, " 7"},
        {[] { write_unsigned(12345, 2); }, "12345"},
        {[] { write_unsigned(0, 0); }, "0"},
        {[] { write_signed(-5, 4); }, "  -5"},
        {[] { write_signed(-5, 1); }, "-5"},
        {[] { write_signed(583, 4); }, " 583"},
        {[] { write_signed(INT32_MIN, 1); }, "-2147483648"},
        {[] { write_signed(INT32_MAX, 12); }, "  2147483647"},
        {[] { write_wide(INT64_C(-9000000000), 1); }, "-9000000000"},
        {[] { write_wide(INT64_C(123456789012), 14); }, "  123456789012"},
        {[] { write_real(12.345f, 1, 1); }, "12.3"},
        {[] { write_real(0.5f, 1, 1); }, "0.5"},
        {[] { write_real(0.05f, 1, 1); }, "0.1"},  // 0.05f lies just above 0.05
        {[] { write_real(2.25f, 1, 1); }, "2.2"},  // exact tie: to even, as printf
        {[] { write_real(3.0f, 6, 2); }, "  3.00"},
        {[] { write_real(-1.5f, 1, 0); }, "-2"},
        {[] { write_real(7.0f, 1, 0); }, "7"},
        {[] { write_real(1e20f, 1, 1); }, "100000002004087734272.0"},
    };
    for (const Case& c : cases) {
        headless_reset();
        EXPECT_EQ(written_by(c.write), c.expected);
    }
}

TEST_F(ScreenLayer, NumbersKeepTheCurrentColours) {
    set_background(COLOUR_GREEN);
    set_foreground(COLOUR_BLACK);
    move_to(3, 4);
    // The padding goes out through write_char like the digits, so all five cells take the current
    // colours and the position ends at column 3 + 5 = 8.
    write_signed(-42, 5);
    EXPECT_EQ(screen_text(3, 4, 5), "  -42");
    EXPECT_TRUE(cells_coloured(3, 4, 5, COLOUR_BLACK, COLOUR_GREEN));
    EXPECT_EQ(output_position(), "8,4");
}

// The program takes only LC_CTYPE from the environment, but a decimal mark
// must not depend on even a numeric locale that uses a comma.
TEST_F(ScreenLayer, RealsUseAFullStopUnderACommaLocale) {
    // Copied into a string, because a later setlocale call may overwrite the text behind the
    // returned pointer.
    std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const char* comma_locale = nullptr;
    auto find_comma_locale = [&] {
        for (const char* name : {"de_DE.UTF-8", "es_ES.UTF-8", "fr_FR.UTF-8", "de_DE", "es_ES"}) {
            // A null result leaves the locale as it was; the first name that works stays in force,
            // which the write below relies on.
            if (std::setlocale(LC_NUMERIC, name) != nullptr) {
                comma_locale = name;
                return;
            }
        }
    };
    find_comma_locale();
    // The checks compile a Spanish locale of their own where the machine
    // has none installed.
    const char* own_locales = std::getenv("NUMERANTE_TEST_LOCPATH");
    if (comma_locale == nullptr && own_locales != nullptr) {
        setenv("LOCPATH", own_locales, 1);
        find_comma_locale();
        unsetenv("LOCPATH");
    }
    // Each attempt has failed by now, so there is no numeric locale to put back before the skip
    // leaves the test.
    if (comma_locale == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    std::string written = written_by([] { write_real(12.345f, 1, 1); });
    // Put back before the check; the text was made under the comma locale and is already held in
    // written.
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(written, "12.3") << comma_locale;
}

// The C library's "%*.*f" under the "C" numeric locale is the model the
// elapsed times were always written by; the writer must agree with it.
TEST_F(ScreenLayer, RealsAgreeWithPrintfInTheCLocale) {
    // Values on and beside rounding ties, both zeros, and sizes from 1e-7 to 3.5e9: 0.25f with one
    // decimal is a tie and gives 0.2, while -0.0f keeps its sign as -0.0.
    const float values[] = {0.0f,   -0.0f,  0.04999f, 0.05f,    0.15f,   0.25f,  0.35f,
                            1.05f,  9.95f,  99.95f,   123.456f, -0.05f,  1e-7f,  65535.5f,
                            3.5e9f, 2.675f, 1.0f / 3, 18.2f,    1234.5f, -7.25f, 5e-5f};
    for (float value : values) {
        for (int decimals : {0, 1, 2, 3}) {
            // Width 1 never pads; width 8 pads the short results and is outgrown by 3500000000.
            for (int width : {1, 8}) {
                char expected[128];
                // Float to double is exact, so both sides round the same value.
                std::snprintf(expected, sizeof expected, "%*.*f", width, decimals,
                              static_cast<double>(value));
                headless_reset();
                EXPECT_EQ(written_by([&] { write_real(value, width, decimals); }), expected)
                    << value << " width " << width << " decimals " << decimals;
            }
        }
    }
}
