// SPDX-License-Identifier: GPL-3.0-or-later
// The parser of what a terminal sends after ESC, beside the key table
// (key_table.h): curses decodes the sequences its terminfo entry
// names and hands every other byte through, and this decoder turns those
// into keys and mouse events, so that nothing above it ever sees a raw
// sequence.
//
//   ESC and, within the escape delay, one character   Alt with that key: the
//                                                     PC's Alt key for a
//                                                     letter, digit, "-" or
//                                                     "=", else UNMAPPED_KEY
//   ESC alone (the delay passes)                      ESC (27)
//   the entry's back tab (kcbt, kcbt2: ESC TAB under   MAY-TAB, ahead of the
//   TERM=linux), and ESC [ Z under every TERM          Alt rule
//   ESC O and a keypad code (M, j-y)                  ENTER (13), * + , - . /
//                                                     and the digits
//   ESC [ < b ; x ; y M or m  (xterm's SGR report)    a mouse event
//   ESC [ M b x y             (the older X10 report)  a mouse event
//   a usual ESC [ or ESC O sequence of the editing    that key (ESC [1~
//   and function keys that the entry does not name    INICIO, ESC [15~ F5 ...)
//   any other ESC [ ... final byte, ESC O x           UNMAPPED_KEY, once
//
// A sequence that is cut short, broken by a character that cannot be part
// of it, or overlong is one UNMAPPED_KEY (a mouse report: nothing); a
// sequence may arrive split over several reads. Pure, so that the tests
// can feed it any bytes; terminal_keyboard.cpp feeds it what curses reads.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/driver.h"

// What the decoder has seen of an unfinished sequence.
struct InputDecoder {
    enum class State : unsigned char {
        Ground,       // between keys
        Escape,       // after ESC
        EscapeAgain,  // after ESC ESC: Alt with what follows
        Csi,          // after ESC [
        Ss3,          // after ESC O
        X10Mouse,     // after ESC [ M, before its three bytes
    };
    State state = State::Ground;
    bool alt = false;        // the sequence came after ESC ESC
    std::string parameters;  // parameter and intermediate bytes so far
    bool overlong = false;   // more of them than a sequence of ours has
    std::array<char32_t, 3> x10{};
    int x10_count = 0;
    // The entry's sequences of MAY-TAB (kcbt, kcbt2), which a sequence
    // matches before any other rule; kept across sequences.
    std::array<std::string, 2> back_tabs;
};

// Tells the decoder the sequences the terminal's entry names for MAY-TAB
// (kcbt and kcbt2; an empty one names none).
void decoder_set_back_tabs(InputDecoder& decoder, std::string_view kcbt, std::string_view kcbt2);

// One decoded input: a key (1-255, or 256 + scan code), or, with key 0, a
// mouse event in the terminal's own cell numbers (from 1 at the top left
// of the window).
struct DecodedInput {
    int key = 0;
    MouseEvent mouse;
};

// What one step finished: none, one or two inputs.
struct DecodedInputs {
    std::array<DecodedInput, 2> items;
    int count = 0;
};

// A typed character (a Unicode code point) as curses handed it through.
DecodedInputs decode_character(InputDecoder& decoder, char32_t code);
// A key that curses decoded whole from a sequence its entry names (as
// key_for_key_name gives it).
DecodedInputs decode_named_key(InputDecoder& decoder, int key);
// The escape delay passed with nothing more: whatever was begun ends.
DecodedInputs decode_timeout(InputDecoder& decoder);

// True while the decoder is inside a sequence: the reader should look for
// more within the escape delay, then call decode_timeout.
bool decoder_in_sequence(const InputDecoder& decoder);
// True when curses has already waited the escape delay for what comes
// next (it holds back ESC until then), so that a reader need not wait
// again.
bool decoder_after_escape(const InputDecoder& decoder);
