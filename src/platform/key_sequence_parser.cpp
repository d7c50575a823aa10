// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/key_sequence_parser.h"

#include <charconv>
#include <string_view>
#include <utility>

#include "platform/key_table.h"

namespace {

using State = InputDecoder::State;

constexpr char32_t ESC = 27;
// No sequence a terminal sends us has more parameter bytes than this; a
// longer one is still read to its end, as one refused key.
constexpr std::size_t MAX_PARAMETERS = 32;

// The application keypad of a VT100 (ESC O and a letter): ENTER, then from
// "j" on * + , - . / and the digits.
constexpr std::string_view KEYPAD_FROM_J = "*+,-./0123456789";

void add_key(DecodedInputs& out, int key) {
    out.items[out.count++] = DecodedInput{key, MouseEvent{}};
}

void add_mouse(DecodedInputs& out, const MouseEvent& mouse) {
    out.items[out.count++] = DecodedInput{0, mouse};
}

void reset(InputDecoder& d) {
    std::array<std::string, 2> back_tabs = std::move(d.back_tabs);
    d = InputDecoder{};
    d.back_tabs = std::move(back_tabs);
}

// True when ESC, the introducer ('[', 'O' or none), the parameters so far
// and the last character spell one of the entry's MAY-TAB sequences.
bool is_back_tab(const InputDecoder& d, char introducer, char32_t last) {
    if (last >= 0x80)
        return false;
    std::string sequence = "\x1b";
    if (introducer != 0)
        sequence += introducer;
    sequence += d.parameters;
    sequence += static_cast<char>(last);
    for (const std::string& back_tab : d.back_tabs) {
        if (!back_tab.empty() && back_tab == sequence)
            return true;
    }
    return false;
}

bool is_parameter_byte(char32_t c) {
    return c >= 0x20 && c <= 0x3F;  // intermediates 0x20-0x2F, parameters 0x30-0x3F
}

bool is_final_byte(char32_t c) {
    return c >= 0x40 && c <= 0x7E;
}

void add_parameter(InputDecoder& d, char32_t c) {
    if (d.parameters.size() < MAX_PARAMETERS) {
        d.parameters.push_back(static_cast<char>(c));
    } else {
        d.overlong = true;
    }
}

// The button code of an xterm report (low bits the button, 4 Shift, 8 Alt,
// 16 Ctrl, 32 motion, 64 wheel, 128 the extra buttons) as a mouse event.
MouseEvent mouse_from_code(int code, bool released, int column, int line) {
    MouseEvent e;
    e.shift = (code & 4) != 0;
    e.alt = (code & 8) != 0;
    e.ctrl = (code & 16) != 0;
    e.column = column;
    e.line = line;
    const int low = code & 3;
    if ((code & 128) != 0) {
        e.action = MouseAction::Other;
    } else if ((code & 64) != 0) {
        e.action = released   ? MouseAction::Other
                   : low == 0 ? MouseAction::WheelUp
                   : low == 1 ? MouseAction::WheelDown
                              : MouseAction::Other;
    } else if ((code & 32) != 0) {
        e.action = low == 3 ? MouseAction::Other : MouseAction::Drag;
        e.button = low;
    } else if (released || low == 3) {
        // The X10 report says only that some button went up.
        e.action = MouseAction::Release;
        e.button = low;
    } else {
        e.action = MouseAction::Press;
        e.button = low;
    }
    return e;
}

// "<b;x;y": three decimal numbers, the cells counted from 1.
bool parse_sgr(std::string_view text, int numbers[3]) {
    if (!text.starts_with('<'))
        return false;
    text.remove_prefix(1);
    for (int i = 0; i < 3; ++i) {
        std::size_t end = i < 2 ? text.find(';') : text.size();
        if (end == std::string_view::npos || end == 0 || end > 5)
            return false;
        auto [stop, error] = std::from_chars(text.data(), text.data() + end, numbers[i]);
        if (error != std::errc() || stop != text.data() + end)
            return false;
        text.remove_prefix(i < 2 ? end + 1 : end);
    }
    return numbers[1] >= 1 && numbers[2] >= 1;
}

// What the usual terminals send for the editing and function keys (xterm,
// VT220, rxvt, the Linux console), by their curses names: an entry that
// describes another terminal than the one in use (TERM=xterm-256color
// inside tmux, TERM=linux under a terminal emulator) leaves these
// unnamed, yet they are plainly the keys the user pressed.
struct CommonSequence {
    std::string_view parameters;
    char32_t final_byte;
    std::string_view key_name;
};
constexpr CommonSequence COMMON_CSI[] = {
    {"", 'A', "KEY_UP"},      {"", 'B', "KEY_DOWN"},    {"", 'C', "KEY_RIGHT"},
    {"", 'D', "KEY_LEFT"},    {"", 'H', "KEY_HOME"},    {"", 'F', "KEY_END"},
    {"", 'Z', "KEY_BTAB"},    {"1", '~', "KEY_HOME"},   {"2", '~', "KEY_IC"},
    {"3", '~', "KEY_DC"},     {"4", '~', "KEY_END"},    {"5", '~', "KEY_PPAGE"},
    {"6", '~', "KEY_NPAGE"},  {"7", '~', "KEY_HOME"},   {"8", '~', "KEY_END"},
    {"11", '~', "KEY_F(1)"},  {"12", '~', "KEY_F(2)"},  {"13", '~', "KEY_F(3)"},
    {"14", '~', "KEY_F(4)"},  {"15", '~', "KEY_F(5)"},  {"17", '~', "KEY_F(6)"},
    {"18", '~', "KEY_F(7)"},  {"19", '~', "KEY_F(8)"},  {"20", '~', "KEY_F(9)"},
    {"21", '~', "KEY_F(10)"}, {"23", '~', "KEY_F(11)"}, {"24", '~', "KEY_F(12)"},
};
constexpr CommonSequence COMMON_SS3[] = {
    {"", 'A', "KEY_UP"},   {"", 'B', "KEY_DOWN"}, {"", 'C', "KEY_RIGHT"}, {"", 'D', "KEY_LEFT"},
    {"", 'H', "KEY_HOME"}, {"", 'F', "KEY_END"},  {"", 'P', "KEY_F(1)"},  {"", 'Q', "KEY_F(2)"},
    {"", 'R', "KEY_F(3)"}, {"", 'S', "KEY_F(4)"},
};

// The key of a usual sequence, UNMAPPED_KEY for any other.
template <std::size_t N>
int common_sequence_key(const CommonSequence (&table)[N], std::string_view parameters,
                        char32_t final_byte) {
    for (const CommonSequence& s : table) {
        if (s.final_byte == final_byte && s.parameters == parameters)
            return key_for_key_name(s.key_name);
    }
    return UNMAPPED_KEY;
}

void finish_csi(InputDecoder& d, char32_t final_byte, DecodedInputs& out) {
    const bool alt = d.alt;
    if (!alt && !d.overlong && is_back_tab(d, '[', final_byte)) {
        reset(d);
        add_key(out, key_for_key_name("KEY_BTAB"));
        return;
    }
    if (d.parameters.empty() && final_byte == 'M' && !alt) {
        d.state = State::X10Mouse;
        d.x10_count = 0;
        return;
    }
    if (d.parameters.starts_with('<') && (final_byte == 'M' || final_byte == 'm')) {
        int numbers[3] = {};
        bool valid = !d.overlong && parse_sgr(d.parameters, numbers);
        reset(d);
        // An ESC just before a report was ESC on its own.
        if (alt)
            add_key(out, 27);
        if (valid)
            add_mouse(out, mouse_from_code(numbers[0], final_byte == 'm', numbers[1], numbers[2]));
        return;
    }
    const int key = alt || d.overlong ? UNMAPPED_KEY
                                      : common_sequence_key(COMMON_CSI, d.parameters, final_byte);
    reset(d);
    add_key(out, key);
}

void finish_ss3(InputDecoder& d, char32_t final_byte, DecodedInputs& out) {
    const bool plain = d.parameters.empty() && !d.alt && !d.overlong;
    const bool back_tab = !d.alt && !d.overlong && is_back_tab(d, 'O', final_byte);
    reset(d);
    if (back_tab) {
        add_key(out, key_for_key_name("KEY_BTAB"));
    } else if (plain && final_byte == 'M') {
        add_key(out, 13);
    } else if (plain && final_byte >= 'j' && final_byte <= 'y') {
        add_key(out, KEYPAD_FROM_J[final_byte - 'j']);
    } else {
        add_key(out, plain ? common_sequence_key(COMMON_SS3, "", final_byte) : UNMAPPED_KEY);
    }
}

DecodedInputs ground_character(InputDecoder& d, char32_t code) {
    DecodedInputs out;
    if (code == ESC) {
        d.state = State::Escape;
    } else {
        add_key(out, key_for_character(code));
    }
    return out;
}

}  // namespace

