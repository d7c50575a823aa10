// SPDX-License-Identifier: GPL-3.0-or-later
// The program entry: start the screen, draw what stays for the whole run
// (the title line and the frame of the menu bar), give the program-wide
// state its start values, seed the random generator, run the main menu bar
// until the user confirms the end, and give the screen back.
#pragma once

#include <string>

#include "problem/problem.h"
#include "version.h"

// The title line's texts.
inline constexpr const char* PROGRAM_TITLE = "Numerante";
inline constexpr const char* PROGRAM_VERSION = NUMERANTE_VERSION;
inline constexpr const char* PROGRAM_AUTHOR = "Proyecto Numerante";
inline constexpr const char* PROGRAM_DATE = "diciembre de 2026";

// Every program-wide variable back to the value a run starts with.
void program_start_values();

// What a run opens with besides the main menu, as the page's address asks:
// the entry form of a source (SOURCE_TYPED_NORMAL or SOURCE_TYPED_EXTENDED)
// opened on the problem, or an error (code page 850) shown on the menu.
struct ProgramStart {
    int source = 0;
    Problem problem;
    std::string error;
};

// Runs the whole program. Returns the exit status: 0 after the user ended
// it, 1 when there was no screen to run on (nothing was drawn then).
int run_program(const ProgramStart& start = {});
