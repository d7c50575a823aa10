// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/key_table.h"

#include <algorithm>
#include <charconv>

#include "text/cp850.h"

namespace {

constexpr int extended(int scan_code) {
    return 256 + scan_code;
}

// Scan codes of the PC keyboard's letter rows, which Alt+letter delivers.
constexpr std::string_view ALT_LETTER_ROWS[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
constexpr int ALT_ROW_FIRST_SCAN[] = {16, 30, 44};

// Cursor-block keys by the stem of their curses name, with the PC codes
// plain, with Ctrl and with Alt. Shift gives the plain code on the PC.
struct CursorKey {
    std::string_view basic_name;     // "KEY_UP"
    std::string_view extended_stem;  // "kUP": kUP2 Shift, kUP3 Alt, kUP5 Ctrl ...
    int plain, ctrl, alt;            // scan codes
};
constexpr CursorKey CURSOR_KEYS[] = {
    {"KEY_UP", "kUP", 72, 141, 152},     {"KEY_DOWN", "kDN", 80, 145, 160},
    {"KEY_LEFT", "kLFT", 75, 115, 155},  {"KEY_RIGHT", "kRIT", 77, 116, 157},
    {"KEY_HOME", "kHOM", 71, 119, 151},  {"KEY_END", "kEND", 79, 117, 159},
    {"KEY_PPAGE", "kPRV", 73, 132, 153}, {"KEY_NPAGE", "kNXT", 81, 118, 161},
    {"KEY_IC", "kIC", 82, 146, 162},     {"KEY_DC", "kDC", 83, 147, 163},
};

struct NamedKey {
    std::string_view name;
    int key;
};
constexpr NamedKey OTHER_KEYS[] = {
    {"KEY_BTAB", extended(15)},
    // The entry's second MAY-TAB (TERM=linux: ESC [ Z beside kcbt's ESC TAB).
    {"kcbt2", extended(15)},
    {"KEY_ENTER", 13},
    {"KEY_BACKSPACE", 8},
    // The keypad of the Linux console and vt220-style Find/Select.
    {"KEY_A1", extended(71)},
    {"KEY_A3", extended(73)},
    {"KEY_B2", extended(76)},
    {"KEY_C1", extended(79)},
    {"KEY_C3", extended(81)},
    {"KEY_FIND", extended(71)},
    {"KEY_SELECT", extended(79)},
    // Shifted cursor keys with names of their own in curses.
    {"KEY_SR", extended(72)},
    {"KEY_SF", extended(80)},
    {"KEY_SLEFT", extended(75)},
    {"KEY_SRIGHT", extended(77)},
    {"KEY_SHOME", extended(71)},
    {"KEY_SEND", extended(79)},
    {"KEY_SPREVIOUS", extended(73)},
    {"KEY_SNEXT", extended(81)},
    {"KEY_SIC", extended(82)},
    {"KEY_SDC", extended(83)},
};

// F1-F12 alone and with Shift, Ctrl and Alt, as the PC numbers them.
int function_key_scan(int number) {
    // Terminals number the modified function keys on: F13-F24 are Shift,
    // F25-F36 Ctrl, F37-F48 Ctrl-Shift (no PC key), F49-F60 Alt.
    static constexpr int FIRST_TEN[] = {59, 84, 94, 0, 104};
    static constexpr int ELEVEN_TWELVE[] = {133, 135, 137, 0, 139};
    if (number < 1 || number > 60)
        return 0;
    int group = (number - 1) / 12;
    int index = (number - 1) % 12;
    if (index < 10)
        return FIRST_TEN[group] == 0 ? 0 : FIRST_TEN[group] + index;
    return ELEVEN_TWELVE[group] == 0 ? 0 : ELEVEN_TWELVE[group] + (index - 10);
}

int parse_function_key(std::string_view name) {
    constexpr std::string_view prefix = "KEY_F(";
    if (!name.starts_with(prefix) || !name.ends_with(")"))
        return -1;
    std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - 1);
    int number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size())
        return -1;
    return number;
}

