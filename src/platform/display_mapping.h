// SPDX-License-Identifier: GPL-3.0-or-later
// How the terminal driver shows the console: the Unicode character drawn
// for each code page 850 byte, the curses colour of each PC colour, where
// the 80x25 screen sits in a terminal window of any size, and the notice
// shown in a window too small for it.
//
// Pure functions, tested without a terminal; terminal_driver.cpp applies
// them.
#pragma once

#include <string>

// The character a cell shows: the code page 850 character, with the PC's
// graphic characters for the control bytes 1-31 and 127 (as the PC's
// screen drew them) and a blank for byte 0.
char32_t glyph_for_byte(unsigned char byte);

// The curses colour number (0-7 the normal colours, 8-15 their bright
// forms) of a PC palette colour 0-15. The orders differ: PC 1 is blue,
// curses 1 is red.
int curses_colour(int pc_colour);

// Where the console's top-left cell goes in a window of that size: centred,
// or at 0 along a side that is too short.
struct ScreenPlacement {
    bool fits;  // false: the window is smaller than 80x25
    int top;
    int left;
};
ScreenPlacement place_screen(int window_columns, int window_lines);

// The notice of a window smaller than 80x25 (UTF-8).
std::string too_small_notice(int window_columns, int window_lines);
