// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own settings: how analysed problems are saved and which
// file holds the problem database. (Whether tones sound is sound_enabled of
// ui/keyboard.h.) They live for one run; only the options change them and
// nothing stores them.
#pragma once

#include <string>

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

// The start values: SAVE_MANUAL, Numera.dbf and the clock off.
void settings_start();
