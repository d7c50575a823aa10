// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis run on the headless driver: the result panel cell by cell,
// the time from scripted clock readings, and the progress count.
#include "analysis/analysis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "solver/search.h"
#include "text/cp850.h"
#include "ui/screen.h"

namespace {

// The driver is reset before each test, so a test queues its own clock readings and sets its own
// colours after this point.
class AnalysisTest : public testing::Test {
  protected:
    void SetUp() override { headless_reset(); }
};

// A text the panel must show: where, and in which text colour (always on
// black).
struct Shown {
    int column, line;
    std::string text;  // UTF-8
    int colour;
};

// The length is counted in CP850 bytes, one a cell, because UTF-8 would read too far: "¡ Exacto !"
// fills 10 cells but takes 11 bytes in UTF-8. The result goes back to UTF-8 to compare with the
// expected text.
std::string shown_text(const Shown& s) {
    const std::string cp850 = utf8_to_cp850(s.text);
    return cp850_to_utf8(screen_text(s.column, s.line, static_cast<int>(cp850.size())));
}

// Checks every cell inside the result frame (lines 12-21, columns 7-74):
// the texts where they belong, blanks on black everywhere else.
void expect_panel(const std::vector<Shown>& texts) {
    // One more than 25 lines and 80 columns, so that screen positions, which start at 1, index it
    // directly.
    std::vector<std::vector<bool>> covered(26, std::vector<bool>(81, false));
    for (const Shown& s : texts) {
        EXPECT_EQ(shown_text(s), s.text) << "line " << s.line << " column " << s.column;
        const int length = static_cast<int>(utf8_to_cp850(s.text).size());
        for (int k = 0; k < length; ++k) {
            const int column = s.column + k;
            covered[s.line][column] = true;
            // The first character decides for the whole text: one that starts with a blank, such
            // as " segundos", has its characters and background checked but not its text colour.
            if (s.text[0] != ' ') {
                EXPECT_EQ(cell_foreground(column, s.line), s.colour)
                    << "\"" << s.text << "\" at " << column << "," << s.line;
            }
            EXPECT_EQ(cell_background(column, s.line), COLOUR_BLACK);
        }
    }
    // Whatever the caller did not list must be blank. This is how a leftover of the progress line,
    // an extra operation or an unexpected "¡ Exacto !" makes a test fail.
    for (int line = 12; line <= 21; ++line) {
        for (int column = 7; column <= 74; ++column) {
            if (covered[line][column])
                continue;
            EXPECT_EQ(console_cell(column, line).character, ' ') << column << "," << line;
            EXPECT_EQ(cell_background(column, line), COLOUR_BLACK) << column << "," << line;
        }
    }
}

void expect_frame() {
    EXPECT_EQ(screen_text(6, 11, 1), "╔"_cp);
    EXPECT_EQ(screen_text(75, 11, 1), "╗"_cp);
    EXPECT_EQ(screen_text(6, 22, 1), "╚"_cp);
    EXPECT_EQ(screen_text(75, 22, 1), "╝"_cp);
    for (int column = 7; column <= 74; ++column) {
        EXPECT_EQ(screen_text(column, 11, 1), "═"_cp) << column;
        EXPECT_EQ(screen_text(column, 22, 1), "═"_cp) << column;
    }
    for (int line = 12; line <= 21; ++line) {
        EXPECT_EQ(screen_text(6, line, 1), "║"_cp) << line;
        EXPECT_EQ(screen_text(75, line, 1), "║"_cp) << line;
        EXPECT_EQ(cell_foreground(6, line), COLOUR_GREEN);
        EXPECT_EQ(cell_foreground(75, line), COLOUR_GREEN);
        EXPECT_EQ(console_cell(5, line).character, ' ');
        EXPECT_EQ(console_cell(76, line).character, ' ');
    }
}

void expect_left_in_light_grey_on_black_with_the_cursor_hidden() {
    // The low half of the attribute is the text colour, 7 for light grey, and the high half the
    // background, 0 for black.
    EXPECT_EQ(console().attribute, 0x07);
    EXPECT_EQ(console().cursor, CursorShape::Hidden);
}

constexpr int GREEN = COLOUR_GREEN;
constexpr int GREY = COLOUR_LIGHT_GREY;

}  // namespace

