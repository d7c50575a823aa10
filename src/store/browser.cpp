// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/browser.h"

#include <string>

#include "db/problem_fields.h"
#include "platform/console.h"
#include "problem_ui/display.h"
#include "text/cp850.h"
#include "ui/dialogs.h"
#include "ui/frame.h"
#include "ui/keyboard.h"
#include "ui/menu.h"
#include "ui/screen.h"

int32_t browse_position = 0;

namespace {

// The list is handed over without a length, so the closing 0 marks its end. A key added here with
// no branch in browse_problems would only draw the same record again.
const KeyCode BROWSER_KEYS[] = {KEY_UP,   KEY_DOWN,  KEY_HOME, KEY_END, KEY_PGUP,
                                KEY_PGDN, KEY_ENTER, KEY_ESC,  0};

// The status box: cells (12, 22) to (17, 57), lines 13 to 18.
constexpr int BOX_TOP = 12;
constexpr int BOX_LEFT = 22;
constexpr int BOX_BOTTOM = 17;
constexpr int BOX_RIGHT = 57;
constexpr int LABEL_COLUMN = 26;
constexpr int NUMBER_COLUMN = 46;
constexpr int NUMBER_LINE = 16;
constexpr int TOTAL_LINE = 17;
// The digits of the largest record number, 2147483647.
constexpr int NUMBER_WIDTH = 10;

void draw_status_box(int32_t record_count) {
    draw_grid(LINE_DOUBLE, LINE_DOUBLE, 1, 4, 1, 34, BOX_TOP, BOX_LEFT, COLOUR_BLACK, COLOUR_GREEN);
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_GREEN);
    set_emphasis(true);
    move_to(LABEL_COLUMN, 14);
    write_text("Estado de la base de problemas"_cp);
    set_emphasis(false);
    move_to(LABEL_COLUMN, NUMBER_LINE);
    write_text("Número de problema:"_cp);
    move_to(LABEL_COLUMN, TOTAL_LINE);
    write_text("Total de problemas: "_cp);
    set_foreground(COLOUR_LIGHT_GREY);
    move_to(NUMBER_COLUMN, TOTAL_LINE);
    write_unsigned(static_cast<uint32_t>(record_count), 1);
    show_help("ARRIBA: anterior. ABAJO: siguiente. INICIO: primero. FIN: último"_cp,
              "ENTER: analiza. ESC: anula."_cp);
}

// Positions count from 0 and the screen from 1, so position 0 is shown as 1.
void show_problem_number(int32_t position) {
    move_to(NUMBER_COLUMN, NUMBER_LINE);
    // Blanks the whole field first: going from 100 to 99 would otherwise leave the last 0 and read
    // 990.
    write_text(std::string(NUMBER_WIDTH, ' ').c_str());
    move_to(NUMBER_COLUMN, NUMBER_LINE);
    write_unsigned(static_cast<uint32_t>(position) + 1, 1);
}

// The next key; a click on the menu bar, or one asked for already, is ESC.
KeyCode next_key() {
    for (;;) {
        const KeyOrClick in = wait_key_or_leave(BROWSER_KEYS);
        if (in.key != 0)
            return in.key;
    }
}

}  // namespace

// The step of PGUP and PGDN: the smallest power of ten, from 10 up, that crosses the table in
// about 100 steps. 1009 records give 10 (1009 / 10 is 100), 1010 give 100, and 250000 give 10000.
int32_t browse_page_size(int32_t record_count) {
    int32_t page = 10;
    while (record_count / page > 100 && page < 1'000'000'000)
        page *= 10;
    return page;
}

// Returns true on ENTER, with the record shown copied to problem; on ESC problem is left
// untouched. browse_position outlives the call, so the next one starts at the record last shown,
// even after ESC. It must lie between 0 and last on entry, as it is not checked here.
bool browse_problems(DbfTable& table, Problem& problem) {
    const int32_t last = table.record_count - 1;
    const int32_t page = browse_page_size(table.record_count);
    draw_status_box(table.record_count);
    Problem shown;
    KeyCode key = 0;
    while (key != KEY_ENTER && key != KEY_ESC) {
        // A record that cannot be read (the file cut while it is shown)
        // shows no values, never those of the record shown before.
        const bool read = dbf_read_record(table, browse_position);
        // problem_from_record is given only the table, so it has to follow a successful read of
        // the wanted record.
        shown = read ? problem_from_record(table) : Problem{};
        show_problem(shown);
        show_problem_number(browse_position);
        key = next_key();
        // Setting key back to 0 keeps the loop going, so an empty Problem is never handed back as
        // chosen.
        if (key == KEY_ENTER && !read) {
            error_tone();
            key = 0;
        } else if (key == KEY_HOME) {
            browse_position = 0;
        } else if (key == KEY_END) {
            browse_position = last;
        } else if (key == KEY_UP) {
            if (browse_position == 0) {
                error_tone();
            } else {
                --browse_position;
            }
        } else if (key == KEY_DOWN) {
            if (browse_position == last) {
                error_tone();
            } else {
                ++browse_position;
            }
        } else if (key == KEY_PGUP) {
            if (browse_position == 0) {
                error_tone();
            } else {
                browse_position = browse_position > page ? browse_position - page : 0;
            }
        } else if (key == KEY_PGDN) {
            if (browse_position == last) {
                error_tone();
            } else {
                // Compares the distance left instead of a sum that could overflow. With last 24
                // and page 10, position 13 goes to 23 and position 14 to 24.
                browse_position = last - browse_position > page ? browse_position + page : last;
            }
        }
    }
    if (key == KEY_ENTER) {
        problem = shown;
    }
    clear_area(COLOUR_BLACK, BOX_TOP, BOX_LEFT, BOX_BOTTOM, BOX_RIGHT);
    return key == KEY_ENTER;
}
