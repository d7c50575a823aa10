// The keyboard of the real terminal: curses' decoded keys and typed
// characters turned into the PC's character stream (key_decoding.h).
#include <curses.h>
#include <linux/kd.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <deque>

#include "platform/driver.h"
#include "platform/key_decoding.h"
#include "platform/terminal_session.h"

namespace {

// Characters decoded but not yet handed out (the scan code of an extended
// key, the second key of an ESC pair).
std::deque<int> pending;
int failed_blocking_reads = 0;

void queue_key(int key) {
    KeyChars chars = key_chars(key);
    for (int i = 0; i < chars.count; ++i)
        pending.push_back(chars.chars[i]);
}

void queue_function_key(wint_t code) {
    if (code == KEY_RESIZE) {
        driver_present();
        return;
    }
    if (code == KEY_MOUSE)
        return;
    const char* name = keyname(static_cast<int>(code));
    queue_key(name != nullptr ? key_for_key_name(name) : UNMAPPED_KEY);
}

// ESC and a character at once is Alt+character; a lone ESC arrives after
// the escape delay with nothing behind it.
void queue_escape() {
    wtimeout(stdscr, 0);
    wint_t next = 0;
    int result = wget_wch(stdscr, &next);
    if (result == OK) {
        if (int alt = alt_key_for_character(static_cast<char32_t>(next)); alt != 0) {
            queue_key(alt);
            return;
        }
        queue_key(27);
        queue_key(key_for_character(static_cast<char32_t>(next)));
        return;
    }
    queue_key(27);
    if (result == KEY_CODE_YES)
        queue_function_key(next);
}

// Reads what the terminal sends within the time (-1: waits for it) and
// queues its characters. Keys typed while the window is too small for the
// screen are dropped: the user cannot see what they would do.
void fetch(int milliseconds) {
    wtimeout(stdscr, milliseconds);
    wint_t code = 0;
    int result = wget_wch(stdscr, &code);
    if (result == ERR) {
        // A blocking read that keeps failing means the terminal is gone.
        if (milliseconds < 0 && ++failed_blocking_reads > 50) {
            raise(SIGHUP);
            usleep(100'000);
        }
        return;
    }
    failed_blocking_reads = 0;
    if (result == KEY_CODE_YES) {
        queue_function_key(code);
    } else if (code == 27) {
        queue_escape();
    } else {
        queue_key(key_for_character(static_cast<char32_t>(code)));
    }
    if (!terminal_window_fits()) {
        pending.clear();
        driver_present();
    }
}

int take() {
    int c = pending.front();
    pending.pop_front();
    return c;
}

}  // namespace

// Without the terminal (before the start, after the stop) there is no
// keyboard: a read gives ESC, with which every screen of the program ends.
int driver_read_char() {
    if (!terminal_session().active)
        return 27;
    if (pending.empty())
        driver_present();
    while (pending.empty())
        fetch(-1);
    return take();
}

bool driver_char_waiting() {
    if (!terminal_session().active)
        return false;
    if (pending.empty()) {
        driver_present_if_due();
        fetch(0);
    }
    return !pending.empty();
}

bool driver_wait_for_char(int milliseconds) {
    if (!terminal_session().active) {
        usleep(static_cast<useconds_t>(milliseconds > 0 ? milliseconds : 0) * 1000);
        return false;
    }
    if (!pending.empty())
        return true;
    driver_present();
    long long deadline = terminal_now_ms() + (milliseconds > 0 ? milliseconds : 0);
    do {
        long long left = deadline - terminal_now_ms();
        fetch(left > 0 ? static_cast<int>(left) : 0);
    } while (pending.empty() && terminal_now_ms() < deadline);
    return !pending.empty();
}

bool driver_caps_lock() {
    if (!terminal_session().active || !terminal_session().linux_console)
        return false;
    char flags = 0;
    if (ioctl(STDIN_FILENO, KDGKBLED, &flags) != 0)
        return false;
    return (flags & LED_CAP) != 0;
}
