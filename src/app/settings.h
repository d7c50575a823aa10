// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own settings: how analysed problems are saved and which
// file holds the problem database. (Whether tones sound is sound_enabled of
// ui/keyboard.h.) They live for one run; only the options change them and
// nothing stores them.
#pragma once

#include <string>

#include "game/rules.h"

enum SaveMode : int {
    SAVE_AUTOMATIC = 1,  // save every problem that may be saved, without asking
    SAVE_MANUAL = 2,     // ask "¿Quieres grabar este problema?" and save on yes
    SAVE_NEVER = 3,      // never save, never ask
};

// The longest database file name the options let the user type.
inline constexpr int DATABASE_FILE_NAME_ROOM = 36;

extern int save_mode;
// Code page 850, relative to the current directory; 0 to 36 characters.
extern std::string database_file_name;

// The seconds of the practice round's clock; 0 (the start value) turns the
// round off. One of CLOCK_CHOICES.
extern int clock_seconds;
inline constexpr int CLOCK_CHOICES[] = {0, 30, 45, 60, 90};

// The round's rules (Opciones > Reglas): the rule set, "Libre" at start,
// and how a round is played, typing steps at start.
extern RuleSet rule_set;
extern PlayMode play_mode;
// How many large numbers the last quiz draw asked for (0-4): what ENTER
// takes at the next question. 2 at start.
extern int quiz_large_choice;
inline constexpr int QUIZ_LARGE_START = 2;
// The difficulty band of the quiz's draw (solver/difficulty.h): 1-5, or
// DIFFICULTY_ANY (the start value) for every problem.
extern int difficulty_choice;
inline constexpr int DIFFICULTY_ANY = 0;

// The seconds a round of the source gets: the rule set's own for a
// problem of "Generación de problema" under rules of the quiz, else the
// Reloj option's; 0 for no round.
int round_seconds(int source);
// Whether the source's problems are the quiz's draw and score: only
// "Generación de problema", under a rule set other than "Libre".
bool source_plays_the_rules(int source);

// The start values: SAVE_MANUAL, Numera.dbf, the clock off, "Libre",
// steps typed, two large numbers, any difficulty.
void settings_start();
