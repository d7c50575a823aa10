// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display_mapping.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(DisplayMappingTest, CodePage850BytesShowTheirCharacters) {
    struct Case {
        unsigned char byte;
        char32_t shown;
    };
    // The first element spells out Case because the list's type is deduced from it; the bare
    // braces after it convert to that type.
    for (Case c :
         {Case{'A', U'A'}, {' ', U' '},  {0xC9, U'╔'}, {0xCD, U'═'}, {0xBB, U'╗'}, {0xBA, U'║'},
          {0xC8, U'╚'},    {0xBC, U'╝'}, {0xDA, U'┌'}, {0xC4, U'─'}, {0xBF, U'┐'}, {0xB3, U'│'},
          {0xC0, U'└'},    {0xD9, U'┘'}, {0xA0, U'á'}, {0xA4, U'ñ'}, {0xA5, U'Ñ'}, {0xAD, U'¡'},
          {0xA8, U'¿'},    {0xAE, U'«'}, {0xAF, U'»'}, {0xDB, U'█'}}) {
        // The cast makes a failure print the byte's number instead of a raw character.
        EXPECT_EQ(glyph_for_byte(c.byte), c.shown) << static_cast<int>(c.byte);
    }
}

TEST(DisplayMappingTest, ControlBytesShowThePcPictures) {
    EXPECT_EQ(glyph_for_byte(0), U' ');
    EXPECT_EQ(glyph_for_byte(1), U'☺');
    EXPECT_EQ(glyph_for_byte(16), U'►');
    EXPECT_EQ(glyph_for_byte(24), U'↑');
    // 31 is the last entry of the control table; 127, checked next, is handled apart from it.
    EXPECT_EQ(glyph_for_byte(31), U'▼');
    EXPECT_EQ(glyph_for_byte(127), U'⌂');
}

TEST(DisplayMappingTest, PcColoursMapOntoCursesColours) {
    // PC black, blue, green, cyan, red, magenta, brown, light grey and
    // their bright forms; curses numbers red 1, yellow 3, blue 4, cyan 6.
    int expected[] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int colour = 0; colour < 16; ++colour) {
        EXPECT_EQ(curses_colour(colour), expected[colour]) << colour;
    }
}

TEST(DisplayMappingTest, TheScreenIsCentredInALargerWindow) {
    struct Case {
        int columns, lines;
        ScreenPlacement placement;
    };
    for (Case c : {Case{80, 25, {true, 0, 0, 1}},
                   {100, 30, {true, 2, 10, 1}},
                   {81, 26, {true, 0, 0, 1}},
                   {120, 50, {true, 12, 20, 1}},
                   {79, 25, {false, 0, 0, 1}},
                   {80, 24, {true, 0, 0, 2}},
                   {130, 24, {true, 0, 25, 2}},
                   {79, 24, {false, 0, 0, 1}},
                   {80, 23, {false, 0, 0, 1}},
                   {200, 10, {false, 0, 60, 1}}}) {
        ScreenPlacement p = place_screen(c.columns, c.lines);
        EXPECT_EQ(p.fits, c.placement.fits) << c.columns << "x" << c.lines;
        EXPECT_EQ(p.top, c.placement.top) << c.columns << "x" << c.lines;
        EXPECT_EQ(p.left, c.placement.left) << c.columns << "x" << c.lines;
        EXPECT_EQ(p.first_line, c.placement.first_line) << c.columns << "x" << c.lines;
    }
}

TEST(DisplayMappingTest, TheNoticeNamesTheSizesAndHowToLeave) {
    EXPECT_EQ(too_small_notice(70, 20, false),
              "Agranda la ventana: Numerante necesita al menos 80x24 (ahora 70x20). ESC: salir.");
    EXPECT_EQ(too_small_notice(80, 23, true),
              "Agranda la ventana: Numerante necesita al menos 80x24 (ahora 80x23). "
              "¿Quieres terminar el programa? (S/N)");
}

TEST(DisplayMappingTest, EscAtTheNoticeAsksAndOnlyAYesEnds) {
    using enum TooSmallNotice;
    struct Case {
        const char* keys;
        TooSmallNotice after;
    };
    for (Case c : {Case{"", Shown},
                   {"q\x03\x04\x1a\x1cSs\r", Shown},  // no key but ESC leaves the notice
                   {"\x1b", Asking},
                   {"\x1bq\r ", Asking},  // the question waits for an answer
                   {"\x1bS", End},
                   {"\x1bs", End},
                   {"\x1bn", Shown},
                   {"\x1bN", Shown},
                   {"\x1b\x1b", Shown},
                   {"\x1bnS", Shown},
                   {"\x1bN\x1bs", End}}) {
        TooSmallNotice notice = Shown;
        for (const char* k = c.keys; *k != '\0'; ++k)
            notice = too_small_key(notice, static_cast<unsigned char>(*k));
        EXPECT_EQ(notice, c.after) << "keys: " << testing::PrintToString(std::string(c.keys));
    }
}

}  // namespace

// Without colours only the bright ones stand out; dark grey, the used
// numbers, is set apart without standing out.
TEST(DisplayMappingTest, WithoutColoursDarkGreyIsNeverBold) {
    using F = MonochromeForm;
    struct Case {
        int colour;
        bool dim, underline;
        MonochromeForm form;
    };
    const Case cases[] = {
        {7, true, true, F::plain},   {2, false, false, F::plain},    {0, true, true, F::plain},
        {10, false, false, F::bold}, {15, true, true, F::bold},      {8, true, true, F::dim},
        {8, true, false, F::dim},    {8, false, true, F::underline}, {8, false, false, F::plain},
    };
    for (const Case& c : cases)
        EXPECT_EQ(monochrome_form(c.colour, c.dim, c.underline), c.form)
            << c.colour << " " << c.dim << c.underline;
}
