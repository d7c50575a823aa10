// The options screen behind ">Opciones": sound on or off, the saving mode,
// the database file name. Changes last for this run only.
#pragma once

#include <string>

// Runs until the user leaves its menu with ESC; the box stays drawn.
void options_menu();
// The saving mode chosen in its dialog, or mode unchanged after ESC.
int choose_save_mode(int mode);
// Lets the user edit the name in its dialog; stores the result in name
// (unchanged after ESC) and returns it.
std::string& choose_database_file(std::string& name);
