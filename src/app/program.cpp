// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program.h"

#include "app/analysis_menu.h"
#include "app/explain_menu.h"
#include "app/menu_items.h"
#include "app/options_menu.h"
#include "app/round_outcome.h"
#include "app/round_players.h"
#include "app/rounds_kept.h"
#include "app/settings.h"
#include "platform/driver.h"
#include "platform/random.h"
#include "problem_ui/entry_form.h"
#include "store/store.h"
#include "text/cp850.h"
#include "ui/dialogs.h"
#include "ui/frame.h"
#include "ui/keyboard.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace {

// Starts the screen, resets the shared state and lets the menu bar hand control to one screen at a
// time. Each screen returns to the same loop, which wipes the area under the bar and offers the
// item just used. The values are the item numbers of MAIN_MENU_ITEMS and must follow its order.
enum MainItem : int {
    MAIN_EXIT = 1,
    MAIN_EXPLAIN = 2,
    MAIN_ANALYSE = 3,
    MAIN_OPTIONS = 4,
};

// first_source: the analysis opens on that source's screen at once.
void main_loop(int first_source) {
    int initial = MAIN_ANALYSE;
    bool running = true;
    while (running) {
        int choice = menu_bar_choose(2, 2, 77, MAIN_MENU_ITEMS, initial);
        initial = choice;
        switch (choice) {
            case 0:
            case MAIN_EXIT:
                running = !ask_yes_no("¿Quieres terminar el programa?"_cp);
                // A refused ending leaves Salida highlighted.
                initial = MAIN_EXIT;
                break;
            case MAIN_EXPLAIN:
                explain_menu();
                break;
            case MAIN_ANALYSE:
                analysis_menu(first_source);
                first_source = 0;
                break;
            case MAIN_OPTIONS:
                options_menu();
                break;
        }
        clear_work_area();
    }
}

}  // namespace

void program_start_values() {
    settings_start();
    keyboard_start_values();
    analysis_menu_start_values();
    store_start_values();
    entry_form_start_values();
    practice_start_values();
    round_players_start();
    rounds_kept_start_values();
    menu_forget_bar();
}

namespace {

// The page's address: its problem in its entry form, as if chosen there
// from the source menu, or its error before the menu.
int open_start(const ProgramStart& start) {
    if (!start.error.empty())
        show_error(start.error.c_str());
    if (start.source != SOURCE_TYPED_NORMAL && start.source != SOURCE_TYPED_EXTENDED)
        return 0;
    (start.source == SOURCE_TYPED_NORMAL ? remembered_normal : remembered_extended) = start.problem;
    menu_bar_ask(MAIN_ANALYSE);
    return start.source;
}

}  // namespace

int run_program(const ProgramStart& start) {
    if (!screen_start())
        return 1;
    show_title_line(PROGRAM_TITLE, PROGRAM_VERSION, PROGRAM_AUTHOR, PROGRAM_DATE);
    random_seed(driver_clock_ticks() & 0xFFFFu);
    quiz_random = quiz_random_seeded(driver_clock_ticks());
    program_start_values();
    draw_grid(LINE_SINGLE, LINE_SINGLE, 1, 1, 1, 78, 1, 0, COLOUR_BLACK, COLOUR_GREEN);
    main_loop(open_start(start));
    screen_stop();
    return 0;
}
