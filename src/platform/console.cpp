// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/console.h"

#include <algorithm>

namespace {

Console the_console;

// Turns a position counted from 1 into an index, line by line: (1, 1) is 0 and (80, 25) is 24 * 80
// + 79 = 1999. Nothing is checked here, so callers must stay on the screen.
Cell& cell_at(int column, int line) {
    return the_console.cells[(line - 1) * SCREEN_COLUMNS + (column - 1)];
}

void scroll_up() {
    auto& cells = the_console.cells;
    // The ranges overlap, which std::copy allows because the destination begins before the source.
    std::copy(cells.begin() + SCREEN_COLUMNS, cells.end(), cells.begin());
    std::fill(cells.end() - SCREEN_COLUMNS, cells.end(), Cell{' ', the_console.attribute});
}

// Stores the byte, then advances, so the position is on the screen again before returning. Writing
// to (80, 25) therefore scrolls at once and leaves the position at (1, 25). Control codes get no
// special treatment, and the output window does not limit the text.
void put(unsigned char character) {
    Console& c = the_console;
    cell_at(c.column, c.line) = Cell{character, c.attribute};
    if (++c.column > SCREEN_COLUMNS) {
        c.column = 1;
        if (++c.line > SCREEN_LINES) {
            c.line = SCREEN_LINES;
            scroll_up();
        }
    }
}

}  // namespace

Console& console() {
    return the_console;
}

void console_reset() {
    int mode = the_console.video_mode;
    the_console = Console{};
    the_console.video_mode = mode;
}

const Cell& console_cell(int column, int line) {
    return cell_at(column, line);
}

void set_foreground(int colour) {
    // 0xF0 keeps the background and the blink bit.
    the_console.attribute =
        static_cast<unsigned char>((the_console.attribute & 0xF0) | (colour & 0x0F));
}

void set_background(int colour) {
    // 0x8F keeps the text colour and the blink bit: 0x07 with background 1 becomes 0x17.
    the_console.attribute =
        static_cast<unsigned char>((the_console.attribute & 0x8F) | ((colour & 0x07) << 4));
}

void move_to(int column, int line) {
    if (column < 1 || column > SCREEN_COLUMNS || line < 1 || line > SCREEN_LINES)
        return;
    the_console.column = column;
    the_console.line = line;
}

void write_text(const char* text) {
    for (; *text != '\0'; ++text)
        put(static_cast<unsigned char>(*text));
}

void write_char(char character) {
    put(static_cast<unsigned char>(character));
}

void clear_line_end() {
    for (int column = the_console.column; column <= SCREEN_COLUMNS; ++column) {
        cell_at(column, the_console.line) = Cell{' ', the_console.attribute};
    }
}

void set_output_window(int left, int top, int right, int bottom) {
    Console& c = the_console;
    // Clamping keeps the corners on the screen, as cell_at needs when clear_window walks the
    // rectangle.
    c.window_left = std::clamp(left, 1, SCREEN_COLUMNS);
    c.window_right = std::clamp(right, 1, SCREEN_COLUMNS);
    c.window_top = std::clamp(top, 1, SCREEN_LINES);
    c.window_bottom = std::clamp(bottom, 1, SCREEN_LINES);
    c.column = c.window_left;
    c.line = c.window_top;
}

void clear_window() {
    Console& c = the_console;
    // Both ends are included; if left exceeds right or top exceeds bottom, no cell is touched and
    // only the position moves.
    for (int line = c.window_top; line <= c.window_bottom; ++line) {
        for (int column = c.window_left; column <= c.window_right; ++column) {
            cell_at(column, line) = Cell{' ', c.attribute};
        }
    }
    c.column = c.window_left;
    c.line = c.window_top;
}

void set_cursor_shape(CursorShape shape) {
    the_console.cursor = shape;
}

int console_video_mode() {
    return the_console.video_mode;
}

void console_select_video_mode(int mode) {
    // Set before the reset, which carries the current mode over into the blank console.
    the_console.video_mode = mode;
    console_reset();
}
