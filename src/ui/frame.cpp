// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frame.h"

#include <array>

#include "ui/screen.h"
#include "ui/text.h"

namespace {

// Box characters of one variant, as code page 437/850 bytes.
struct BoxCharacters {
    // The rows of BOX fill these fields by position, so their order here is part of the table: the
    // three lines of corners and junctions from top to bottom, then the outer pair, the inner pair
    // and the blank. Moving a field would compile and draw wrong characters.
    unsigned char top_left, top_junction, top_right;
    unsigned char left_junction, crossing, right_junction;
    unsigned char bottom_left, bottom_junction, bottom_right;
    unsigned char frame_horizontal, frame_vertical;
    unsigned char inner_horizontal, inner_vertical;
    unsigned char filler;
};

// Indexed by outer * 2 + inner. The mixed variants' bytes are box characters
// of code page 437 only; under 850 some of them show other characters.
constexpr std::array<BoxCharacters, 4> BOX = {{
    {0xDA, 0xC2, 0xBF, 0xC3, 0xC5, 0xB4, 0xC0, 0xC1, 0xD9, 0xC4, 0xB3, 0xC4, 0xB3, 0x20},
    {0xDA, 0xD2, 0xBF, 0xC6, 0xCE, 0xB5, 0xC0, 0xD0, 0xD9, 0xC4, 0xB3, 0xCD, 0xBA, 0x20},
    {0xC9, 0xD1, 0xBB, 0xC7, 0xC5, 0xB6, 0xC8, 0xCF, 0xBC, 0xCD, 0xBA, 0xC4, 0xB3, 0x20},
    {0xC9, 0xCB, 0xBB, 0xCC, 0xCE, 0xB9, 0xC8, 0xCA, 0xBC, 0xCD, 0xBA, 0xCD, 0xBA, 0x20},
}};

// Rule characters by LineStyle.
constexpr std::array<unsigned char, 2> RULE_HORIZONTAL = {0xC4, 0xCD};
constexpr std::array<unsigned char, 2> RULE_VERTICAL = {0xB3, 0xBA};

// Any value other than LINE_DOUBLE counts as single, so the result is 0 or 1 and outer * 2 + inner
// stays within the four rows of BOX.
int style_index(int style) {
    return style == LINE_DOUBLE ? 1 : 0;
}

// Takes a zero-based row and column; move_to wants one-based values with the column first.
void write_line_at(const std::string& line, int row, int left) {
    move_to(left + 1, row + 1);
    write_text(line.c_str());
}

}  // namespace

// Joins columns runs of filler with separators and closes them with the two end characters. For
// GRID_TOP, single lines, 2 columns of width 3, that is "┌───┬───┐", 2 * (3 + 1) + 1 = 9 bytes.
std::string grid_line(int outer, int inner, int kind, int columns, int cell_width) {
    const BoxCharacters& box =
        BOX[static_cast<std::size_t>(style_index(outer) * 2 + style_index(inner))];
    unsigned char left, filler, separator, right;
    switch (kind) {
        case GRID_TOP:
            left = box.top_left;
            filler = box.frame_horizontal;
            separator = box.top_junction;
            right = box.top_right;
            break;
        case GRID_CELL:
            left = box.frame_vertical;
            filler = box.filler;
            separator = box.inner_vertical;
            right = box.frame_vertical;
            break;
        case GRID_DIVIDER:
            left = box.left_junction;
            filler = box.inner_horizontal;
            separator = box.crossing;
            right = box.right_junction;
            break;
        // Takes GRID_BOTTOM and also any kind outside the enum, so the four characters are set on
        // every path.
        default:
            left = box.bottom_left;
            filler = box.frame_horizontal;
            separator = box.bottom_junction;
            right = box.bottom_right;
            break;
    }
    // The number is the length of the finished line: 6 columns of width 6 give 6 * 7 + 1 = 43.
    std::string line = text_alloc(columns * (cell_width + 1) + 1);
    line += static_cast<char>(left);
    for (int column = 0; column < columns; ++column) {
        if (column > 0)
            line += static_cast<char>(separator);
        // A negative width must become 0 before the cast, which would otherwise turn it into an
        // enormous count.
        line.append(static_cast<std::size_t>(cell_width > 0 ? cell_width : 0),
                    static_cast<char>(filler));
    }
    line += static_cast<char>(right);
    return line;
}

// Works downward with row as the next line to write. With rows 2 and cell_height 1 it writes top,
// cell, divider, cell, bottom. A rows value below 1 draws the same as 1, since the last row of
// cells is written outside the loop.
void draw_grid(int outer, int inner, int rows, int cell_height, int columns, int cell_width,
               int top, int left, int background, int foreground) {
    set_background(background);
    set_foreground(foreground);
    int row = top;
    write_line_at(grid_line(outer, inner, GRID_TOP, columns, cell_width), row++, left);
    const std::string cell_line = grid_line(outer, inner, GRID_CELL, columns, cell_width);
    const std::string divider = grid_line(outer, inner, GRID_DIVIDER, columns, cell_width);
    // Runs rows - 1 times, because the last row of cells is followed by the bottom line and not by
    // a divider.
    for (int cells = 1; cells < rows; ++cells) {
        for (int i = 0; i < cell_height; ++i)
            write_line_at(cell_line, row++, left);
        write_line_at(divider, row++, left);
    }
    for (int i = 0; i < cell_height; ++i)
        write_line_at(cell_line, row++, left);
    write_line_at(grid_line(outer, inner, GRID_BOTTOM, columns, cell_width), row, left);
}

void draw_rule(int style, int top, int left, int bottom, int right, int background,
               int foreground) {
    set_background(background);
    set_foreground(foreground);
    const auto index = static_cast<std::size_t>(style_index(style));
    // The two tests are independent, not alternatives: a single cell passes both, and the vertical
    // character written second is the one that stays.
    if (top == bottom) {
        for (int column = left; column <= right; ++column) {
            move_to(column + 1, top + 1);
            write_char(static_cast<char>(RULE_HORIZONTAL[index]));
        }
    }
    if (left == right) {
        for (int row = top; row <= bottom; ++row) {
            move_to(left + 1, row + 1);
            write_char(static_cast<char>(RULE_VERTICAL[index]));
        }
    }
}

void show_title_line(const char* title, const char* version, const char* author, const char* date) {
    // The colours come before the clearing so that the whole line, not just the text, turns black.
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_RED);
    move_to(1, 1);
    clear_line_end();
    const std::string text =
        text_join({title, "   [ v ", version, " ]          ", author, ", ", date});
    // Bytes equal screen cells in code page 850. The division rounds down, so an odd spare blank
    // falls on the right: 69 characters leave 11, 5 before and 6 after.
    const int column = (SCREEN_COLUMNS - static_cast<int>(text.size())) / 2;
    move_to(column + 1, 1);
    write_text(text.c_str());
}

void clear_work_area() {
    clear_area(COLOUR_BLACK, WORK_AREA_TOP_ROW, 0, WORK_AREA_BOTTOM_ROW, SCREEN_COLUMNS - 1);
}

void show_help(const char* first, const char* second) {
    clear_help_lines(COLOUR_GREEN);
    set_foreground(COLOUR_BLACK);
    move_to(1, 23);
    write_text(first);
    move_to(1, 24);
    write_text(second);
}

void clear_help_lines(int background) {
    set_background(background);
    move_to(1, 23);
    clear_line_end();
    move_to(1, 24);
    clear_line_end();
}
