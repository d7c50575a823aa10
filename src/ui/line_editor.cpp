// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/line_editor.h"

#include <algorithm>
#include <vector>

#include "platform/console.h"
#include "text/cp850.h"
#include "ui/dialogs.h"
#include "ui/frame.h"
#include "ui/screen.h"
#include "ui/text.h"

namespace {

// Long enough to idle near 0% CPU, short enough that the Caps Lock
// indicator follows the key at once.
constexpr int POLL_MILLISECONDS = 30;

// Row and column count cells from 0: column 21 with max 36 covers cells 21 to 56, which are
// console columns 22 to 57.
struct Field {
    int max;
    int row;
    int column;
    int background;
    int foreground;
};

// Clears the full width first, so a text that got shorter leaves no old characters behind. The
// output position ends after the text, so the caller must place the cursor again.
void draw_field(const Field& field, const char* text) {
    set_background(field.background);
    set_foreground(field.foreground);
    clear_area(field.background, field.row, field.column, field.row, field.column + field.max - 1);
    move_to(field.column + 1, field.row + 1);
    write_text(text);
}

// The zero fill supplies the terminator after the copied text. The original must be shorter than
// the buffer, which holds because it is cut to max and the buffer has max + 1 characters.
void put_original(std::vector<char>& working, std::string_view original) {
    std::fill(working.begin(), working.end(), '\0');
    std::copy(original.begin(), original.end(), working.begin());
}

}  // namespace

void show_help_notice(const char* text) {
    clear_area(COLOUR_RED, 22, 0, 22, 69);
    set_background(COLOUR_RED);
    set_foreground(COLOUR_LIGHT_GREY);
    move_to(1, 23);
    write_text_max(text, 70);
}

// Both words take nine cells, hence the trailing space, so either one fully covers the other.
void show_insert_mode(bool insert) {
    set_background(COLOUR_GREEN);
    set_foreground(COLOUR_BLACK);
    move_to(72, 23);
    write_text(insert ? "Insertar "_cp : "Sustituir"_cp);
}

void show_caps_state(bool caps) {
    move_to(72, 24);
    set_background(caps ? COLOUR_RED : COLOUR_GREEN);
    set_foreground(COLOUR_BLACK);
    write_text(caps ? "MAYUSCULA"_cp : "minúscula"_cp);
}

std::string edit_line(std::string_view text, int max, int row, int column, int background,
                      int foreground) {
    return edit_line(text, max, row, column, background, foreground, LineEditOptions{});
}

std::string edit_line(std::string_view text, int max, int row, int column, int background,
                      int foreground, const LineEditOptions& options) {
    const Field field{max, row, column, background, foreground};
    // The caller keeps the text within the field; a longer one is cut.
    const std::string_view original = text.substr(0, std::min<std::size_t>(text.size(), max));

    auto show_own_help = [&] {
        if (options.help_first != nullptr)
            show_help(options.help_first,
                      options.help_second != nullptr ? options.help_second : "");
        else
            show_help("Escribe y edita el texto. Puedes usar CURSOR, RETROCESO, SUPRIMIR"_cp,
                      "ENTER: acepta. ESC: anula. F4: original. F5: borra"_cp);
    };
    show_own_help();
    bool notice_shown = options.notice != nullptr;
    if (notice_shown)
        show_help_notice(options.notice);
    // The keys it reads: its own and the caller's end keys.
    std::vector<KeyCode> keys;
    if (options.end_keys != nullptr) {
        for (KeyList k = options.end_keys; *k != 0; ++k)
            keys.push_back(*k);
    }
    keys.insert(keys.end(), EDIT_KEYS.begin(), EDIT_KEYS.end());
    draw_rule(LINE_SINGLE, 22, 70, 23, 70, COLOUR_GREEN, COLOUR_BLACK);
    // The working text as the editor's buffer: max characters and the
    // terminator, as text_delete_at and text_open_at expect.
    std::vector<char> working(static_cast<std::size_t>(max) + 1, '\0');
    put_original(working, original);
    int pos = options.cursor_at_end ? std::min(static_cast<int>(original.size()), max - 1) : 0;
    bool insert = true;
    show_insert_mode(insert);
    bool shown_caps = caps_lock_on();
    show_caps_state(shown_caps);
    set_cursor_visible(true);
    draw_field(field, working.data());

    for (bool done = false; !done;) {
        move_to(column + pos + 1, row + 1);
        const KeyCode key = poll_key_from(keys.data());
        if (key != 0 && notice_shown) {
            notice_shown = false;
            show_own_help();
            draw_rule(LINE_SINGLE, 22, 70, 23, 70, COLOUR_GREEN, COLOUR_BLACK);
            show_insert_mode(insert);
            show_caps_state(shown_caps);
        }
        if (key == 0) {
            if (caps_lock_on() != shown_caps) {
                shown_caps = !shown_caps;
                show_caps_state(shown_caps);
                move_to(column + pos + 1, row + 1);
            }
            if (options.idle) {
                if (options.idle()) {
                    last_key = 0;
                    break;
                }
                // What it drew may have moved the output position.
                move_to(column + pos + 1, row + 1);
            }
            wait_for_key(POLL_MILLISECONDS);
            continue;
        }
        char* const buffer = working.data();
        if (key == KEY_BACKSPACE && options.backspace_on_empty_ends && buffer[0] == '\0')
            break;
        if (options.end_keys != nullptr && key_in_list(key, options.end_keys) != 0)
            break;
        switch (key) {
            case KEY_ENTER:
                done = true;
                break;
            case KEY_ESC:
                put_original(working, original);
                done = true;
                break;
            case KEY_F4:
                put_original(working, original);
                pos = 0;
                break;
            case KEY_F5:
                buffer[0] = '\0';
                pos = 0;
                break;
            case KEY_HOME:
                pos = 0;
                break;
            case KEY_END:
                pos = std::min(static_cast<int>(std::char_traits<char>::length(buffer)), max - 1);
                break;
            case KEY_LEFT:
                if (pos > 0)
                    --pos;
                break;
            case KEY_RIGHT:
                if (buffer[pos] != '\0' && pos + 1 != max)
                    ++pos;
                break;
            case KEY_INS:
                insert = !insert;
                show_insert_mode(insert);
                break;
            case KEY_DEL:
                text_delete_at(buffer, pos);
                break;
            case KEY_BACKSPACE:
                if (pos > 0)
                    --pos;
                text_delete_at(buffer, pos);
                break;
            default:  // a character 32-254
                if (buffer[pos] != '\0') {
                    if (insert)
                        text_open_at(buffer, pos, max);
                    buffer[pos] = static_cast<char>(key);
                } else {
                    buffer[pos] = static_cast<char>(key);
                    buffer[pos + 1] = '\0';
                }
                pos = std::min(pos + 1, max - 1);
                break;
        }
        draw_field(field, buffer);
    }
    clear_help_lines(COLOUR_BLACK);
    return std::string(working.data());
}
