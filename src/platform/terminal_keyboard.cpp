// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard and mouse of the real terminal: curses reads the input and
// decodes the sequences the terminfo entry names; the sequence decoder
// (key_sequence_parser.h) takes everything else; the result becomes the PC's
// character stream (key_table.h) and mouse events on the console.
#include <curses.h>
#include <linux/kd.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <cwchar>
#include <deque>

#include "platform/console.h"
#include "platform/display_mapping.h"
#include "platform/driver.h"
#include "platform/key_sequence_parser.h"
#include "platform/key_table.h"
#include "platform/terminal_session.h"

namespace {

struct TerminalKeyboard {
    // Decoded but not yet handed out: characters (the scan code of an
    // extended key among them) and mouse events, in the order they came.
    std::deque<DriverInput> pending;
    InputDecoder decoder;
    int failed_blocking_reads = 0;
    // A locale of plain ASCII: bytes are read one by one and typed UTF-8
    // put together here (key_table.h).
    bool bytes_only = false;
    Utf8Typing typing;
    unsigned session = 0;  // the session it was readied for
};

TerminalKeyboard keyboard;

void queue_char(int c) {
    keyboard.pending.push_back(DriverInput{false, c, MouseEvent{}});
}

// A report from the window's cells onto the console's positions; outside
// the console's screen it keeps column and line 0.
void queue_mouse(MouseEvent mouse) {
    ScreenPlacement placement = place_screen(COLS, LINES);
    const int column = mouse.column - placement.left;
    const int line = mouse.line - placement.top + placement.first_line - 1;
    const bool inside = column >= 1 && column <= SCREEN_COLUMNS && line >= placement.first_line &&
                        line <= SCREEN_LINES;
    mouse.column = inside ? column : 0;
    mouse.line = inside ? line : 0;
    keyboard.pending.push_back(DriverInput{true, 0, mouse});
}

void queue(const DecodedInputs& inputs) {
    for (int i = 0; i < inputs.count; ++i) {
        const DecodedInput& in = inputs.items[i];
        if (in.key == 0) {
            queue_mouse(in.mouse);
            continue;
        }
        KeyChars chars = key_chars(in.key);
        for (int j = 0; j < chars.count; ++j)
            queue_char(chars.chars[j]);
    }
}

void queue_typed(const TypedCharacters& typed) {
    for (int i = 0; i < typed.count; ++i)
        queue(decode_character(keyboard.decoder, typed.chars[static_cast<std::size_t>(i)]));
}

bool terminal_hung_up() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// As the hangup would: the terminal put back and the program dead of
// SIGHUP; where SIGHUP is ignored (nohup), the same restore and status 1,
// rather than reading a terminal that will never answer.
[[noreturn]] void end_without_terminal() {
    raise(SIGHUP);
    driver_stop();
    static constexpr char message[] = "numerante: se ha perdido el terminal.\n";
    ssize_t ignored = write(STDERR_FILENO, message, sizeof message - 1);
    (void)ignored;
    std::exit(1);
}

// The keys typed at the notice of a window too small answer it (ESC:
// whether to end; S ends the program as its own exit does); the rest are
// dropped.
void answer_too_small_notice() {
    TooSmallNotice& notice = terminal_session().too_small;
    for (std::size_t k = 0; k < keyboard.pending.size(); ++k) {
        const DriverInput& in = keyboard.pending[k];
        if (in.is_mouse)
            continue;
        if (in.character == 0) {
            ++k;  // an extended key: its scan code is no character
            continue;
        }
        notice = too_small_key(notice, in.character);
        if (notice == TooSmallNotice::End) {
            driver_stop();
            std::exit(0);
        }
    }
    keyboard.pending.clear();
}

// One read of what the terminal sent within the time (-1: waits for it),
// through the decoder. False when nothing came.
bool read_once(int milliseconds) {
    wtimeout(stdscr, milliseconds);
    wint_t code = 0;
    int result = 0;
    if (keyboard.bytes_only) {
        const int byte = wgetch(stdscr);
        result = byte == ERR ? ERR : byte >= KEY_MIN ? KEY_CODE_YES : OK;
        code = static_cast<wint_t>(byte);
    } else {
        result = wget_wch(stdscr, &code);
    }
    if (result == ERR) {
        queue_typed(utf8_typing_timeout(keyboard.typing));
        if (decoder_in_sequence(keyboard.decoder))
            queue(decode_timeout(keyboard.decoder));
        return false;
    }
    if (result != KEY_CODE_YES && keyboard.bytes_only) {
        queue_typed(utf8_typing_take(keyboard.typing, static_cast<unsigned char>(code)));
    } else if (result != KEY_CODE_YES) {
        queue(decode_character(keyboard.decoder, static_cast<char32_t>(code)));
    } else if (code == KEY_RESIZE) {
        driver_present();
    } else if (code != KEY_MOUSE) {
        const char* name = keyname(static_cast<int>(code));
        queue(decode_named_key(keyboard.decoder,
                               name != nullptr ? key_for_key_name(name) : UNMAPPED_KEY));
    }
    return true;
}

// Reads what the terminal sends within the time and, once a sequence has
// begun, the rest of it: bytes of one sequence may come in several reads,
// each within the escape delay of the one before. Keys typed while the
// window is too small for the screen answer its notice or are dropped: the
// user cannot see what they would do. False when nothing came.
bool fetch(int milliseconds) {
    if (!read_once(milliseconds)) {
        // A continue after a stop cuts the read short.
        if (terminal_redraw_pending())
            driver_present();
        // A hung-up terminal, or a blocking read that keeps failing: the
        // terminal is gone.
        if (terminal_hung_up() || (milliseconds < 0 && ++keyboard.failed_blocking_reads > 50))
            end_without_terminal();
        return false;
    }
    keyboard.failed_blocking_reads = 0;
    while (decoder_in_sequence(keyboard.decoder) || keyboard.typing.left > 0) {
        // Curses holds ESC back for the escape delay itself; inside a
        // sequence the next byte gets the delay again.
        read_once(decoder_after_escape(keyboard.decoder) ? 0 : get_escdelay());
    }
    if (!terminal_window_fits()) {
        answer_too_small_notice();
        driver_present();
    }
    return true;
}

void drop_mouse_events() {
    while (!keyboard.pending.empty() && keyboard.pending.front().is_mouse)
        keyboard.pending.pop_front();
}

// Whether there is a keyboard: the terminal is taken. For a session not
// seen yet it is readied first: nothing waiting, the entry's back-tab
// sequences known to the sequence parser.
bool keyboard_ready() {
    const TerminalSession& session = terminal_session();
    if (!session.active)
        return false;
    if (keyboard.session != session.number) {
        keyboard = TerminalKeyboard{};
        keyboard.session = session.number;
        keyboard.bytes_only = btowc(0xC3) == WEOF;
        decoder_set_back_tabs(keyboard.decoder, terminal_string_capability("kcbt"),
                              terminal_string_capability("kcbt2"));
    }
    return true;
}

}  // namespace

