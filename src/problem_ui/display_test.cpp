// SPDX-License-Identifier: GPL-3.0-or-later
#include "problem_ui/display.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "ui/screen.h"

namespace {

class DisplayTest : public testing::Test {
  protected:
    // The tests compare single cells of one shared screen, so each must start without what an
    // earlier one drew.
    void SetUp() override { headless_reset(); }
};

const Problem FIRST_EXAMPLE{{500, 1, 3, 5, 8, 25, 100}};

}  // namespace

TEST_F(DisplayTest, ValuesStandRightAlignedAtTheirColumns) {
    struct Case {
        int field;
        int32_t value;
        int column, line;
        const char* text;  // from the column on
    };
    // The text includes the blank column before the value. Padding goes on the left up to the
    // field's width, and a longer value grows to the right: 100 in field 1 fills columns 22-24,
    // and 1234 in field 3 fills 36-39.
    const Case cases[] = {
        {1, 5, 21, 6, "  5 "},        {1, 100, 21, 6, " 100 "}, {0, 500, 37, 9, "  500  "},
        {0, 99999, 37, 9, " 99999 "}, {1, -5, 21, 6, " -5 "},   {1, 0, 21, 6, "  0 "},
        {2, 7, 28, 6, "  7 "},        {6, 75, 56, 6, " 75 "},   {3, 1234, 35, 6, " 1234"},
    };
    for (const Case& c : cases) {
        Problem problem = FIRST_EXAMPLE;
        problem.values[c.field] = c.value;
        show_problem(problem);
        EXPECT_EQ(screen_text(c.column, c.line, static_cast<int>(std::strlen(c.text))), c.text)
            << "field " << c.field << " value " << c.value;
    }
}

TEST_F(DisplayTest, WholeProblemInLightGreyOnBlackInsideGreenFrames) {
    show_problem(FIRST_EXAMPLE);
    const char* cells[] = {"   1  ", "   3  ", "   5  ", "   8  ", "  25  ", "  100 "};
    for (int i = 1; i <= 6; ++i) {
        // Cell i spans console columns 7 * i + 13 to 7 * i + 18, so field 6 is read from column 55
        // to 60.
        EXPECT_EQ(screen_text(7 * i + 13, 6, 6), cells[i - 1]) << i;
        EXPECT_EQ(cell_foreground(7 * i + 15, 6), COLOUR_LIGHT_GREY);
        EXPECT_EQ(cell_foreground(7 * i + 12, 6), COLOUR_GREEN);  // the line left of the cell
    }
    EXPECT_EQ(screen_text(37, 9, 7), "  500  ");
    for (int column : {19, 61}) {
        for (int line : {5, 6, 7}) {
            EXPECT_NE(console_cell(column, line).character, ' ') << column << "," << line;
            EXPECT_EQ(cell_foreground(column, line), COLOUR_GREEN);
        }
    }
    for (int column : {36, 44}) {
        for (int line : {8, 9, 10})
            EXPECT_NE(console_cell(column, line).character, ' ');
    }
    // Nothing is drawn outside the boxes, and the box frames stay inside
    // their columns.
    EXPECT_EQ(console_cell(18, 6).character, ' ');
    EXPECT_EQ(console_cell(62, 6).character, ' ');
    EXPECT_EQ(console_cell(35, 9).character, ' ');
    EXPECT_EQ(console_cell(45, 9).character, ' ');
}

TEST_F(DisplayTest, ShowProblemClearsItsRectangleOnly) {
    set_background(COLOUR_RED);
    for (int line = 4; line <= 13; ++line) {
        move_to(1, line);
        clear_line_end();
    }
    show_problem(FIRST_EXAMPLE);
    for (int line = 5; line <= 12; ++line) {
        EXPECT_EQ(cell_background(19, line), COLOUR_BLACK) << line;
        // Column 66 is cleared although the boxes end at column 61; the rectangle is wider than
        // what is drawn in it.
        EXPECT_EQ(cell_background(66, line), COLOUR_BLACK) << line;
        EXPECT_EQ(cell_background(18, line), COLOUR_RED) << line;
        EXPECT_EQ(cell_background(67, line), COLOUR_RED) << line;
    }
    EXPECT_EQ(cell_background(40, 4), COLOUR_RED);
    EXPECT_EQ(cell_background(40, 13), COLOUR_RED);
}

