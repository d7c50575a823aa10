// SPDX-License-Identifier: GPL-3.0-or-later
// The signals of the real terminal: what a handler may do is write and set
// terminal modes, so everything it writes is prepared when the terminal is
// taken.
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include "platform/terminal_session.h"

namespace {

struct SignalState {
    // Put back: leave the alternate screen, normal cursor and attributes,
    // keypad and mouse off, then the modes found at start.
    struct termios modes_found = {};
    char restore_text[512] = {};
    std::size_t restore_length = 0;
    // Taken again after a stop: the program's modes, then the alternate
    // screen, keypad and mouse reports.
    struct termios program_modes = {};
    char enter_text[256] = {};
    std::size_t enter_length = 0;
    bool speaker = false;
    volatile sig_atomic_t armed = 0;
    volatile sig_atomic_t redraw_all = 0;
    volatile sig_atomic_t continued = 0;
    bool installed = false;
};

SignalState state;
// Lock-free, so that a handler may add to it.
std::atomic<long long> stopped_ms{0};
static_assert(std::atomic<long long>::is_always_lock_free);

long long now_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);  // safe in a handler
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

constexpr int FATAL_SIGNALS[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGABRT};

void write_all(const char* text, std::size_t length) {
    std::size_t done = 0;
    while (done < length) {
        ssize_t n = write(STDOUT_FILENO, text + done, length - done);
        if (n <= 0 && errno != EINTR)
            break;
        if (n > 0)
            done += static_cast<std::size_t>(n);
    }
}

void put_terminal_back() {
    if (state.speaker)
        ioctl(STDIN_FILENO, KIOCSOUND, 0);
    write_all(state.restore_text, state.restore_length);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &state.modes_found);
}

void set_handler(int signal_number, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
}

// Restores the terminal, then dies of the signal as if nothing had caught
// it, so the parent sees the usual status.
void on_fatal_signal(int signal_number) {
    if (state.armed != 0) {
        state.armed = 0;
        put_terminal_back();
    }
    std::signal(signal_number, SIG_DFL);
    raise(signal_number);
}

// Back from a stop (after a suspend, or a SIGSTOP that never let the
// program put anything back): the program's modes and screen again.
void on_continue(int) {
    if (state.armed == 0)
        return;
    int saved_errno = errno;
    tcsetattr(STDIN_FILENO, TCSADRAIN, &state.program_modes);
    write_all(state.enter_text, state.enter_length);
    state.redraw_all = 1;
    state.continued = 1;
    errno = saved_errno;
}

// Ctrl-Z in a shell, or kill -TSTP: the terminal as on exit, then the stop
// itself. The stop's own action runs with this handler out of the way.
void on_suspend(int signal_number) {
    int saved_errno = errno;
    if (state.armed != 0)
        put_terminal_back();
    std::signal(signal_number, SIG_DFL);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signal_number);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    state.continued = 0;
    const long long stopped_at = now_ms();
    raise(signal_number);
    stopped_ms += now_ms() - stopped_at;
    // Continued, and on_continue has taken the terminal again; or the
    // kernel dropped the stop (a process group with no shell to resume it),
    // and the program takes the terminal back at once.
    set_handler(signal_number, on_suspend);
    if (state.continued == 0)
        on_continue(SIGCONT);
    errno = saved_errno;
}

bool ignored(int signal_number) {
    struct sigaction previous = {};
    sigaction(signal_number, nullptr, &previous);
    return previous.sa_handler == SIG_IGN;
}

void copy_text(const std::string& text, char* to, std::size_t room, std::size_t& length) {
    length = std::min(text.size(), room);
    std::memcpy(to, text.data(), length);
}

}  // namespace

void terminal_signals_install() {
    if (state.installed)
        return;
    state.installed = true;
    for (int signal_number : FATAL_SIGNALS) {
        if (!ignored(signal_number))  // nohup and the like stay in force
            set_handler(signal_number, on_fatal_signal);
    }
    // Curses' own would leave the mouse reports on and the keypad off
    // across a suspend.
    if (!ignored(SIGTSTP))
        set_handler(SIGTSTP, on_suspend);
    set_handler(SIGCONT, on_continue);
}

void terminal_signals_arm(const struct termios& found, const struct termios& program,
                          const std::string& restore, const std::string& enter, bool speaker) {
    state.armed = 0;
    state.modes_found = found;
    state.program_modes = program;
    copy_text(restore, state.restore_text, sizeof state.restore_text, state.restore_length);
    copy_text(enter, state.enter_text, sizeof state.enter_text, state.enter_length);
    state.speaker = speaker;
    state.redraw_all = 0;
    state.armed = 1;
}

void terminal_signals_disarm() {
    state.armed = 0;
}

long long terminal_stopped_ms() {
    return stopped_ms.load();
}

bool terminal_redraw_pending() {
    return state.redraw_all != 0;
}

bool terminal_take_redraw() {
    if (state.redraw_all == 0)
        return false;
    state.redraw_all = 0;
    return true;
}
