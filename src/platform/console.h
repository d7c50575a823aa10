// SPDX-License-Identifier: GPL-3.0-or-later
// The 80x25 colour text console, kept in memory.
//
// This stands in for the PC's text-mode video memory. Every drawing
// operation of the program lands here; the drivers (driver.h) only mirror
// these cells to a real terminal, or let tests read them. Positions taken by
// move_to are console positions: column 1-80, line 1-25.
//
// Rules kept exactly as the PC console had them: a move_to outside the
// screen is ignored; a write that passes column 80 goes on at column 1 of
// the next line; a write past the last cell scrolls the screen up one line
// (the new bottom line blank in the current attribute).
#pragma once

#include <array>
#include <cstdint>

inline constexpr int SCREEN_COLUMNS = 80;
inline constexpr int SCREEN_LINES = 25;

// Attribute byte: text colour in bits 0-3, background in bits 4-6, blink in
// bit 7, as on the PC.
struct Cell {
    unsigned char character = ' ';
    unsigned char attribute = 0x07;
};

enum class CursorShape {
    Visible,  // the block-ish cursor of the line editor and dialogs
    Hidden,
    Normal,  // the underline cursor the program leaves behind
};

// The video mode numbers of the PC video service that matter here.
inline constexpr int VIDEO_MODE_COLOUR_TEXT = 3;
inline constexpr int VIDEO_MODE_MONOCHROME = 7;

struct Console {
    std::array<Cell, SCREEN_COLUMNS * SCREEN_LINES> cells{};
    unsigned char attribute = 0x07;
    int column = 1;  // output position, console coordinates
    int line = 1;
    // Output window for clear_window, console coordinates, inclusive.
    int window_left = 1, window_top = 1, window_right = SCREEN_COLUMNS,
        window_bottom = SCREEN_LINES;
    CursorShape cursor = CursorShape::Normal;
    int video_mode = VIDEO_MODE_COLOUR_TEXT;
};

// The one console of the program.
Console& console();

// Blank cells in light grey on black, position (1, 1), whole-screen window,
// normal cursor. The video mode is kept.
void console_reset();

const Cell& console_cell(int column, int line);  // console coordinates

// Console operations.
void set_foreground(int colour);  // 0-15; the background stays
void set_background(int colour);  // 0-7; the text colour stays
void move_to(int column, int line);
void write_text(const char* text);  // NUL-terminated code page 850
void write_char(char character);
void clear_line_end();  // to column 80 of this line; the position stays

// Limits clear_window to a rectangle (console coordinates, inclusive) and
// puts the output position at its top-left corner. A rectangle off the
// screen is clipped to it.
void set_output_window(int left, int top, int right, int bottom);
// Fills the output window with blanks in the current attribute.
void clear_window();

void set_cursor_shape(CursorShape shape);

int console_video_mode();
// Selecting a mode clears the screen, as the video service does.
void console_select_video_mode(int mode);
