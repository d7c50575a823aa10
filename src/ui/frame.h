// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed layout of the screen and the framing tools: line 1 the title
// line, lines 2-4 the frame of the main menu bar, lines 5-22 the work area,
// lines 23-24 the help lines, line 25 never written.
//
// draw_grid and draw_rule take cell coordinates (row 0-24, column 0-79) and
// leave the colours they were given in force. Box characters are code page
// 850 bytes (single and double lines are box-drawing characters there).
#pragma once

#include <string>

enum LineStyle : int {
    LINE_SINGLE = 0,
    LINE_DOUBLE = 1,
};

enum GridLineKind : int {
    GRID_TOP = 0,
    GRID_CELL = 1,     // the lines inside a row of cells
    GRID_DIVIDER = 2,  // between two rows of cells
    GRID_BOTTOM = 3,
};

// Draws a frame of rows x columns cells, each cell_height x cell_width,
// with its top-left character at cell (top, left); the interiors become
// blanks in the background colour. The grid is rows * (cell_height + 1) + 1
// lines high and columns * (cell_width + 1) + 1 characters wide.
void draw_grid(int outer, int inner, int rows, int cell_height, int columns, int cell_width,
               int top, int left, int background, int foreground);
// One line of such a grid (outer and inner LineStyle, a GridLineKind).
std::string grid_line(int outer, int inner, int kind, int columns, int cell_width);
// A horizontal rule when top == bottom, a vertical one when left == right
// (both for a single cell, the vertical character last); otherwise nothing.
void draw_rule(int style, int top, int left, int bottom, int right, int background, int foreground);
// Clears line 1 and writes
// title + "   [ v " + version + " ]          " + author + ", " + date
// centred on it, red on black.
void show_title_line(const char* title, const char* version, const char* author, const char* date);
// Blanks lines 23 and 24 in the background, which stays in force; the
// output position is left at (1, 24).
void clear_help_lines(int background);
// The help lines, black on green; returns at once and the texts stay.
void show_help(const char* first, const char* second);

// The work area in cell coordinates, rows 4-21: lines 5-22 of move_to.
inline constexpr int WORK_AREA_TOP_ROW = 4;
inline constexpr int WORK_AREA_BOTTOM_ROW = 21;

// Blanks the whole work area on black, as clear_area leaves it.
void clear_work_area();
