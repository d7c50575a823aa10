// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen_test_support.h"
#include "text/cp850.h"
#include "ui/screen.h"

namespace {

using Frame = ScreenTest;

// Box characters spelled as glyphs of the variants the program draws, so the
// expectations do not share the byte table.
std::string repeated(const char* glyph, int times) {
    // A glyph is several bytes in UTF-8, so the count constructor of std::string, which repeats
    // one char, would not do. A longer piece such as "──────┬" can be repeated too.
    std::string text;
    for (int i = 0; i < times; ++i)
        text += glyph;
    return text;
}

// The grid's lines as UTF-8, read from the screen.
std::vector<std::string> lines_at(int first_line, int count, int column, int width) {
    // Line and column are one-based, and width counts screen cells. The conversion comes after the
    // cut because a box character is one byte on the screen but three in UTF-8.
    std::vector<std::string> lines;
    for (int line = first_line; line < first_line + count; ++line)
        lines.push_back(cp850_to_utf8(screen_text(column, line, width)));
    return lines;
}

}  // namespace

TEST_F(Frame, MainMenuFrameCoversLinesTwoToFourExactly) {
    move_to(1, 5);
    write_text("under");
    draw_grid(LINE_SINGLE, LINE_SINGLE, 1, 1, 1, 78, 1, 0, COLOUR_BLACK, COLOUR_GREEN);
    EXPECT_EQ(screen_line_utf8(1), "");
    EXPECT_EQ(cp850_to_utf8(screen_line(2)), "┌" + repeated("─", 78) + "┐");
    EXPECT_EQ(cp850_to_utf8(screen_line(3)), "│" + std::string(78, ' ') + "│");
    EXPECT_EQ(cp850_to_utf8(screen_line(4)), "└" + repeated("─", 78) + "┘");
    EXPECT_EQ(screen_line_utf8(5), "under");
    for (int line = 2; line <= 4; ++line)
        EXPECT_TRUE(cells_coloured(1, line, 80, COLOUR_GREEN, COLOUR_BLACK)) << "line " << line;
}

TEST_F(Frame, GridOfTwoByTwoCells) {
    draw_grid(LINE_SINGLE, LINE_SINGLE, 2, 1, 2, 3, 5, 10, COLOUR_BLACK, COLOUR_GREEN);
    const std::vector<std::string> expected = {
        "┌───┬───┐", "│   │   │", "├───┼───┤", "│   │   │", "└───┴───┘",
    };
    EXPECT_EQ(lines_at(6, 5, 11, 9), expected);
    EXPECT_EQ(cp850_to_utf8(screen_text(10, 6, 1)), " ");
    EXPECT_EQ(cp850_to_utf8(screen_text(20, 6, 1)), " ");
    EXPECT_EQ(screen_line_utf8(5), "");
    EXPECT_EQ(screen_line_utf8(11), "");
}

TEST_F(Frame, DoubleGridWithTallCells) {
    // Each row of cells repeats its cell line twice: 2 * (2 + 1) + 1 = 7 lines, and 3 * (1 + 1) +
    // 1 = 7 columns.
    draw_grid(LINE_DOUBLE, LINE_DOUBLE, 2, 2, 3, 1, 0, 0, COLOUR_BLACK, COLOUR_GREEN);
    const std::vector<std::string> expected = {
        "╔═╦═╦═╗", "║ ║ ║ ║", "║ ║ ║ ║", "╠═╬═╬═╣", "║ ║ ║ ║", "║ ║ ║ ║", "╚═╩═╩═╝",
    };
    EXPECT_EQ(lines_at(1, 7, 1, 7), expected);
    EXPECT_EQ(screen_line_utf8(8), "");
}

TEST_F(Frame, CellHeightZeroPutsTheBottomUnderTheTop) {
    draw_grid(LINE_SINGLE, LINE_SINGLE, 1, 0, 2, 2, 3, 0, COLOUR_BLACK, COLOUR_GREEN);
    EXPECT_EQ(lines_at(4, 2, 1, 7), (std::vector<std::string>{"┌──┬──┐", "└──┴──┘"}));
    EXPECT_EQ(screen_line_utf8(6), "");
    // With two rows the divider is still drawn although there are no cell lines: 2 * (0 + 1) + 1 =
    // 3 lines.
    draw_grid(LINE_SINGLE, LINE_SINGLE, 2, 0, 1, 2, 10, 0, COLOUR_BLACK, COLOUR_GREEN);
    EXPECT_EQ(lines_at(11, 3, 1, 4), (std::vector<std::string>{"┌──┐", "├──┤", "└──┘"}));
}