TEST_F(AnalysisTest, PanelOfTheFirstWorkedExample) {
    // The analysis reads the clock twice, just before and just after the search, so two readings
    // are queued in that order. 9 / 18.2 rounds to the 0.5 expected below.
    headless_queue_clock_readings({1000, 1009});  // 9 ticks: 0.49 s
    analyse_problem(Problem{{500, 1, 3, 5, 8, 25, 100}});
    expect_frame();
    // Values follow their labels directly: "Tiempo empleado: " has 17 characters from column 11,
    // so the time starts at column 28. A longer label moves every text after it on that line.
    expect_panel({
        {30, 12, "Resultado del análisis", COLOUR_LIGHT_GREEN},
        {11, 14, "Tiempo empleado: ", GREEN},
        {28, 14, "0.5", GREY},
        {31, 14, " segundos", GREY},
        {11, 16, "Extensión: ", GREEN},
        {22, 16, "3", GREY},
        {23, 16, " / ", GREY},
        {26, 16, "3", GREY},
        {11, 18, "Número obtenido: ", GREEN},
        {28, 18, "500", GREY},
        {17, 20, "¡ Exacto !", GREY},
        {49, 14, "Operaciones:", GREEN},
        {53, 16, "100 + 25 = 125", GREY},
        {53, 17, "125 * 8 = 1000", GREY},
        {53, 18, "1000 * 3 = 3000", GREY},
        {53, 19, "5 + 1 = 6", GREY},
        {53, 20, "3000 / 6 = 500", GREY},
    });
    // The progress line is gone.
    EXPECT_EQ(screen_line_utf8(13), cp850_to_utf8(std::string("     ") + "║"_cp) +
                                        std::string(68, ' ') + cp850_to_utf8("║"_cp));
    expect_left_in_light_grey_on_black_with_the_cursor_hidden();
}

// The target is itself one of the six numbers, so no position is reached and the expression is a
// single number. Nothing is listed under "Operaciones:", and expect_panel therefore requires that
// area to be blank.
TEST_F(AnalysisTest, LargestNumberIsTheTarget) {
    analyse_problem(Problem{{100, 100, 75, 50, 25, 10, 5}});
    expect_frame();
    expect_panel({
        {30, 12, "Resultado del análisis", COLOUR_LIGHT_GREEN},
        {11, 14, "Tiempo empleado: ", GREEN},
        {28, 14, "0.0", GREY},
        {31, 14, " segundos", GREY},
        {11, 16, "Extensión: ", GREEN},
        {22, 16, "0 / 0", GREY},
        {11, 18, "Número obtenido: ", GREEN},
        {28, 18, "100", GREY},
        {17, 20, "¡ Exacto !", GREY},
        {49, 14, "Operaciones:", GREEN},
    });
    expect_left_in_light_grey_on_black_with_the_cursor_hidden();
}

TEST_F(AnalysisTest, UnreachableTargetShowsTheClosestValueWithoutExacto) {
    // 2 / 18.2 is 0.11 s, shown as 0.1.
    headless_queue_clock_readings({50, 52});
    analyse_problem(Problem{{999, 1, 2, 3, 4, 5, 6}});
    expect_frame();
    expect_panel({
        {30, 12, "Resultado del análisis", COLOUR_LIGHT_GREEN},
        {11, 14, "Tiempo empleado: ", GREEN},
        {28, 14, "0.1", GREY},
        {31, 14, " segundos", GREY},
        {11, 16, "Extensión: ", GREEN},
        {22, 16, "1842 / 431", GREY},
        {11, 18, "Número obtenido: ", GREEN},
        {28, 18, "960", GREY},
        {49, 14, "Operaciones:", GREEN},
        {53, 16, "6 * 5 = 30", GREY},
        {53, 17, "30 * 4 = 120", GREY},
        {53, 18, "120 * 2 = 240", GREY},
        {53, 19, "3 + 1 = 4", GREY},
        {53, 20, "240 * 4 = 960", GREY},
    });
}