// Without the terminal (before the start, after the stop) there is no
// keyboard: a read gives ESC, with which every screen of the program ends.
DriverInput driver_read_input() {
    if (!keyboard_ready())
        return DriverInput{false, 27, MouseEvent{}};
    if (keyboard.pending.empty())
        driver_present();
    while (keyboard.pending.empty())
        fetch(-1);
    DriverInput in = keyboard.pending.front();
    keyboard.pending.pop_front();
    return in;
}

bool driver_char_waiting() {
    if (!keyboard_ready())
        return false;
    drop_mouse_events();
    if (keyboard.pending.empty()) {
        driver_present_if_due();
        fetch(0);
        drop_mouse_events();
    }
    return !keyboard.pending.empty();
}

bool driver_wait_for_char(int milliseconds) {
    if (!keyboard_ready()) {
        usleep(static_cast<useconds_t>(milliseconds > 0 ? milliseconds : 0) * 1000);
        return false;
    }
    drop_mouse_events();
    if (!keyboard.pending.empty())
        return true;
    driver_present();
    long long deadline = terminal_now_ms() + (milliseconds > 0 ? milliseconds : 0);
    do {
        long long left = deadline - terminal_now_ms();
        fetch(left > 0 ? static_cast<int>(left) : 0);
        drop_mouse_events();
    } while (keyboard.pending.empty() && terminal_now_ms() < deadline);
    return !keyboard.pending.empty();
}

void driver_discard_input() {
    if (!keyboard_ready())
        return;
    // Whole sequences are read, so that no half of one is left to be taken
    // for keys; a paste still arriving ends the reading after a bound.
    for (int reads = 0; reads < 100'000 && fetch(0); ++reads) {
    }
    keyboard.pending.clear();
    // Shown after the dropping, not before: a key typed once the screen
    // shows answers it, however slow the dropping was.
    driver_present();
}

bool driver_caps_lock() {
    if (!terminal_session().active || !terminal_session().linux_console)
        return false;
    char flags = 0;
    if (ioctl(STDIN_FILENO, KDGKBLED, &flags) != 0)
        return false;
    return (flags & LED_CAP) != 0;
}
