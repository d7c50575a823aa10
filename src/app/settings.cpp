#include "app/settings.h"

#include "ui/text.h"

int save_mode = SAVE_MANUAL;
std::string database_file_name;

void settings_start() {
    database_file_name = file_name_join("Numera", "dbf");
    save_mode = SAVE_MANUAL;
}
