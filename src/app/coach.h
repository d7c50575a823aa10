// SPDX-License-Identifier: GPL-3.0-or-later
// The coach of the practice round: problems of a chosen difficulty band
// (game/band_draw.h), the hints of a round (game/hints.h) and the simplest
// best answer of the outcome screen. It keeps its own search state and
// subsets memory, made at first use, so that nothing of it moves the
// program-wide search state (solver/search.h) that the analysis shows.
#pragma once

#include <optional>

#include "game/quiz_random.h"
#include "problem/problem.h"
#include "solver/difficulty.h"
#include "solver/subsets.h"

// A problem of the quiz's draw with `large` large ones in the band of
// difficulty_choice (app/settings.h), any problem for DIFFICULTY_ANY;
// nothing when the band did not come.
std::optional<Problem> coach_draw(QuizRandom& random, int large);

// The measures of the problem, its simplest best answer among them.
Difficulty coach_difficulty(const Problem& problem);

// The simplest expression of the value over the problem's numbers.
std::optional<SubsetSolution> coach_simplest(const Problem& problem, int64_t value);
