// SPDX-License-Identifier: GPL-3.0-or-later
// The key table of the terminal driver: what a terminal reports (a typed
// character, or a function key that curses recognised and named) turned
// into keys in the PC's convention, a code page 850 byte (1-255) or 256 plus
// a PC scan code.
//
// Pure functions, so that the tests can check the whole table without a
// terminal; only terminal_keyboard.cpp asks curses for the names.
#pragma once

#include <array>
#include <string_view>

// The key of a character or sequence that has no PC key: 0 followed by scan
// code 0. No key list of the program holds it, so it is refused like any
// other key nobody asked for, and it is never 0.
inline constexpr int UNMAPPED_KEY = 256;

// The key of a typed character (a Unicode code point): its code page 850
// byte; ENTER for CR and LF, RETROCESO (8) for DEL (127); NUL (Ctrl-@, Ctrl-
// space) as the PC delivers it, 0 and scan code 3; UNMAPPED_KEY for a
// character code page 850 lacks.
int key_for_character(char32_t code);

// The key for ESC followed at once by the character, which is how terminals
// send Alt+key: the PC's Alt key for letters (either case), digits, "-" and
// "="; 0 when the pair is no Alt key (ESC and the character are then two
// keys).
int alt_key_for_character(char32_t code);

// The key for a function key by its curses name (as keyname() gives it:
// "KEY_UP", "KEY_F(11)", "KEY_BTAB", or an extended name such as "kUP5" for
// Ctrl-ARRIBA); UNMAPPED_KEY for a name with no PC key.
int key_for_key_name(std::string_view name);

// The characters the driver hands out for a key, in the order read_key
// takes them: one byte, or 0 and the scan code. count is 1 or 2.
struct KeyChars {
    std::array<int, 2> chars;
    int count;
};
KeyChars key_chars(int key);

// Typed UTF-8 put together byte by byte, where curses is not asked to (in
// a locale of plain ASCII, such as C, it would wait for ever on a byte it
// cannot decode, yet terminals type UTF-8 there too).
struct Utf8Typing {
    char32_t code = 0;
    int left = 0;  // continuation bytes still to come
};
// What one byte finishes: none, one or two characters. A broken or cut
// sequence is U+FFFD, which no key holds, so it is one refused key.
struct TypedCharacters {
    std::array<char32_t, 2> chars{};
    int count = 0;
};
TypedCharacters utf8_typing_take(Utf8Typing& typing, unsigned char byte);
// The escape delay passed within a character: what was begun ends.
TypedCharacters utf8_typing_timeout(Utf8Typing& typing);
