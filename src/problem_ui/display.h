// SPDX-License-Identifier: GPL-3.0-or-later
// The problem on screen: a row of six boxes for the numbers (lines 5-7,
// columns 19-61) and, centred under it, one box for the target (lines
// 8-10, columns 36-44). The analysis flow shows a problem with it, the
// entry form redraws one field at a time in red while it is edited, and the
// database browser shows the current record.
#pragma once

#include <cstdint>
#include <optional>

#include "problem/problem.h"
#include "ui/screen.h"

// Clears lines 5-12, columns 19-66, and draws both boxes and the seven
// fields on black.
void show_problem(const Problem& problem);
// The same boxes with every field blank: a problem not to be seen yet.
void show_problem_boxes();
// Draws field 0 (the target) or 1-6 (a number): its cell in the background
// colour and the value in the foreground colour (light grey unless said)
// on it, right-aligned in 4 columns for the target and 2 for a number (a
// wider value takes more).
void show_field(int field, int32_t value, int background, int foreground = COLOUR_LIGHT_GREY);
// The problem the display shows now, read back from the console: the two
// boxes there and a number in each field (as the form, the browser and
// the analysis leave it). None where the display is not on the screen.
std::optional<Problem> problem_on_screen();
// The field whose cell is at the console position (0 the target, 1-6 a
// number), or -1 for any other place.
int field_at(int column, int line);
