// SPDX-License-Identifier: GPL-3.0-or-later
// A problem that can be shared as the fragment of the page's address
// ("#952-25-50-75-100-3-6"), and the problem of the day: the quiz's draw
// from the UTC date, the same on every machine.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/program.h"
#include "problem/problem.h"

// What a run opens with for the fragment (without its "#"): nothing more
// for an empty one; the entry form of the kind with the problem for seven
// integers (digits only, separated by "-") that obey the normal rules, or
// else the extended ones; the main menu with the program's error for
// anything else. The fragment itself is never shown.
ProgramStart program_start_for_address(std::string_view fragment);

// The fragment that names the problem.
std::string problem_address(const Problem& problem);

// The quiz's draw from the seed YYYYMMDD of the date, of any number of
// large tiles.
Problem problem_of_the_day(int year, int month, int day);
