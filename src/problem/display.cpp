/*
 * Draws a problem as framed number and target boxes on the console. show_problem clears the area
 * and draws the grids before it passes each value to show_field, which repaints one cell and can
 * also be called alone to change its background.
 */
#include "problem/display.h"

#include "ui/frame.h"
#include "ui/screen.h"

namespace {

constexpr int TARGET_WIDTH = 4;
constexpr int NUMBER_WIDTH = 2;

}  // namespace

void show_field(int field, int32_t value, int background) {
    if (field == PROBLEM_TARGET) {
        clear_area(background, 8, 36, 8, 42);
    } else {
        // clear_area counts rows and columns from 0, move_to from 1 with the column first: field 1
        // clears columns 19-24 here, which are console columns 20-25.
        clear_area(background, 5, 7 * field + 12, 5, 7 * field + 17);
    }
    set_background(background);
    set_foreground(COLOUR_LIGHT_GREY);
    int width = NUMBER_WIDTH;
    if (field == PROBLEM_TARGET) {
        move_to(38, 9);
        width = TARGET_WIDTH;
    } else {
        move_to(7 * field + 15, 6);
    }
    // A 0 or a negative value can come only from the database; it keeps its
    // sign.
    if (value > 0) {
        write_unsigned(static_cast<uint32_t>(value), width);
    } else {
        write_signed(value, width);
    }
}

void show_problem(const Problem& problem) {
    clear_area(COLOUR_BLACK, 4, 18, 11, 65);
    draw_grid(LINE_SINGLE, LINE_SINGLE, 1, 1, 6, 6, 4, 18, COLOUR_BLACK, COLOUR_GREEN);
    draw_grid(LINE_SINGLE, LINE_SINGLE, 1, 1, 1, 7, 7, 35, COLOUR_BLACK, COLOUR_GREEN);
    for (int i = 0; i < PROBLEM_VALUE_COUNT; ++i)
        show_field(i, problem.values[i], COLOUR_BLACK);
}
