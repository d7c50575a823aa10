// SPDX-License-Identifier: GPL-3.0-or-later
// The options screen behind ">Opciones": sound on or off, the saving mode,
// the database file name, the practice clock and the round's rules
// (app/rules_dialog.h). Changes last for this run only.
#pragma once

#include <string>

// Runs until the user leaves its menu with ESC; the box stays drawn.
void options_menu();
// The saving mode chosen in its dialog, or mode unchanged after ESC.
int choose_save_mode(int mode);
// The seconds of the practice clock chosen in its dialog (0: off), or
// seconds unchanged after ESC.
int choose_clock(int seconds);
// Lets the user edit the name in its dialog; stores the result in name
// (unchanged after ESC) and returns it.
std::string& choose_database_file(std::string& name);