TEST_F(Frame, InteriorsTakeTheBackgroundAndTheColoursStay) {
    set_background(COLOUR_RED);
    // The x's reach beyond the grid on the right, so the test sees both what is overwritten and
    // what must survive.
    for (int line = 1; line <= 5; ++line) {
        move_to(1, line);
        write_text("xxxxxxxxxx");
    }
    draw_grid(LINE_SINGLE, LINE_SINGLE, 1, 3, 1, 4, 0, 0, 1, 14);
    EXPECT_EQ(screen_text(2, 2, 4), "    ");
    EXPECT_TRUE(cells_coloured(1, 2, 6, 14, 1));
    // The grid is 4 + 2 = 6 wide, so columns 7 to 10 keep their x's.
    EXPECT_EQ(screen_text(7, 2, 4), "xxxx");
    EXPECT_EQ(current_foreground(), 14);
    EXPECT_EQ(current_background(), 1);
}

TEST_F(Frame, SixNumberGridTopLine) {
    const std::string top = cp850_to_utf8(grid_line(LINE_SINGLE, LINE_SINGLE, GRID_TOP, 6, 6));
    // Five runs carry a separator and the sixth ends in the corner: 1 + 5 * 7 + 6 + 1 = 43
    // characters. The size is checked on the unconverted line, where each character is one byte.
    EXPECT_EQ(top, "┌" + repeated(("──────┬"), 5) + "──────┐");
    EXPECT_EQ(grid_line(LINE_SINGLE, LINE_SINGLE, GRID_TOP, 6, 6).size(), 43u);
}

// The four variants byte for byte, by role, as the box table gives them.
TEST_F(Frame, GridLinesOfEveryVariant) {
    struct Case {
        int outer, inner, kind;
        std::string expected;  // for 2 columns of width 1
    };
    // Compared as raw bytes, not glyphs, because some bytes of the mixed variants stand for other
    // characters in code page 850. Each line is 2 * (1 + 1) + 1 = 5 bytes long.
    const Case cases[] = {
        {0, 0, GRID_TOP, "\xDA\xC4\xC2\xC4\xBF"},     {0, 0, GRID_CELL, "\xB3 \xB3 \xB3"},
        {0, 0, GRID_DIVIDER, "\xC3\xC4\xC5\xC4\xB4"}, {0, 0, GRID_BOTTOM, "\xC0\xC4\xC1\xC4\xD9"},
        {0, 1, GRID_TOP, "\xDA\xC4\xD2\xC4\xBF"},     {0, 1, GRID_CELL, "\xB3 \xBA \xB3"},
        {0, 1, GRID_DIVIDER, "\xC6\xCD\xCE\xCD\xB5"}, {0, 1, GRID_BOTTOM, "\xC0\xC4\xD0\xC4\xD9"},
        {1, 0, GRID_TOP, "\xC9\xCD\xD1\xCD\xBB"},     {1, 0, GRID_CELL, "\xBA \xB3 \xBA"},
        {1, 0, GRID_DIVIDER, "\xC7\xC4\xC5\xC4\xB6"}, {1, 0, GRID_BOTTOM, "\xC8\xCD\xCF\xCD\xBC"},
        {1, 1, GRID_TOP, "\xC9\xCD\xCB\xCD\xBB"},     {1, 1, GRID_CELL, "\xBA \xBA \xBA"},
        {1, 1, GRID_DIVIDER, "\xCC\xCD\xCE\xCD\xB9"}, {1, 1, GRID_BOTTOM, "\xC8\xCD\xCA\xCD\xBC"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid_line(c.outer, c.inner, c.kind, 2, 1), c.expected)
            << "variant " << c.outer * 2 + c.inner << " kind " << c.kind;
    }
}

TEST_F(Frame, OneColumnLineHasNoSeparator) {
    EXPECT_EQ(cp850_to_utf8(grid_line(LINE_DOUBLE, LINE_DOUBLE, GRID_DIVIDER, 1, 3)), "╠═══╣");
    // Width 0 leaves no filler, so the two frame characters touch.
    EXPECT_EQ(cp850_to_utf8(grid_line(LINE_SINGLE, LINE_SINGLE, GRID_CELL, 1, 0)), "││");
}

TEST_F(Frame, RulesHorizontalVerticalAndSingleCell) {
    draw_rule(LINE_SINGLE, 22, 70, 23, 70, COLOUR_BLACK, COLOUR_GREEN);
    EXPECT_EQ(cp850_to_utf8(screen_text(71, 23, 1)), "│");
    EXPECT_EQ(cp850_to_utf8(screen_text(71, 24, 1)), "│");
    EXPECT_EQ(screen_text(70, 23, 1) + screen_text(72, 23, 1), "  ");
    EXPECT_EQ(screen_line_utf8(22), "");
    EXPECT_TRUE(cells_coloured(71, 23, 1, COLOUR_GREEN, COLOUR_BLACK));

    // Both ends are included: columns 3 to 8 make six characters, at screen columns 4 to 9.
    draw_rule(LINE_DOUBLE, 5, 3, 5, 8, COLOUR_RED, 7);
    EXPECT_EQ(cp850_to_utf8(screen_text(4, 6, 6)), "══════");
    EXPECT_EQ(screen_text(3, 6, 1) + screen_text(10, 6, 1), "  ");
    EXPECT_TRUE(cells_coloured(4, 6, 6, 7, COLOUR_RED));
    EXPECT_EQ(current_background(), COLOUR_RED);
    EXPECT_EQ(current_foreground(), 7);

    // Both loops run for one cell; finding the vertical character proves that loop came last.
    draw_rule(LINE_DOUBLE, 10, 10, 10, 10, COLOUR_BLACK, COLOUR_GREEN);
    EXPECT_EQ(cp850_to_utf8(screen_text(11, 11, 1)), "║");
    draw_rule(LINE_SINGLE, 10, 10, 10, 10, COLOUR_BLACK, COLOUR_GREEN);
    EXPECT_EQ(cp850_to_utf8(screen_text(11, 11, 1)), "│");
}

