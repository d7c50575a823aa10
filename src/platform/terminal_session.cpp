// SPDX-License-Identifier: GPL-3.0-or-later
// The session and the window's size, which the driver and the keyboard
// both ask about: below both, so that neither calls the other for them.
#include "platform/terminal_session.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <ctime>

#include "platform/display_mapping.h"

TerminalSession& terminal_session() {
    static TerminalSession session;
    return session;
}

long long terminal_now_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

bool terminal_window_fits() {
    if (!terminal_session().active)
        return false;
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
        is_term_resized(size.ws_row, size.ws_col)) {
        resizeterm(size.ws_row, size.ws_col);
    }
    return place_screen(COLS, LINES).fits;
}
