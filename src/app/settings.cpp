// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings.h"

#include "ui/text.h"

namespace {

// The start value, held from the first instant too: no code ever meets a
// saving mode that no menu item stands for.
constexpr SaveMode START_SAVE_MODE = SAVE_MANUAL;

}  // namespace

int save_mode = START_SAVE_MODE;
// Numera.dbf from settings_start on (a file name is joined at run time).
std::string database_file_name;
int clock_seconds = 0;

void settings_start() {
    database_file_name = file_name_join("Numera", "dbf");
    save_mode = START_SAVE_MODE;
    clock_seconds = 0;
}