DecodedInputs decode_character(InputDecoder& d, char32_t code) {
    DecodedInputs out;
    switch (d.state) {
        case State::Ground:
            return ground_character(d, code);
        case State::Escape:
        case State::EscapeAgain: {
            const bool again = d.state == State::EscapeAgain;
            if (!again && is_back_tab(d, 0, code)) {
                reset(d);
                add_key(out, key_for_key_name("KEY_BTAB"));
            } else if (code == '[' || code == 'O') {
                d.state = code == '[' ? State::Csi : State::Ss3;
                d.alt = again;
            } else if (code == ESC && !again) {
                d.state = State::EscapeAgain;
            } else if (code == ESC) {
                // Alt-ESC, and a new ESC begins.
                add_key(out, UNMAPPED_KEY);
                d.state = State::Escape;
            } else {
                const int alt = again ? 0 : alt_key_for_character(code);
                reset(d);
                add_key(out, alt != 0 ? alt : UNMAPPED_KEY);
            }
            return out;
        }
        case State::Csi:
            if (is_parameter_byte(code)) {
                add_parameter(d, code);
            } else if (is_final_byte(code)) {
                finish_csi(d, code, out);
            } else if (code == ESC) {
                add_key(out, UNMAPPED_KEY);
                reset(d);
                d.state = State::Escape;
            } else {
                // Not part of any sequence: the broken one and it are one key.
                reset(d);
                add_key(out, UNMAPPED_KEY);
            }
            return out;
        case State::Ss3:
            if (code >= '0' && code <= ';') {
                add_parameter(d, code);
            } else if (is_final_byte(code)) {
                finish_ss3(d, code, out);
            } else if (d.parameters.empty() && !d.alt) {
                // Alt-O, then the character on its own.
                reset(d);
                add_key(out, alt_key_for_character('O'));
                DecodedInputs rest = ground_character(d, code);
                if (rest.count > 0)
                    out.items[out.count++] = rest.items[0];
            } else {
                reset(d);
                add_key(out, UNMAPPED_KEY);
                if (code == ESC)
                    d.state = State::Escape;
            }
            return out;
        case State::X10Mouse:
            d.x10[d.x10_count++] = code;
            if (d.x10_count == 3) {
                const auto byte = [](char32_t c) { return static_cast<int>(c) - 32; };
                MouseEvent e =
                    mouse_from_code(byte(d.x10[0]), false, byte(d.x10[1]), byte(d.x10[2]));
                reset(d);
                if (e.column >= 1 && e.line >= 1)
                    add_mouse(out, e);
            }
            return out;
    }
    return out;
}

