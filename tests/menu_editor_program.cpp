// SPDX-License-Identifier: GPL-3.0-or-later
// A small program on the real-terminal driver for menu_editor_check.sh: the
// main menu bar, then the line editor on the file name field; each result
// is written on the screen ("Elegido: 2", "Texto: [...]"), and a last key
// ends the program.
#include <cstdio>
#include <string>

#include "app/menu_items.h"
#include "text/cp850.h"
#include "ui/frame.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace {

void write_at(int column, int line, const std::string& text) {
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_LIGHT_GREY);
    move_to(column, line);
    clear_line_end();
    write_text(text.c_str());
}

}  // namespace

int main() {
    if (!screen_start()) {
        std::fputs("menu_editor_program: hace falta un terminal.\n", stderr);
        return 1;
    }
    draw_grid(LINE_SINGLE, LINE_SINGLE, 1, 1, 1, 78, 1, 0, COLOUR_BLACK, COLOUR_GREEN);
    const int32_t choice = menu_bar_choose(2, 2, 77, MAIN_MENU_ITEMS, 3);
    write_at(3, 6, "Elegido: " + std::to_string(choice));
    const std::string text = edit_line("Numera.dbf", 36, 13, 21, COLOUR_RED, COLOUR_LIGHT_GREY);
    write_at(3, 17, "Texto: [" + text + "]");
    write_at(3, 18, "Tecla final: " + std::to_string(last_key));
    write_at(3, 20, "Pulsa una tecla para terminar."_cp);
    read_key();
    screen_stop();
    return 0;
}
