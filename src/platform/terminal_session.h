// SPDX-License-Identifier: GPL-3.0-or-later
// What the files of the terminal driver share: whether the terminal is
// taken over, what the keyboard and speaker of a Linux console allow, and
// the window size check. The set-up and presenting (terminal_driver.cpp)
// use the signals, terminfo and session files, which never call back; the
// keyboard and the tones use the driver (to present, to stop) and it never
// uses them. No curses here: its KEY_ macros would clash with the
// program's key names.
#pragma once

#include <termios.h>

#include <string>

#include "platform/display_mapping.h"

struct TerminalSession {
    bool active = false;         // between driver_start and driver_stop
    bool linux_console = false;  // standard input is a Linux virtual console
    bool speaker = false;        // the console's tone ioctl works
    // The notice of a window too small, or its question whether to end.
    TooSmallNotice too_small = TooSmallNotice::Shown;
    // Which start this session is, counted from 1: the keyboard readies
    // itself for each new one.
    unsigned number = 0;
};

TerminalSession& terminal_session();

// Brings the window size up to date after a resize; true when the screen
// fits (80x24 at least, display_mapping.h). While it does not, the notice
// is shown and keys but its own are dropped.
bool terminal_window_fits();
// Milliseconds the window has been too small for the screen, as the fit
// checks saw it (a stop inside that time left out), up to now.
long long terminal_unfit_ms();

// Empty when TERM names a terminal that the terminfo database describes
// and that can address the cursor; else why not, with a remedy (UTF-8).
// Leaves no terminal set up.
std::string terminal_type_problem();
// What puts the terminal back from the program's screen: mouse reports
// off (when they were turned on), normal attributes and cursor, keypad
// off, out of the alternate screen. Read after the terminal is set up.
std::string terminal_restore_text(bool mouse);
// What takes the terminal again after a stop: the alternate screen, the
// keypad, the mouse reports (when they were turned on).
std::string terminal_enter_text(bool mouse);
// What leaves the terminal clean at the end: nothing where it has an
// alternate screen (leaving it brings back what was there), its clearing
// where it has none (TERM=linux, vt100), or the program's last screen
// would stay above the shell's prompt. Read after the terminal is set up.
std::string terminal_leave_text();

// The signal handlers (terminal_signals.cpp), installed once before curses
// would install its own. A fatal signal (SIGTERM, SIGHUP, SIGINT, SIGQUIT,
// SIGABRT; those ignored stay so, as under nohup) puts the terminal back
// and dies of the signal; a suspend (SIGTSTP) puts it back and stops, and
// the continue (SIGCONT) takes it again for a full redraw.
void terminal_signals_install();
// What the handlers do while the terminal is taken, prepared beforehand
// because a handler may only write and set terminal modes: the modes found
// at start and the program's own, the text that puts the terminal back and
// the one that takes it again, and whether the speaker must be silenced.
void terminal_signals_arm(const struct termios& found, const struct termios& program,
                          const std::string& restore, const std::string& enter, bool speaker);
// Milliseconds spent stopped by suspends, over the run.
long long terminal_stopped_ms();
// The terminal is given back: the handlers leave it alone.
void terminal_signals_disarm();
// True when the terminal came back from a stop and the whole screen is
// yet to be drawn again (by the next present).
bool terminal_redraw_pending();
// The same, and the redraw counts as done.
bool terminal_take_redraw();

// The entry's mouse key (kmous), empty when it has none: whether the
// terminal reports the mouse at all. Read after the terminal is set up.
std::string terminal_mouse_key();
// A string capability of the entry (such as "kcbt"), empty when it has
// none. Read after the terminal is set up.
std::string terminal_string_capability(const char* name);

// xterm's mouse reports: a press and a release of each button and the
// wheel (1000), in SGR form (1006), which numbers any cell. A terminal
// that lacks the SGR form sends the older form, which the decoder reads
// too; one that lacks both ignores them.
inline constexpr const char* MOUSE_REPORTS_ON = "\x1b[?1000h\x1b[?1006h";
inline constexpr const char* MOUSE_REPORTS_OFF = "\x1b[?1006l\x1b[?1000l";

// Milliseconds of a clock that never goes back.
long long terminal_now_ms();
