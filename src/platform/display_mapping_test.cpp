// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display_mapping.h"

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
    // 100x30 leaves 20 columns and 5 lines over, hence left 10 and top 2. 79x25 and 80x24 each
    // miss by one. 200x10 does not fit, yet is still centred across: (200 - 80) / 2 = 60.
    for (Case c : {Case{80, 25, {true, 0, 0}},
                   {100, 30, {true, 2, 10}},
                   {81, 26, {true, 0, 0}},
                   {120, 50, {true, 12, 20}},
                   {79, 25, {false, 0, 0}},
                   {80, 24, {false, 0, 0}},
                   {200, 10, {false, 0, 60}}}) {
        ScreenPlacement p = place_screen(c.columns, c.lines);
        // Compared field by field, since ScreenPlacement defines no equality; each message names
        // the window size that failed.
        EXPECT_EQ(p.fits, c.placement.fits) << c.columns << "x" << c.lines;
        EXPECT_EQ(p.top, c.placement.top) << c.columns << "x" << c.lines;
        EXPECT_EQ(p.left, c.placement.left) << c.columns << "x" << c.lines;
    }
}

TEST(DisplayMappingTest, TheNoticeNamesTheNeededAndTheCurrentSize) {
    // The two numbers differ, so columns and lines swapped in the notice would show as 20x70.
    EXPECT_EQ(too_small_notice(70, 20),
              "Agranda la ventana: Numerante necesita al menos 80x25 (ahora 70x20).");
}

}  // namespace
