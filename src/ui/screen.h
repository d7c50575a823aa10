// SPDX-License-Identifier: GPL-3.0-or-later
// The screen layer: what every screen draws with, on top of the console
// operations of platform/console.h (set_foreground, set_background,
// move_to, write_text, write_char, clear_line_end), which callers use
// directly too.
//
// Coordinates: move_to and everything written at the output position take
// console positions (column 1-80, line 1-25); clear_area takes cell
// coordinates (row 0-24, column 0-79). Numbers are written with a full stop
// as decimal mark whatever the locale.
#pragma once

#include <cstdint>

#include "platform/console.h"

// The colours of the PC text palette that the program uses.
inline constexpr int COLOUR_BLACK = 0;
inline constexpr int COLOUR_GREEN = 2;
inline constexpr int COLOUR_RED = 4;
inline constexpr int COLOUR_LIGHT_GREY = 7;
inline constexpr int COLOUR_DARK_GREY = 8;
inline constexpr int COLOUR_LIGHT_GREEN = 10;
inline constexpr int COLOUR_LIGHT_RED = 12;

// Saves the video mode, selects 80x25 colour text mode (clearing the
// screen) and shows the cursor. Returns false when there is no display to
// draw on (the terminal driver found no terminal); nothing is changed then.
bool screen_start();
// Restores the saved video mode and the normal cursor.
void screen_stop();

// Fills the rectangle (inclusive, cell coordinates) with blanks on the
// colour; afterwards the current background is that colour and the output
// position is (1, 1). It counts from 0 where move_to counts from 1:
// clear_area(c, 4, 0, 21, 79) blanks lines 5-22 of move_to, columns 1-80.
void clear_area(int colour, int top, int left, int bottom, int right);
// Sets (on) or clears (off) the high-intensity bit of the text colour.
void set_emphasis(bool on);
void set_cursor_visible(bool on);

// Writes at most the first n (0-255) characters of the text.
void write_text_max(const char* text, int n);
// Right-aligned in at least width characters.
void write_unsigned(uint32_t value, int width);
void write_signed(int32_t value, int width);
// For results wider than 32 bits (exact values of extended problems).
void write_wide(int64_t value, int width);
// Fixed point with exactly that many decimals, right-aligned in width.
void write_real(float value, int width, int decimals);
