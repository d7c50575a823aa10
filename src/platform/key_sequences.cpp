/*
 * Turns the stream of characters, named keys and pauses coming from a terminal into key and mouse
 * inputs, one step per call. The whole memory between calls is the InputDecoder the caller passes
 * in: its state says which sequence is open, and the remaining fields hold what that sequence has
 * collected. An ESC opens a sequence and yields nothing at once, so the caller must report a pause
 * through decode_timeout, or a lone ESC would stay pending. A sequence that ends, well or badly,
 * resets the decoder, and one that is not understood yields UNMAPPED_KEY so that its bytes are not
 * taken for typing.
 */
#include "platform/key_sequences.h"

#include <charconv>
#include <string_view>

#include "platform/key_decoding.h"

namespace {

using State = InputDecoder::State;

constexpr char32_t ESC = 27;
// No sequence a terminal sends us has more parameter bytes than this; a
// longer one is still read to its end, as one refused key.
constexpr std::size_t MAX_PARAMETERS = 32;

// The application keypad of a VT100 (ESC O and a letter): ENTER, then from
// "j" on * + , - . / and the digits.
constexpr std::string_view KEYPAD_FROM_J = "*+,-./0123456789";

// The index is not checked: items needs room for two, the most that one decoding call adds.
void add_key(DecodedInputs& out, int key) {
    out.items[out.count++] = DecodedInput{key, MouseEvent{}};
}

void add_mouse(DecodedInputs& out, const MouseEvent& mouse) {
    out.items[out.count++] = DecodedInput{0, mouse};
}

// Clears state, parameters and flags together. Anything still needed from the old sequence must be
// copied out first, and a new state set afterwards.
void reset(InputDecoder& d) {
    d = InputDecoder{};
}

bool is_parameter_byte(char32_t c) {
    return c >= 0x20 && c <= 0x3F;  // intermediates 0x20-0x2F, parameters 0x30-0x3F
}

bool is_final_byte(char32_t c) {
    return c >= 0x40 && c <= 0x7E;
}

void add_parameter(InputDecoder& d, char32_t c) {
    // The 33rd byte is not stored but sets overlong, so the sequence still runs on to its final
    // byte instead of spilling its tail as typed text.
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
    // The tests below run from the highest bit down because the low bits change meaning: 65 is 64
    // + 1, wheel down, not button 1, and 35 is 32 + 3, motion with no button held, which is Other
    // rather than Release.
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
        // For "<0;10;5" the fields are cut off as "0", "10" and "5". The last runs to the end of
        // the text, so a fourth number leaves from_chars short of the end and is refused. Five
        // characters at most keep each number within an int.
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

void finish_csi(InputDecoder& d, char32_t final_byte, DecodedInputs& out) {
    const bool alt = d.alt;
    // A bare ESC [ M is only the head of an X10 report: three more characters follow, so the
    // decoder is not reset here.
    if (d.parameters.empty() && final_byte == 'M' && !alt) {
        d.state = State::X10Mouse;
        d.x10_count = 0;
        return;
    }
    if (d.parameters.starts_with('<') && (final_byte == 'M' || final_byte == 'm')) {
        int numbers[3] = {};
        // Parsing has to come before the reset, because parse_sgr reads a view into d.parameters.
        bool valid = !d.overlong && parse_sgr(d.parameters, numbers);
        reset(d);
        // An ESC just before a report was ESC on its own.
        if (alt)
            add_key(out, 27);
        // A malformed report yields no input at all, not even a refused key.
        if (valid)
            add_mouse(out, mouse_from_code(numbers[0], final_byte == 'm', numbers[1], numbers[2]));
        return;
    }
    reset(d);
    add_key(out, UNMAPPED_KEY);
}

void finish_ss3(InputDecoder& d, char32_t final_byte, DecodedInputs& out) {
    const bool plain = d.parameters.empty() && !d.alt && !d.overlong;
    reset(d);
    if (plain && final_byte == 'M') {
        add_key(out, 13);
    } else if (plain && final_byte >= 'j' && final_byte <= 'y') {
        // The 16 letters "j" to "y" match the 16 characters of the string: "j" gives "*", and "p",
        // at index 6, gives "0".
        add_key(out, KEYPAD_FROM_J[final_byte - 'j']);
    } else {
        add_key(out, UNMAPPED_KEY);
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
            // ESC [ and ESC O always open a sequence here; whether the user meant Alt-O shows only
            // in what follows. A second ESC in front is remembered in alt.
            if (code == '[' || code == 'O') {
                d.state = code == '[' ? State::Csi : State::Ss3;
                d.alt = again;
            } else if (code == ESC && !again) {
                d.state = State::EscapeAgain;
            } else if (code == ESC) {
                // Alt-ESC, and a new ESC begins.
                add_key(out, UNMAPPED_KEY);
                d.state = State::Escape;
            } else {
                // ESC ESC and a character has no PC key, so the three become one refused key, as
                // does an ESC pair for which the Alt table returns 0.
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
            // Narrower than the CSI range, so that a space after ESC O, for instance, counts as
            // typing: the result is Alt-O (280) and then 32.
            if (code >= '0' && code <= ';') {
                add_parameter(d, code);
            } else if (is_final_byte(code)) {
                finish_ss3(d, code, out);
            } else if (d.parameters.empty() && !d.alt) {
                // Alt-O, then the character on its own.
                reset(d);
                add_key(out, alt_key_for_character('O'));
                // Runs after the reset, so an ESC here opens a fresh sequence and adds no second
                // key.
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
            // The index stays below 3, since the third character resets the decoder.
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
            // The broken sequence is refused but the key after it still counts, unlike after a
            // plain ESC, where both merge into one.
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
    // Taken before the reset, which would make it true every time.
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
            // ESC O followed by silence was Alt-O; with parameters or a second ESC it is a broken
            // sequence.
            add_key(out, plain ? alt_key_for_character('O') : UNMAPPED_KEY);
            break;
        case State::EscapeAgain:
        case State::Csi:
            add_key(out, UNMAPPED_KEY);
            break;
    }
    return out;
}

bool decoder_in_sequence(const InputDecoder& d) {
    return d.state != State::Ground;
}

bool decoder_after_escape(const InputDecoder& d) {
    // Turns false once "[" or "O" has been read, while decoder_in_sequence stays true until the
    // sequence ends.
    return d.state == State::Escape || d.state == State::EscapeAgain;
}
