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

// The smallest window the program runs in: 80x24, the usual size of a
// terminal window, where the console's title line (line 1) is left out.
inline constexpr int SMALLEST_WINDOW_LINES = 24;

// Where the console goes in a window of that size: its line first_line
// at window row top (0-based), its column 1 at window column left; centred,
// or at 0 along a side that is too short. In a window of exactly 24 lines
// the console's line 1 is left out and every other line is one higher.
struct ScreenPlacement {
    bool fits;  // false: the window is smaller than 80x24
    int top;
    int left;
    int first_line = 1;  // the console's first line shown, 1 or 2
};
ScreenPlacement place_screen(int window_columns, int window_lines);

// The notice of a window smaller than 80x24 (UTF-8): the sizes and how to
// leave, or, once ESC was typed there, the question whether to end.
std::string too_small_notice(int window_columns, int window_lines, bool asking_to_end);

// What a key typed at that notice does (a code page 850 character; the
// keyboard skips the scan code of an extended key): ESC asks whether to
// end the program; at the question S ends it, N or ESC take it back. Every
// other key is dropped, since the user cannot see what it would do.
enum class TooSmallNotice { Shown, Asking, End };
TooSmallNotice too_small_key(TooSmallNotice notice, int character);

// How a terminal without colours (vt100) shows a text colour: the bright
// ones bold, as the PC's monochrome screen did; dark grey, which marks the
// numbers a practice round has used, must not stand out brighter than the
// rest, so it is dim where the terminal has dim, else underlined where it
// has underlining, else plain.
enum class MonochromeForm { plain, bold, dim, underline };
MonochromeForm monochrome_form(int pc_colour, bool has_dim, bool has_underline);
