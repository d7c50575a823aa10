// SPDX-License-Identifier: GPL-3.0-or-later
#include "problem_ui/display.h"

#include <charconv>
#include <string>

#include "platform/console.h"

#include "ui/frame.h"
#include "ui/screen.h"

namespace {

constexpr int TARGET_WIDTH = 4;
constexpr int NUMBER_WIDTH = 2;

// The cells of the fields, inside the boxes: row 5 (cell coordinates) for
// the numbers, six columns each with a line between, row 8 for the target.
constexpr int NUMBER_ROW = 5;
constexpr int TARGET_ROW = 8;
constexpr int TARGET_LEFT = 36;
constexpr int TARGET_RIGHT = 42;
constexpr int number_left(int field) {
    return 7 * field + 12;
}
constexpr int number_right(int field) {
    return 7 * field + 17;
}

}  // namespace

void show_field(int field, int32_t value, int background, int foreground) {
    if (field == PROBLEM_TARGET) {
        clear_area(background, TARGET_ROW, TARGET_LEFT, TARGET_ROW, TARGET_RIGHT);
    } else {
        clear_area(background, NUMBER_ROW, number_left(field), NUMBER_ROW, number_right(field));
    }
    set_background(background);
    set_foreground(foreground);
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

int field_at(int column, int line) {
    // Cells count from 0, console positions from 1.
    const int row = line - 1;
    const int cell = column - 1;
    if (row == TARGET_ROW && cell >= TARGET_LEFT && cell <= TARGET_RIGHT)
        return PROBLEM_TARGET;
    for (int field = 1; field < PROBLEM_VALUE_COUNT && row == NUMBER_ROW; ++field) {
        if (cell >= number_left(field) && cell <= number_right(field))
            return field;
    }
    return -1;
}

void show_problem_boxes() {
    clear_area(COLOUR_BLACK, 4, 18, 11, 65);
    draw_grid(LINE_SINGLE, LINE_SINGLE, 1, 1, 6, 6, 4, 18, COLOUR_BLACK, COLOUR_GREEN);
    draw_grid(LINE_SINGLE, LINE_SINGLE, 1, 1, 1, 7, 7, 35, COLOUR_BLACK, COLOUR_GREEN);
}

namespace {

// The value written in the field's cell, if a whole number stands there
// between blanks.
std::optional<int32_t> value_on_screen(int field) {
    std::string text;
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
        const int line = field == PROBLEM_TARGET ? TARGET_ROW + 1 : NUMBER_ROW + 1;
        if (field_at(column, line) == field)
            text += static_cast<char>(console_cell(column, line).character);
    }
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    if (first == std::string::npos)
        return std::nullopt;
    int32_t value = 0;
    const char* end = text.data() + last + 1;
    const auto result = std::from_chars(text.data() + first, end, value);
    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<Problem> problem_on_screen() {
    // The top left corners of the two boxes (cell coordinates 4, 18 and
    // 7, 35), as draw_grid leaves them.
    constexpr unsigned char CORNER = 0xDA;
    if (console_cell(19, 5).character != CORNER || console_cell(36, 8).character != CORNER)
        return std::nullopt;
    Problem problem;
    for (int i = 0; i < PROBLEM_VALUE_COUNT; ++i) {
        const std::optional<int32_t> value = value_on_screen(i);
        if (!value)
            return std::nullopt;
        problem.values[i] = *value;
    }
    return problem;
}

void show_problem(const Problem& problem) {
    show_problem_boxes();
    for (int i = 0; i < PROBLEM_VALUE_COUNT; ++i)
        show_field(i, problem.values[i], COLOUR_BLACK);
}
