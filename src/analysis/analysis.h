// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis run: the one call through which the program analyses a
// problem. It prepares and runs the search engine (solver/search.h) with a
// progress count on line 13, times it with the clock's ticks, and draws the
// result panel (lines 11-22, columns 6-75): the time used, how far the
// search went, the best number, "¡ Exacto !" when it is the target, and the
// operations that give it. The panel stays on screen when it returns.
#pragma once

#include <string_view>

#include "problem/problem.h"

// Analyses the problem and draws the result panel; nothing can fail. On
// return the cursor is hidden and the colours are light grey on black.
void analyse_problem(const Problem& problem);
// The progress function handed to the search: writes the count at column
// 50 of line 13 in the current colours and lets the display catch up.
void show_progress(int count);
// Draws the operations of a postfix expression text, one a line from line
// 16 at column 53, in the current colours. A single number draws nothing.
void show_operations(std::string_view text);