DecodedInputs decode_named_key(InputDecoder& d, int key) {
    DecodedInputs out;
    switch (d.state) {
        case State::Ground:
            add_key(out, key);
            return out;
        case State::Escape:
        case State::EscapeAgain:
            // Alt with a function key, ENTER, RETROCESO ...
            reset(d);
            add_key(out, UNMAPPED_KEY);
            return out;
        case State::Csi:
        case State::Ss3:
            reset(d);
            add_key(out, UNMAPPED_KEY);
            add_key(out, key);
            return out;
        case State::X10Mouse:
            // A byte of the report that happened to spell a key.
            return decode_character(d, 0);
    }
    return out;
}

DecodedInputs decode_timeout(InputDecoder& d) {
    DecodedInputs out;
    const State state = d.state;
    const bool plain = d.parameters.empty() && !d.alt;
    reset(d);
    switch (state) {
        case State::Ground:
        case State::X10Mouse:  // a report cut short is dropped
            break;
        case State::Escape:
            add_key(out, 27);
            break;
        case State::Ss3:
            add_key(out, plain ? alt_key_for_character('O') : UNMAPPED_KEY);
            break;
        case State::EscapeAgain:
        case State::Csi:
            add_key(out, UNMAPPED_KEY);
            break;
    }
    return out;
}

void decoder_set_back_tabs(InputDecoder& d, std::string_view kcbt, std::string_view kcbt2) {
    d.back_tabs = {std::string(kcbt), std::string(kcbt2)};
}

bool decoder_in_sequence(const InputDecoder& d) {
    return d.state != State::Ground;
}

bool decoder_after_escape(const InputDecoder& d) {
    return d.state == State::Escape || d.state == State::EscapeAgain;
}
