// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/options_menu.h"

#include <iterator>
#include <string>

#include "app/menu_items.h"
#include "app/round_outcome.h"
#include "app/rules_dialog.h"
#include "app/settings.h"
#include "text/cp850.h"
#include "ui/frame.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/menu.h"
#include "ui/menu_model.h"
#include "ui/screen.h"

namespace {

// Frames and menus in cells, from 0; texts at move_to's lines and columns,
// from 1. A frame of one cell of HEIGHT x WIDTH with its corner at (TOP,
// LEFT) covers TOP to TOP + HEIGHT + 1 and LEFT to LEFT + WIDTH + 1.
constexpr int OPTIONS_FRAME_TOP = 4;
constexpr int OPTIONS_FRAME_LEFT = 54;
constexpr int OPTIONS_FRAME_HEIGHT = 5;
constexpr int OPTIONS_FRAME_WIDTH = 24;
constexpr int OPTIONS_ITEMS_TOP = 5;
constexpr int OPTIONS_ITEMS_LEFT = 55;
constexpr int OPTIONS_ITEMS_BOTTOM = 9;
constexpr int OPTIONS_ITEMS_RIGHT = 66;
// Each value beside its item.
constexpr int VALUE_COLUMN = 69;
constexpr int SOUND_LINE = 6;
constexpr int SAVE_MODE_LINE = 7;
constexpr int CLOCK_LINE = 9;
constexpr int RULES_LINE = 10;
// The rules' item, the box's last.
constexpr int RULES_ITEM = 5;

// The dialogs below the options.
constexpr int DIALOG_TOP = 10;
constexpr int DIALOG_FIRST_LINE = 12;
constexpr int DIALOG_SECOND_LINE = 13;
// The save mode's and the clock's: text, then a menu.
constexpr int CHOICE_LEFT = 25;
constexpr int CHOICE_WIDTH = 28;
constexpr int SAVE_MODE_HEIGHT = 6;
constexpr int CLOCK_HEIGHT = 8;
constexpr int CHOICE_TEXT_COLUMN = 28;
constexpr int CHOICE_ITEMS_TOP = 14;
constexpr int CHOICE_ITEMS_LEFT = 33;
constexpr int CHOICE_ITEMS_RIGHT = 53;
// The file name's: text, then the field.
constexpr int FILE_LEFT = 19;
constexpr int FILE_WIDTH = 39;
constexpr int FILE_HEIGHT = 3;
constexpr int FILE_TEXT_COLUMN = 22;
constexpr int FILE_FIELD_ROW = 13;
constexpr int FILE_FIELD_LEFT = 21;

void draw_dialog(int left, int height, int width) {
    draw_grid(LINE_SINGLE, LINE_SINGLE, 1, height, 1, width, DIALOG_TOP, left, COLOUR_BLACK,
              COLOUR_GREEN);
}

void clear_dialog(int left, int height, int width) {
    clear_area(COLOUR_BLACK, DIALOG_TOP, left, DIALOG_TOP + height + 1, left + width + 1);
}

// Each group of values is padded to one width, since they overwrite each
// other in one place.
const char* sound_text() {
    return sound_enabled ? "Encendido"_cp : "Apagado  "_cp;
}

// The three texts are ten cells wide. The default writes nothing, so a mode outside the three
// would leave the old text standing.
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
    draw_dialog(CHOICE_LEFT, SAVE_MODE_HEIGHT, CHOICE_WIDTH);
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_GREEN);
    write_at(CHOICE_TEXT_COLUMN, DIALOG_FIRST_LINE, "Elige el modo de grabación"_cp);
    write_at(CHOICE_TEXT_COLUMN, DIALOG_SECOND_LINE, "de los problemas:");
    int choice = menu_choose(CHOICE_ITEMS_TOP, CHOICE_ITEMS_LEFT, DIALOG_TOP + SAVE_MODE_HEIGHT,
                             CHOICE_ITEMS_RIGHT, SAVE_MODE_MENU_ITEMS, mode);
    clear_dialog(CHOICE_LEFT, SAVE_MODE_HEIGHT, CHOICE_WIDTH);
    return choice == 0 ? mode : choice;
}

