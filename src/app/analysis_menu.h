// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis flow behind ">Analiza": choose where a problem comes from
// (typed in, generated, each normal or extended, or read from the problem
// database), show it, analyse it, and save it by the saving mode when it
// may be kept.
#pragma once

#include "game/quiz_random.h"

// The source menu opens on the source chosen last.
extern int last_source_choice;
// The generator of the quiz's draw (game/quiz_draw.h), apart from the
// program's own; seeded once a run, at the start.
extern QuizRandom quiz_random;
// The start value of a run: the first source, a typed normal problem.
void analysis_menu_start_values();

// Runs until the user leaves the source menu with ESC; given a source,
// that source runs first, as if chosen.
void analysis_menu(int first_source = 0);
