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

namespace {

// The fit checks' record of a window too small: from the check that found
// it so to the one that found it fits again.
struct Unfit {
    long long since = -1;      // ms; -1 while the window fits
    long long stopped_at = 0;  // terminal_stopped_ms() then
    long long total = 0;       // ms, of the spells before
};
Unfit unfit;

void note_fit(bool fits) {
    if (!fits && unfit.since < 0) {
        unfit.since = terminal_now_ms();
        unfit.stopped_at = terminal_stopped_ms();
    } else if (fits && unfit.since >= 0) {
        unfit.total = terminal_unfit_ms();
        unfit.since = -1;
    }
}

}  // namespace

long long terminal_unfit_ms() {
    if (unfit.since < 0)
        return unfit.total;
    return unfit.total + terminal_now_ms() - unfit.since -
           (terminal_stopped_ms() - unfit.stopped_at);
}

bool terminal_window_fits() {
    if (!terminal_session().active)
        return false;
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
        is_term_resized(size.ws_row, size.ws_col)) {
        resizeterm(size.ws_row, size.ws_col);
    }
    const bool fits = place_screen(COLS, LINES).fits;
    note_fit(fits);
    return fits;
}
