// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web_keys.h"

#include <string>

#include "platform/key_table.h"
#include "text/cp850.h"

namespace {

struct NamedKey {
    std::string_view browser;  // KeyboardEvent.key
    std::string_view curses;   // the name key_for_key_name takes, or its stem
    bool cursor_block;         // the name is a stem of the modified forms
};

// Cursor-block keys name their modified forms as curses does: kUP5 is
// Ctrl-ARRIBA (key_table.h).
constexpr NamedKey NAMED_KEYS[] = {
    {"ArrowUp", "kUP", true},     {"ArrowDown", "kDN", true}, {"ArrowLeft", "kLFT", true},
    {"ArrowRight", "kRIT", true}, {"Home", "kHOM", true},     {"End", "kEND", true},
    {"PageUp", "kPRV", true},     {"PageDown", "kNXT", true}, {"Insert", "kIC", true},
    {"Delete", "kDC", true},
};

// What browsers call the keys that only change others, or wait for one.
constexpr std::string_view NO_KEYS[] = {
    "Shift",   "Control", "Alt",     "AltGraph",     "Meta",       "OS", "CapsLock",
    "NumLock", "Dead",    "Process", "Unidentified", "ScrollLock", "Fn", "Compose",
};

std::string_view cursor_modifier(WebModifiers m) {
    if (m.ctrl)
        return "5";
    if (m.alt)
        return "3";
    return "";
}

// F1-F12; Shift, Ctrl and Alt as terminals number them on (F13 is
// Shift-F1, F25 Ctrl-F1, F49 Alt-F1).
int function_key(int number, WebModifiers m) {
    const int group = m.ctrl ? 2 : m.alt ? 4 : m.shift ? 1 : 0;
    return key_for_key_name("KEY_F(" + std::to_string(number + 12 * group) + ")");
}

int function_number(std::string_view key) {
    if (key.size() < 2 || key.size() > 3 || key[0] != 'F')
        return 0;
    int number = 0;
    for (char c : key.substr(1)) {
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + (c - '0');
    }
    return number >= 1 && number <= 12 ? number : 0;
}

// One character typed: its byte; with Alt the PC's Alt key where there
// is one; with Ctrl a letter's control code. Ctrl and Alt together are
// AltGr on many keyboards, which types the character shown.
int character_key(char32_t code, WebModifiers m) {
    if (m.ctrl && m.alt)
        return key_for_character(code);
    if (m.alt) {
        const int alt = alt_key_for_character(code);
        return alt != 0 ? alt : key_for_character(code);
    }
    if (m.ctrl) {
        if ((code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z'))
            return static_cast<int>(code & 0x1F);
        if (code == ' ' || code == '@')
            return key_for_character(0);
    }
    return key_for_character(code);
}

}  // namespace

int web_key(std::string_view key, WebModifiers m) {
    for (std::string_view none : NO_KEYS) {
        if (key == none)
            return 0;
    }
    if (key.empty())
        return 0;
    std::size_t at = 0;
    const char32_t code = cp850_detail::decode_utf8(key.data(), key.size(), at);
    if (code != 0xFFFFFFFF && at == key.size())
        return character_key(code, m);
    if (key == "Enter")
        return 13;
    if (key == "Escape")
        return 27;
    if (key == "Backspace")
        return 8;
    if (key == "Tab")
        return m.shift ? key_for_key_name("KEY_BTAB") : 9;
    if (const int number = function_number(key); number != 0)
        return function_key(number, m);
    for (const NamedKey& named : NAMED_KEYS) {
        if (key == named.browser)
            return key_for_key_name(std::string(named.curses) + std::string(cursor_modifier(m)));
    }
    return UNMAPPED_KEY;
}
