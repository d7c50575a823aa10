// SPDX-License-Identifier: GPL-3.0-or-later
// What the PC gave the program besides the screen: the keyboard, the
// speaker, the clocks and the calendar, and the link between the in-memory
// console (console.h) and whatever shows it.
//
// Two drivers implement this header, chosen at link time:
//   terminal_driver.cpp  the real terminal, on ncursesw (the program);
//   headless_driver.cpp  a scripted keyboard, recorded tones and a settable
//                        clock for tests (headless.h adds their controls).
//
// Keys come in the PC's convention: a character key is its code page 850
// byte (1-255); an extended key is a 0 byte followed by its scan code.
// Mouse reports come beside them as mouse events, never as characters.
#pragma once

#include <cstdint>
#include <string>

enum class MouseAction : uint8_t {
    Press,
    Release,
    Drag,
    WheelUp,
    WheelDown,
    Other,  // a wheel sideways, an extra button, a move with no button
};

inline constexpr int MOUSE_LEFT = 0;
inline constexpr int MOUSE_MIDDLE = 1;
inline constexpr int MOUSE_RIGHT = 2;
inline constexpr int MOUSE_NO_BUTTON = 3;

// What the mouse did and where: a console position (column 1-80, line
// 1-25), or column and line 0 when it was outside the 80x25 screen.
struct MouseEvent {
    MouseAction action = MouseAction::Other;
    int button = MOUSE_NO_BUTTON;  // for Press, Release and Drag
    int column = 0;
    int line = 0;
    bool shift = false, alt = false, ctrl = false;
    bool operator==(const MouseEvent&) const = default;
};

// One piece of input: a character of the keyboard, or a mouse event.
struct DriverInput {
    bool is_mouse = false;
    int character = 0;
    MouseEvent mouse;
};

// Takes over the display and keyboard. The terminal driver enters the
// alternate screen and raw mode; it returns false (with the terminal left
// as it was) when there is no usable terminal. Idempotent.
bool driver_start();
// Why the last driver_start returned false, in the program's words
// (UTF-8, with a remedy where there is one): no terminal on standard input
// and output, a TERM unset, unknown to terminfo or that cannot place the
// cursor. Empty when it did not fail.
std::string driver_start_problem();
// Gives the display and keyboard back as they were found. Safe to call
// more than once, and without a start.
void driver_stop();

// Shows the console on the display now. Called by the keyboard and tone
// functions below before they wait, so callers rarely need it.
void driver_present();
// Shows the console if the display has not been brought up to date for a
// few tens of milliseconds; cheap enough to call on every progress step.
void driver_present_if_due();

// The next character of the keyboard or mouse event, waiting for one. A
// character is a code page 850 byte, or 0 followed (at the next call) by a
// scan code, which always follows its 0 at once.
DriverInput driver_read_input();
// Drops every character and mouse event that came before and has not been
// read, then shows the console: the type-ahead, typed before the user could
// see what is on the screen now.
void driver_discard_input();
// True when a character is waiting; never waits. Drops waiting mouse
// events.
bool driver_char_waiting();
// Waits until a character is waiting or the time has passed, without
// using the processor meanwhile; true when a character is waiting. Drops
// mouse events.
bool driver_wait_for_char(int milliseconds);

// True while Caps Lock is on, where the platform lets a program read it;
// false elsewhere.
bool driver_caps_lock();

// Starts a tone for the duration and returns at once: keys are read while
// it sounds. A tone asked for while another still sounds is dropped, and
// the running one goes on (platform/tone_gate.h).
void driver_tone(int frequency, int milliseconds);

// Clock ticks since local midnight at 18.2 a second (a 32-bit count, as the
// PC's timer kept it).
uint32_t driver_clock_ticks();
// Ticks at the same rate from a clock that never goes back (for elapsed
// times, which must not turn negative across midnight).
int64_t driver_monotonic_ticks();

// Milliseconds of the same clock, read without taking a test's queued
// tick readings: when keys were pressed.
int64_t driver_monotonic_ms();
// Milliseconds of that clock during which the user could not play: the
// program stopped (a suspend, SIGTSTP) or the window too small to show the
// screen, from the start of the run up to now. A game clock leaves them out.
int64_t driver_unplayable_ms();

struct CalendarDate {
    int year;   // for example 2026
    int month;  // 1-12
    int day;    // 1-31
};
CalendarDate driver_today();
