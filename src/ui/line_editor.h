// SPDX-License-Identifier: GPL-3.0-or-later
// The one-line text editor: the user types and edits a text in a field of
// one screen row, with the cursor keys, RETROCESO, SUPRIMIR, an insert /
// overwrite switch, F4 (back to the text it started with) and F5 (empty).
// While it runs the help lines show its key help and, right of a rule at
// column 71, the insert mode and the Caps Lock state, which follows the
// keyboard even while no key is pressed.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "ui/keyboard.h"

namespace line_editor_detail {
constexpr std::array<KeyCode, 11 + 223 + 1> make_edit_keys() {
    std::array<KeyCode, 11 + 223 + 1> keys{KEY_ENTER, KEY_ESC, KEY_LEFT, KEY_RIGHT,
                                           KEY_HOME,  KEY_END, KEY_INS,  KEY_BACKSPACE,
                                           KEY_DEL,   KEY_F4,  KEY_F5};
    for (int c = 32; c <= 254; ++c)
        keys[11 + c - 32] = c;
    keys.back() = 0;
    return keys;
}
}  // namespace line_editor_detail

// ENTER, ESC, the arrows left and right, INICIO, FIN, Insert, RETROCESO,
// SUPRIMIR, F4, F5 and every character from 32 to 254; ended by 0.
inline constexpr auto EDIT_KEYS = line_editor_detail::make_edit_keys();

// Edits in the field of max cells (1 to 80 - column) at cell (row, column)
// in the colours given, starting from the text, of which at most the first
// max characters are taken. Returns the edited text after ENTER, or the
// text passed in after ESC; last_key holds the key that ended it. The help
// lines are left black and empty, the field as last drawn.
std::string edit_line(std::string_view text, int max, int row, int column, int background,
                      int foreground);

// What a caller may change of the editor: its two help texts, a notice,
// where the cursor starts, and more ways to end it. last_key tells how it
// ended: 0 when idle ended it, KEY_BACKSPACE for RETROCESO on an empty
// line, or the end key.
struct LineEditOptions {
    const char* help_first = nullptr;  // null: the editor's own two texts
    const char* help_second = nullptr;
    bool cursor_at_end = false;
    bool backspace_on_empty_ends = false;
    // Called between polls while no key comes; true ends the editor with
    // the text as it stands.
    std::function<bool()> idle;
    // Keys besides ENTER and ESC that end the editor with the text as it
    // stands (ended by 0; null for none); they win over the editor's own.
    KeyList end_keys = nullptr;
    // Shown on line 23 in the error colours (light grey on red) instead of
    // help_first until the next key; null for none.
    const char* notice = nullptr;
};
std::string edit_line(std::string_view text, int max, int row, int column, int background,
                      int foreground, const LineEditOptions& options);

// The text on line 23 up to the rule at column 71, light grey on red.
void show_help_notice(const char* text);
// "Insertar " or "Sustituir" at column 72 of line 23, black on green.
void show_insert_mode(bool insert);
// "MAYUSCULA" (black on red) or "minúscula" (black on green) at column 72
// of line 24.
void show_caps_state(bool caps);
