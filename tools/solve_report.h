// SPDX-License-Identifier: GPL-3.0-or-later
// The text form of numerante-solve's answers: what the result panel shows,
// in Spanish and UTF-8.
#pragma once

#include <string>

#include "solve_problem.h"

// Appends the result as the panel shows it, with the problem above it,
// ending with a newline; "Operaciones:" only when there is one, the
// --difficulty line and the --all list when asked for. Appending lets a caller keep one buffer.
void append_result_text(std::string& out, const SolveResult& result);

// A step as the text form writes it, each negative operand in parentheses:
// "25 - (-927) = 952".
std::string step_text(const Operation& operation);
