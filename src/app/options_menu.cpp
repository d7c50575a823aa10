// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/options_menu.h"

#include <iterator>
#include <string>

#include "app/menu_items.h"
#include "app/round_outcome.h"
#include "app/rules_dialog.h"
#include "app/settings.h"
#include "platform/cp850.h"
#include "ui/frame.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace {

// Each group of values is padded to one width, since they overwrite each
// other in one place.
const char* sound_text() {
    return sound_enabled ? "Encendido"_cp : "Apagado  "_cp;
}

const char* save_mode_text(int mode) {
    switch (mode) {
        case SAVE_AUTOMATIC:
            return "Automática"_cp;
        case SAVE_MANUAL:
            return "Manual    "_cp;
        case SAVE_NEVER:
            return "Nunca     "_cp;
        default:
            return "";
    }
}

// The clock of a round of the rules in force, seven characters.
std::string clock_text(int seconds) {
    if (seconds <= 0)
        return "Apagado";
    std::string text = std::to_string(seconds) + " s";
    text.resize(7, ' ');
    return text;
}

void write_at(int column, int line, const char* text) {
    move_to(column, line);
    write_text(text);
}

}  // namespace

int choose_save_mode(int mode) {
    draw_grid(LINE_SINGLE, LINE_SINGLE, 1, 6, 1, 28, 10, 25, COLOUR_BLACK, COLOUR_GREEN);
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_GREEN);
    write_at(28, 12, "Elige el modo de grabación"_cp);
    write_at(28, 13, "de los problemas:");
    int choice = menu_choose(14, 33, 16, 53, SAVE_MODE_MENU_ITEMS, mode);
    clear_area(COLOUR_BLACK, 10, 25, 17, 54);
    return choice == 0 ? mode : choice;
}

std::string& choose_database_file(std::string& name) {
    draw_grid(LINE_SINGLE, LINE_SINGLE, 1, 3, 1, 39, 10, 19, COLOUR_BLACK, COLOUR_GREEN);
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_GREEN);
    write_at(22, 12, "Elige el nuevo fichero de problemas:");
    name = edit_line(name, DATABASE_FILE_NAME_ROOM, 13, 21, COLOUR_RED, COLOUR_LIGHT_GREY);
    clear_area(COLOUR_BLACK, 10, 19, 14, 59);
    return name;
}

int choose_clock(int seconds) {
    draw_grid(LINE_SINGLE, LINE_SINGLE, 1, 8, 1, 28, 10, 25, COLOUR_BLACK, COLOUR_GREEN);
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_GREEN);
    write_at(28, 12, "Elige el tiempo del reloj"_cp);
    write_at(28, 13, "para jugar cada problema:"_cp);
    int current = 1;
    for (int k = 0; k < static_cast<int>(std::size(CLOCK_CHOICES)); ++k) {
        if (CLOCK_CHOICES[k] == seconds)
            current = k + 1;
    }
    int choice = menu_choose(14, 33, 18, 53, CLOCK_MENU_ITEMS, current);
    clear_area(COLOUR_BLACK, 10, 25, 19, 54);
    return choice == 0 ? seconds : CLOCK_CHOICES[choice - 1];
}

void options_menu() {
    int current = 1;
    for (;;) {
        // Drawn again each pass: a dialog's frame meets its bottom line.
        draw_grid(LINE_SINGLE, LINE_SINGLE, 1, 5, 1, 24, 4, 54, COLOUR_BLACK, COLOUR_GREEN);
        set_background(COLOUR_BLACK);
        set_foreground(COLOUR_GREEN);
        write_at(69, 6, sound_text());
        write_at(69, 7, save_mode_text(save_mode));
        // Rules of the quiz fix the clock at their own seconds.
        write_at(69, 9, clock_text(rule_set_seconds(rule_set, clock_seconds)).c_str());
        write_at(69, 10, rule_set_short_text().c_str());
        int choice = menu_choose(5, 55, 9, 66, OPTIONS_MENU_ITEMS, current);
        switch (choice) {
            case 0:
                return;
            case 1:
                sound_enabled = sound_enabled ? 0 : 1;
                break;
            case 2:
                save_mode = choose_save_mode(save_mode);
                break;
            case 3:
                choose_database_file(database_file_name);
                break;
            case 4: {
                const int before = clock_seconds;
                clock_seconds = choose_clock(clock_seconds);
                if (clock_seconds != before)
                    practice_settings_changed();
                break;
            }
            case 5:
                if (choose_rules())
                    practice_settings_changed();
                break;
        }
        current = choice;
    }
}