std::string& choose_database_file(std::string& name) {
    draw_dialog(FILE_LEFT, FILE_HEIGHT, FILE_WIDTH);
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_GREEN);
    write_at(FILE_TEXT_COLUMN, DIALOG_FIRST_LINE, "Elige el nuevo fichero de problemas:");
    name = edit_line(name, DATABASE_FILE_NAME_ROOM, FILE_FIELD_ROW, FILE_FIELD_LEFT, COLOUR_RED,
                     COLOUR_LIGHT_GREY);
    clear_dialog(FILE_LEFT, FILE_HEIGHT, FILE_WIDTH);
    return name;
}

int choose_clock(int seconds) {
    draw_dialog(CHOICE_LEFT, CLOCK_HEIGHT, CHOICE_WIDTH);
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_GREEN);
    write_at(CHOICE_TEXT_COLUMN, DIALOG_FIRST_LINE, "Elige el tiempo del reloj"_cp);
    write_at(CHOICE_TEXT_COLUMN, DIALOG_SECOND_LINE, "para jugar cada problema:"_cp);
    int current = 1;
    for (int k = 0; k < static_cast<int>(std::size(CLOCK_CHOICES)); ++k) {
        if (CLOCK_CHOICES[k] == seconds)
            current = k + 1;
    }
    int choice = menu_choose(CHOICE_ITEMS_TOP, CHOICE_ITEMS_LEFT, DIALOG_TOP + CLOCK_HEIGHT,
                             CHOICE_ITEMS_RIGHT, CLOCK_MENU_ITEMS, current);
    clear_dialog(CHOICE_LEFT, CLOCK_HEIGHT, CHOICE_WIDTH);
    return choice == 0 ? seconds : CLOCK_CHOICES[choice - 1];
}

// The box's frame and values; its items are the menu's to draw.
void draw_options_box() {
    draw_grid(LINE_SINGLE, LINE_SINGLE, 1, OPTIONS_FRAME_HEIGHT, 1, OPTIONS_FRAME_WIDTH,
              OPTIONS_FRAME_TOP, OPTIONS_FRAME_LEFT, COLOUR_BLACK, COLOUR_GREEN);
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_GREEN);
    write_at(VALUE_COLUMN, SOUND_LINE, sound_text());
    write_at(VALUE_COLUMN, SAVE_MODE_LINE, save_mode_text(save_mode));
    // Rules of the quiz fix the clock at their own seconds.
    write_at(VALUE_COLUMN, CLOCK_LINE,
             clock_text(rule_set_seconds(rule_set, clock_seconds)).c_str());
    write_at(VALUE_COLUMN, RULES_LINE, rule_set_short_text().c_str());
}

// The box as it stands while the rules dialog runs beside it, the rules'
// item chosen: for a screen of the dialog that took the whole work area.
void draw_options_box_at_rules() {
    draw_options_box();
    auto menu =
        menu_build(MENU_VERTICAL, OPTIONS_ITEMS_TOP, OPTIONS_ITEMS_LEFT, OPTIONS_ITEMS_BOTTOM,
                   OPTIONS_ITEMS_RIGHT, menu_item_count(OPTIONS_MENU_ITEMS), OPTIONS_MENU_ITEMS);
    if (menu != nullptr)
        menu_draw_vertical(*menu, RULES_ITEM);
}

void options_menu() {
    int current = 1;
    for (;;) {
        // Drawn again each pass: a dialog's frame meets its bottom line.
        draw_options_box();
        int choice = menu_choose(OPTIONS_ITEMS_TOP, OPTIONS_ITEMS_LEFT, OPTIONS_ITEMS_BOTTOM,
                                 OPTIONS_ITEMS_RIGHT, OPTIONS_MENU_ITEMS, current);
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
            case RULES_ITEM:
                if (choose_rules(draw_options_box_at_rules))
                    practice_settings_changed();
                break;
        }
        current = choice;
    }
}
