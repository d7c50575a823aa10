// SPDX-License-Identifier: GPL-3.0-or-later
// The practice round: with the clock on, the player works a problem
// against the clock before it is analysed. Typing ("escribir"), the steps
// are typed and checked as they come (solver/step_check.h); on paper
// ("papel"), as the quiz plays it, only the numbers and the clock show,
// the player then declares a number and types the steps that reach it
// against a second clock of the same length.
//
// What a bounce, a paste or a held key could spoil is guarded: keys typed
// before the round opened are dropped, and ENTER and RETROCESO on an empty
// line act only on a fresh press (game/fresh_press.h). F3 holds the clock
// and hides the numbers; the clock also stands while the program is
// stopped or the window too small (driver_unplayable_ms).
//
// Where it draws, while the problem is on screen (lines 5-10) and nothing
// else is in the work area:
//   line 12, from column 36  "Reloj: 45 s", the seconds left, light red
//                            for the last 10
//   line 12, from column 50  on paper, the number declared
//   line 14                  "Tu operación:" at column 19, the step field
//                            at columns 34-61 (red); on paper first
//                            "¿Qué número tienes?" and its field
//   lines 16-20, column 34   the steps taken, "25 * 4 = 100"
//   lines 23-24              the round's key help, or a refusal's reason
//                            (light grey on red until the next key)
// Used numbers are written in dark grey in their boxes. The round clears
// lines 11-22 and the help lines and redraws the problem before it
// returns, so the analysis finds the screen as with the clock off.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "game/rules.h"
#include "problem/problem.h"
#include "solver/step_check.h"
#include "ui/keyboard.h"

struct PracticeResult {
    // None when no number was given, or on paper when the steps did not
    // reach the number declared.
    std::optional<PlayerNumber> number;
    std::optional<uint64_t> declared;  // on paper
    int seconds_used = 0;              // of the round's (first) clock
    int hints = 0;                     // taken while typing (game/hints.h)
};

enum class RoundEnd {
    PLAYED,         // to the end, by time, by the player or on the target
    SHOW_SOLUTION,  // ESC, and yes to seeing the solution: not counted
    LEFT,           // ESC, and no: nothing shown, analysed or kept
};

struct RoundReport {
    RoundEnd end = RoundEnd::PLAYED;
    PracticeResult result;
};

// Runs the round with the clock at `seconds`. Typing, HINT_KEY and "?"
// give the next hint of game/hints.h on the help line; `scored` says that
// they cost points, and the line says how many.
RoundReport practice_round(const Problem& problem, int seconds, PlayMode mode, bool scored = false);

// Two players at one keyboard, on paper. The clock runs once for both;
// when it stops each in turn declares a number ("Ana: ¿qué número
// tienes?"), then the closer (the first declarer when equally close)
// types the steps that reach it against a second clock of the same
// length. When they do not reach it the other shows theirs; both show
// when they declared as close, and, with each_shows (rules that score
// each answer by its own distance), always. A result has a number only
// when its declaration held.
struct DuelReport {
    RoundEnd end = RoundEnd::PLAYED;
    std::array<PracticeResult, 2> results;
};
DuelReport practice_duel(const Problem& problem, int seconds,
                         const std::array<std::string, 2>& names, bool each_shows);

// The key that holds the clock and hides the numbers, and gives them back.
inline constexpr KeyCode PAUSE_KEY = KEY_F3;
// The keys of the next hint: F1, and "?", which no step holds.
inline constexpr KeyCode HINT_KEY = KEY_F1;
inline constexpr KeyCode HINT_CHARACTER = '?';