TEST_F(DisplayTest, RedCellCoversItsWidthAndLeavesTheFrame) {
    struct Case {
        int field, line, first, last;
    };
    const Case cases[] = {{1, 6, 20, 25}, {4, 6, 41, 46}, {6, 6, 55, 60}, {0, 9, 37, 43}};
    for (const Case& c : cases) {
        // Drawing the whole problem again gives each case a fresh starting picture for the
        // comparison.
        show_problem(FIRST_EXAMPLE);
        // Holds copies of all 80 by 25 cells, line by line, because the screen itself changes when
        // show_field runs.
        std::vector<Cell> before;
        for (int line = 1; line <= 25; ++line) {
            for (int column = 1; column <= 80; ++column)
                before.push_back(console_cell(column, line));
        }
        show_field(c.field, FIRST_EXAMPLE.values[c.field], COLOUR_RED);
        for (int line = 1; line <= 25; ++line) {
            for (int column = 1; column <= 80; ++column) {
                const Cell& now = console_cell(column, line);
                const Cell& was = before[(line - 1) * 80 + column - 1];
                if (line == c.line && column >= c.first && column <= c.last) {
                    EXPECT_EQ(cell_background(column, line), COLOUR_RED) << column;
                    EXPECT_EQ(now.character, was.character) << column;
                } else {
                    EXPECT_TRUE(now.character == was.character && now.attribute == was.attribute)
                        << "field " << c.field << " touched " << column << "," << line;
                }
            }
        }
        // The column is chosen to fall on a digit: column 23 holds the 1 of field 1, and column 40
        // the middle digit of 500.
        EXPECT_EQ(cell_foreground(c.field == 0 ? 40 : c.first + 3, c.line), COLOUR_LIGHT_GREY);
        // Drawing the same value on black must remove the red from the full width of the cell, not
        // just from under the digits.
        show_field(c.field, FIRST_EXAMPLE.values[c.field], COLOUR_BLACK);
        for (int column = c.first; column <= c.last; ++column) {
            EXPECT_EQ(cell_background(column, c.line), COLOUR_BLACK);
        }
    }
}

TEST_F(DisplayTest, BoxesAloneHideEveryValueOfTheProblemBefore) {
    show_problem(FIRST_EXAMPLE);
    show_problem_boxes();
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(screen_text(7 * i + 13, 6, 6), "      ") << i;
    EXPECT_EQ(screen_text(37, 9, 7), "       ");
    // The frames as with the values in them.
    const std::string boxes_line = screen_line(5);
    const std::string boxes_target = screen_line(8);
    show_problem(FIRST_EXAMPLE);
    EXPECT_EQ(screen_line(5), boxes_line);
    EXPECT_EQ(screen_line(8), boxes_target);
    EXPECT_EQ(console_cell(19, 6).character, console_cell(61, 6).character);
    EXPECT_EQ(cell_foreground(19, 6), COLOUR_GREEN);
}

TEST_F(DisplayTest, TheProblemOnTheScreenIsReadBackFromItsCells) {
    for (const Problem& problem :
         {FIRST_EXAMPLE, Problem{{99999, 100, 99, 1, 2, 3, 4}}, Problem{{-7, 0, -5, 3, 4, 5, 6}}}) {
        show_problem(problem);
        const std::optional<Problem> read = problem_on_screen();
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->values, problem.values);
    }
    // A field the form is editing, in red: the same value.
    show_problem(FIRST_EXAMPLE);
    show_field(2, 7, COLOUR_RED);
    Problem edited = FIRST_EXAMPLE;
    edited.values[2] = 7;
    EXPECT_EQ(problem_on_screen().value_or(Problem{}).values, edited.values);
}

TEST_F(DisplayTest, NoProblemWhereTheDisplayIsNotOnTheScreen) {
    EXPECT_FALSE(problem_on_screen().has_value()) << "a blank screen";
    show_problem(FIRST_EXAMPLE);
    clear_area(COLOUR_BLACK, 4, 18, 11, 65);
    EXPECT_FALSE(problem_on_screen().has_value()) << "the display cleared";
    show_problem(FIRST_EXAMPLE);
    show_field(4, 0, COLOUR_BLACK);
    move_to(7 * 4 + 15, 6);
    write_text("ab");
    EXPECT_FALSE(problem_on_screen().has_value()) << "a field without a number";
}