// Modifier digits of the extended names: 2 Shift, 3 Alt, 4 Shift-Alt,
// 5 Ctrl, 6 Ctrl-Shift, 7 Ctrl-Alt.
int modified_cursor_key(const CursorKey& key, std::string_view modifier) {
    if (modifier.empty() || modifier == "2")
        return extended(key.plain);
    if (modifier == "3" || modifier == "4")
        return extended(key.alt);
    if (modifier == "5" || modifier == "6")
        return extended(key.ctrl);
    return UNMAPPED_KEY;
}

}  // namespace

int key_for_character(char32_t code) {
    if (code == 0)
        return extended(3);
    if (code == '\n' || code == '\r')
        return 13;
    if (code == 127)
        return 8;
    int byte = unicode_to_cp850(code);
    return byte > 0 ? byte : UNMAPPED_KEY;
}

int alt_key_for_character(char32_t code) {
    if (code >= 'A' && code <= 'Z')
        code += 'a' - 'A';
    if (code >= '1' && code <= '9')
        return extended(120 + static_cast<int>(code - '1'));
    if (code == '0')
        return extended(129);
    if (code == '-')
        return extended(130);
    if (code == '=')
        return extended(131);
    if (code < 'a' || code > 'z')
        return 0;
    for (int row = 0; row < 3; ++row) {
        std::size_t at = ALT_LETTER_ROWS[row].find(static_cast<char>(code));
        if (at != std::string_view::npos)
            return extended(ALT_ROW_FIRST_SCAN[row] + static_cast<int>(at));
    }
    return 0;
}

int key_for_key_name(std::string_view name) {
    if (int number = parse_function_key(name); number >= 0) {
        int scan = function_key_scan(number);
        return scan == 0 ? UNMAPPED_KEY : extended(scan);
    }
    for (const CursorKey& key : CURSOR_KEYS) {
        if (name == key.basic_name)
            return extended(key.plain);
        if (name.starts_with(key.extended_stem)) {
            std::string_view modifier = name.substr(key.extended_stem.size());
            if (modifier.size() <= 1 && std::all_of(modifier.begin(), modifier.end(),
                                                    [](char c) { return c >= '2' && c <= '7'; })) {
                return modified_cursor_key(key, modifier);
            }
        }
    }
    for (const NamedKey& key : OTHER_KEYS) {
        if (name == key.name)
            return key.key;
    }
    return UNMAPPED_KEY;
}

KeyChars key_chars(int key) {
    if (key >= 1 && key <= 255)
        return KeyChars{{key, 0}, 1};
    if (key >= 256 && key <= 511)
        return KeyChars{{0, key - 256}, 2};
    return KeyChars{{0, 0}, 2};
}

TypedCharacters utf8_typing_take(Utf8Typing& typing, unsigned char byte) {
    TypedCharacters out;
    if (typing.left > 0) {
        if ((byte & 0xC0) == 0x80) {
            typing.code = (typing.code << 6) | (byte & 0x3Fu);
            if (--typing.left == 0)
                out.chars[out.count++] = typing.code;
            return out;
        }
        out.chars[out.count++] = U'\uFFFD';
        typing.left = 0;
    }
    if (byte < 0x80) {
        out.chars[out.count++] = byte;
    } else if (byte >= 0xC2 && byte <= 0xF4) {
        typing.left = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
        typing.code = byte & (byte >= 0xF0 ? 0x07u : byte >= 0xE0 ? 0x0Fu : 0x1Fu);
    } else {
        out.chars[out.count++] = U'\uFFFD';
    }
    return out;
}

TypedCharacters utf8_typing_timeout(Utf8Typing& typing) {
    TypedCharacters out;
    if (typing.left > 0)
        out.chars[out.count++] = U'\uFFFD';
    typing = Utf8Typing{};
    return out;
}
