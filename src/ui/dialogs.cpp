// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs.h"

#include <cstring>
#include <string>

#include "platform/driver.h"
#include "text/cp850.h"
#include "ui/frame.h"
#include "ui/keyboard.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/text.h"

namespace {

const KeyCode YES_NO_KEYS[] = {'s', 'S', KEY_ENTER, 'n', 'N', KEY_ESC, 0};
const KeyCode SPACE_KEYS[] = {KEY_SPACE, 0};

constexpr int MESSAGE_WIDTH = 80;

// The answers of a question on line 24: "ENTER, s: Sí." in columns 1-13,
// "ESC, n: No" in columns 16-25.
constexpr int YES_LAST_COLUMN = 13;
constexpr int NO_FIRST_COLUMN = 16;
constexpr int NO_LAST_COLUMN = 25;

// Whether a click is on the help lines, where a message waits.
bool on_help_lines(const MouseEvent& mouse) {
    return mouse.line == 23 || mouse.line == 24;
}

// 1 for a click on the yes answer, 0 on the no answer, -1 elsewhere.
int answer_clicked(const MouseEvent& mouse) {
    if (mouse.line != 24)
        return -1;
    if (mouse.column >= 1 && mouse.column <= YES_LAST_COLUMN)
        return 1;
    if (mouse.column >= NO_FIRST_COLUMN && mouse.column <= NO_LAST_COLUMN)
        return 0;
    return -1;
}

// Writes the message on line 23 and the prompt on line 24.
void write_help_pair(const char* message, int message_colour, const char* prompt,
                     int prompt_colour) {
    set_foreground(message_colour);
    move_to(1, 23);
    write_text_max(message, MESSAGE_WIDTH);
    set_foreground(prompt_colour);
    move_to(1, 24);
    write_text(prompt);
}

}  // namespace

bool ask_yes_no(const char* question) {
    clear_help_lines(COLOUR_BLACK);
    set_foreground(COLOUR_GREEN);
    move_to(1, 24);
    write_text("ENTER, s: Sí.  ESC, n: No"_cp);
    set_foreground(COLOUR_LIGHT_GREY);
    move_to(1, 23);
    write_text_max(question, MESSAGE_WIDTH);
    // One blank after the question; past column 80 the move is ignored and
    // the cursor stays where the question ended.
    move_to(static_cast<int>(std::strlen(question)) + 2, 23);
    set_cursor_visible(true);
    // Only what is typed once the question shows answers it.
    discard_type_ahead();
    for (;;) {
        const KeyOrClick in = wait_key_or_click(YES_NO_KEYS);
        int answer = answer_clicked(in.mouse);
        if (in.key != 0)
            answer = in.key == KEY_ENTER || in.key == 'S' || in.key == 's' ? 1 : 0;
        if (answer >= 0) {
            clear_help_lines(COLOUR_BLACK);
            return answer == 1;
        }
    }
}

void show_wait(const char* message) {
    clear_help_lines(COLOUR_BLACK);
    const std::string text = text_join({message, "... "});
    set_foreground(COLOUR_GREEN);
    move_to(1, 24);
    write_text("Espera un momento, por favor."_cp);
    set_foreground(COLOUR_LIGHT_GREY);
    move_to(1, 23);
    write_text(text.c_str());
    set_cursor_visible(true);
    // The caller now works without reading keys, which is when a terminal
    // would otherwise be brought up to date.
    driver_present();
}

void show_error(const char* message) {
    clear_help_lines(COLOUR_RED);
    write_help_pair(message, COLOUR_LIGHT_GREY, "Pulsa ESPACIO para continuar: "_cp,
                    COLOUR_LIGHT_GREY);
    set_cursor_visible(true);
    tone(100, 1.0);
    for (;;) {
        const KeyOrClick in = wait_key_or_click(SPACE_KEYS);
        if (in.key != 0 || on_help_lines(in.mouse))
            break;
    }
    clear_help_lines(COLOUR_BLACK);
}

namespace {

void notice(const char* message, TypeAhead type_ahead, bool bar_leaves) {
    clear_help_lines(COLOUR_BLACK);
    write_help_pair(message, COLOUR_LIGHT_GREY, "Pulsa una tecla para continuar: "_cp,
                    COLOUR_GREEN);
    set_cursor_visible(true);
    if (type_ahead == TypeAhead::Discard)
        discard_type_ahead();
    for (;;) {
        const KeyOrClick in = read_key_or_click();
        if (in.key != 0 || on_help_lines(in.mouse) || (bar_leaves && menu_bar_clicked(in.mouse)))
            break;
    }
    clear_help_lines(COLOUR_BLACK);
}

}  // namespace

void show_notice(const char* message, TypeAhead type_ahead) {
    notice(message, type_ahead, false);
}

void show_page_notice(const char* message) {
    notice(message, TypeAhead::Keep, true);
}