TEST_F(AnalysisTest, TimeHasOneDecimalAndNoFiller) {
    struct Case {
        uint32_t start, end;
        const char* shown;
    };
    const Case cases[] = {
        {0, 0, "0.0 segundos"},        {70000, 70000, "0.0 segundos"},
        {100, 101, "0.1 segundos"},     // 0.055 s
        {1000, 1224, "12.3 segundos"},  // 12.31 s
        {0, 182, "10.0 segundos"},     {0, 20020, "1100.0 segundos"},
    };
    for (const Case& c : cases) {
        // The fixture resets only once a test, so each case clears the earlier panel and queues
        // its own pair of readings.
        headless_reset();
        headless_queue_clock_readings({c.start, c.end});
        analyse_problem(Problem{{500, 1, 3, 5, 8, 25, 100}});
        EXPECT_EQ(screen_text(28, 14, static_cast<int>(std::string(c.shown).size())), c.shown)
            << c.start << ".." << c.end;
        // The text starts at column 28, so 27 plus its length is its last column. "0.0 segundos"
        // ends at column 39, and column 40 must be blank.
        EXPECT_EQ(screen_text(27 + static_cast<int>(std::string(c.shown).size()), 14, 2), "s ");
        // This is the blank that ends the label; with the time starting right after it, no filler
        // comes before the number.
        EXPECT_EQ(screen_text(27, 14, 1), " ");
    }
}

TEST_F(AnalysisTest, ProgressCountAtColumn50OfLine13) {
    // show_progress writes in the current colours, so the test sets them first.
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_LIGHT_GREY);
    const int presents = headless_present_count();
    // The counts only grow, as in a search. show_progress erases nothing, so a shorter number
    // after a longer one would leave old digits behind.
    for (int count : {1, 9, 10, 374})
        show_progress(count);
    EXPECT_EQ(screen_text(49, 13, 5), " 374 ");
    EXPECT_EQ(cell_foreground(50, 13), COLOUR_LIGHT_GREY);
    EXPECT_EQ(cell_background(50, 13), COLOUR_BLACK);
    // Each step offers the screen to the terminal, which sends it when due.
    EXPECT_EQ(headless_present_count() - presents, 4);
}

TEST_F(AnalysisTest, EveryFourNumberPositionReachesTheProgressCount) {
    // 952 with 25, 50, 75, 100, 3, 6 leaves 374 four-number positions.
    const int presents = headless_present_count();
    analyse_problem(Problem{{952, 25, 50, 75, 100, 3, 6}});
    // One present for each progress call and no other: drawing the result panel adds none. The
    // same 374 appears as the first number of the panel's "Extensión".
    EXPECT_EQ(headless_present_count() - presents, 374);
    EXPECT_EQ(screen_text(22, 16, 9), "374 / 320");
    EXPECT_EQ(screen_text(17, 20, 10), "¡ Exacto !"_cp);
}

TEST_F(AnalysisTest, OperationsWiderThan32BitsAreWrittenWhole) {
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_LIGHT_GREY);
    // Called directly with a postfix text, without a search. The product, 4900000000, is above the
    // 32-bit limit of 4294967295 and then serves as the left operand of the second line, so it
    // must be kept whole both as a result and as an operand.
    show_operations("70000,70000,*,7,+");
    // Reading 28 cells takes in the blanks after the 26 characters of this line and the 27 of the
    // next, so stray digits at the end would show.
    EXPECT_EQ(screen_text(53, 16, 28), "70000 * 70000 = 4900000000  ");
    EXPECT_EQ(screen_text(53, 17, 28), "4900000000 + 7 = 4900000007 ");
}
