// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explain_menu.h"

#include "app/explain_pages.h"
#include "app/menu_items.h"
#include "ui/dialogs.h"
#include "ui/frame.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace {

// Shows an introduction with a menu, then the page picked, and repeats until the menu returns 0.
// The item number less one indexes the table of pages, so the items and the table must keep the
// same order and length. Texts are lists walked up to their null pointer.
constexpr int PAGE_COUNT = 4;

void write_lines(const char* const* lines, int column, int first_line) {
    for (int i = 0; lines[i] != nullptr; ++i) {
        move_to(column, first_line + i);
        write_text(lines[i]);
    }
}

}  // namespace

void show_explanation_page(const char* const* lines) {
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_LIGHT_GREY);
    write_lines(lines, 11, 6);
    show_page_notice("");
}

void explain_menu() {
    static const char* const* const pages[PAGE_COUNT] = {PROBLEM_PAGE_LINES, PROGRAM_PAGE_LINES,
                                                         AUTHORS_PAGE_LINES, CONTACT_PAGE_LINES};
    int current = 1;
    for (;;) {
        clear_work_area();
        set_background(COLOUR_BLACK);
        set_foreground(COLOUR_LIGHT_GREY);
        write_lines(EXPLAIN_INTRO_LINES, 16, 7);
        int choice = menu_choose(11, 34, 14, 50, EXPLAIN_MENU_ITEMS, current);
        clear_work_area();
        if (choice == 0)
            return;
        show_explanation_page(pages[choice - 1]);
        // The menu then offers the page after the one just read.
        current = choice % PAGE_COUNT + 1;
    }
}