TEST_F(Frame, SlantedRuleDrawsNothing) {
    // The rows differ and the columns differ, so neither loop is entered.
    draw_rule(LINE_SINGLE, 2, 2, 4, 6, COLOUR_BLACK, COLOUR_GREEN);
    for (int line = 1; line <= SCREEN_LINES; ++line)
        EXPECT_EQ(screen_line_utf8(line), "") << "line " << line;
}

TEST_F(Frame, TitleLineIsCentredRedOnBlack) {
    const std::string tail = "   [ v 2.1 ]          Autor, 22-12-2026";  // 39 characters
    struct Case {
        std::size_t length;  // of the whole title text
        int column;
    };
    // An even remainder, an odd one, a full line and a short title: 68 characters leave 12 blanks,
    // so the text starts at column 7, while 69 leave 11 and start it at column 6.
    const Case cases[] = {{68, 7}, {69, 6}, {80, 1}, {40, 21}};
    for (const Case& c : cases) {
        headless_reset();
        set_background(1);
        move_to(1, 1);
        // A full line on another background makes any cell that is not cleared show up in the text
        // or the colours.
        write_text(std::string(80, '#').c_str());
        // Pads the title to the wanted total, 68 - 39 = 29 letters in the first case. A length
        // under 39 would wrap around, as both values are unsigned.
        const std::string title(c.length - tail.size(), 'T');
        show_title_line(title.c_str(), "2.1", "Autor", "22-12-2026");
        const std::string text = title + tail;
        const auto before = static_cast<std::size_t>(c.column - 1);
        EXPECT_EQ(screen_line(1),
                  std::string(before, ' ') + text + std::string(80 - before - text.size(), ' '))
            << c.length << " characters";
        EXPECT_TRUE(cells_coloured(1, 1, 80, COLOUR_RED, COLOUR_BLACK));
    }
}

TEST_F(Frame, TitleLineWritesCodePage850) {
    // An invented sample whose accented letters are one byte each.
    show_title_line("Cálculo"_cp, "0.9", "Taller Ñandú"_cp, "año 3000"_cp);
    const std::string text = "Cálculo   [ v 0.9 ]          Taller Ñandú, año 3000";
    // Centring must count code page bytes. This text has 51 of them, giving 14 blanks, but 55
    // bytes in UTF-8, which would give 12.
    const std::size_t bytes = utf8_to_cp850(text).size();
    EXPECT_EQ(screen_line_utf8(1), std::string((80 - bytes) / 2, ' ') + text);
}

TEST_F(Frame, ClearHelpLinesLeavesTheBackgroundAndPosition) {
    for (int line = 22; line <= 25; ++line) {
        move_to(1, line);
        write_text(std::string(line == 25 ? 79 : 80, 'h').c_str());
    }
    // Set beforehand so the check below can tell that only the background is changed.
    set_foreground(14);
    clear_help_lines(COLOUR_RED);
    EXPECT_TRUE(line_blank_on(23, COLOUR_RED));
    EXPECT_TRUE(line_blank_on(24, COLOUR_RED));
    EXPECT_EQ(screen_line(22), std::string(80, 'h'));
    EXPECT_EQ(screen_line(25), std::string(79, 'h') + " ");
    EXPECT_EQ(current_background(), COLOUR_RED);
    EXPECT_EQ(current_foreground(), 14);
    EXPECT_EQ(output_position(), "1,24");
}

// Lines 5-22 and nothing else: the menu bar's frame above and the help
// lines below stay.
TEST_F(Frame, ClearWorkAreaBlanksLinesFiveToTwentyTwo) {
    // Line 25 is left out: writing its last cell would scroll.
    for (int line = 1; line <= 24; ++line) {
        move_to(1, line);
        set_background(COLOUR_RED);
        write_text(std::string(80, 'x').c_str());
    }
    clear_work_area();
    const std::string full(80, 'x');
    for (int line = 1; line <= 24; ++line) {
        const bool work = line >= 5 && line <= 22;
        EXPECT_EQ(screen_text(1, line, 80), work ? std::string(80, ' ') : full) << line;
        EXPECT_EQ(cell_background(1, line), work ? COLOUR_BLACK : COLOUR_RED) << line;
        EXPECT_EQ(cell_background(80, line), work ? COLOUR_BLACK : COLOUR_RED) << line;
    }
}
