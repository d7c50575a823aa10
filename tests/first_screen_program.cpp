// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the program's first screen on the headless driver, the 25 lines
// of 80 characters as the terminal and the page show them (UTF-8), for
// the browser check to compare with the page's.
#include <cstdio>
#include <string>

#include "app/program.h"
#include "platform/console.h"
#include "platform/display_mapping.h"
#include "platform/headless.h"
#include "platform/web_screen.h"

int main() {
    headless_reset();
    try {
        run_program();
    } catch (const OutOfKeys&) {
        // The first read of a key: the first screen is drawn.
    }
    for (int line = 1; line <= SCREEN_LINES; ++line) {
        std::string text;
        for (int column = 1; column <= SCREEN_COLUMNS; ++column)
            append_utf8(text, glyph_for_byte(console_cell(column, line).character));
        std::printf("%s\n", text.c_str());
    }
    return 0;
}
