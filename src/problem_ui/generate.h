// SPDX-License-Identifier: GPL-3.0-or-later
// Random problems of either kind, from the program's pseudo-random
// generator (platform/random.h), which the program seeds once at start.
// The target is drawn first, then the six numbers in order, each from a
// draw of its own; the generators keep no state, so a seed fixes the whole
// sequence of problems.
#pragma once

#include "problem/problem.h"

// Fills all seven entries with a normal problem: a target from 100 to 999
// and six numbers out of NORMAL_NUMBERS, repeats allowed. Never fails:
// always true.
bool generate_normal(Problem& problem);
// Fills all seven entries with an extended problem: a target from 1000 to
// 99999 (every one of them can come) and six numbers from 1 to 100. Never
// fails: always true.
bool generate_extended(Problem& problem);
