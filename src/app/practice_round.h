// SPDX-License-Identifier: GPL-3.0-or-later
// The practice round: with the clock on, the player works a problem
// against the clock before it is analysed, typing their own steps, which
// are checked as they come (solver/step_check.h); after the analysis one
// line compares their number with the best, and the run keeps a tally.
//
// Where it draws, while the problem is on screen (lines 5-10) and nothing
// else is in the work area:
//   line 12, from column 36  "Reloj: 45 s", the seconds left
//   line 14                  "Tu operación:" at column 19, the step field
//                            at columns 34-61 (red)
//   lines 16-20, column 34   the steps taken, "25 * 4 = 100"
//   lines 23-24              the round's key help, or a refusal's reason
// Used numbers are written in dark grey in their boxes. The round clears
// lines 11-22 and the help lines and redraws the problem before it
// returns, so the analysis finds the screen as with the clock off.
// After the analysis the comparison stands on line 21, inside the result
// frame, in the row its operations never reach.
#pragma once

#include <optional>
#include <string>

#include "problem/problem.h"
#include "solver/step_check.h"

struct PracticeResult {
    PlayerNumber number;
    int seconds_used = 0;
};

// Runs the round with the clock at `seconds`; nothing after ESC.
std::optional<PracticeResult> practice_round(const Problem& problem, int seconds);

// The rounds of this run that reached the analysis.
struct PracticeTally {
    int rounds = 0;
    int matched = 0;  // as close to the target as the search's best
    int seconds = 0;  // used, over all rounds
};
extern PracticeTally practice_tally;
// The start value of a run: no round yet.
void practice_start_values();

// After analyse_problem: the comparison line (code page 850) on line 21.
void show_practice_comparison(const Problem& problem, const PracticeResult& result);
// After analyse_problem: the round counted in the tally.
void count_practice_round(const PracticeResult& result);
// "Análisis concluido" with the tally after it (code page 850).
std::string practice_notice();
