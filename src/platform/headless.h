// SPDX-License-Identifier: GPL-3.0-or-later
// Controls of the headless driver, for tests: the keys the keyboard will
// deliver, the tones sounded, the clock, Caps Lock and the calendar, and
// readers of the console's cells.
//
// A test that needs more keys than it scripted fails at once: the keyboard
// throws OutOfKeys instead of waiting for ever.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/driver.h"

struct OutOfKeys : std::runtime_error {
    OutOfKeys() : std::runtime_error("the test ran out of scripted keys") {}
};

struct RecordedTone {
    int frequency;
    int milliseconds;
    bool operator==(const RecordedTone&) const = default;
};

// Back to a fresh machine: blank console in colour text mode, no keys, no
// tones, clock at 0, Caps Lock off, date 2026-12-22.
void headless_reset();

// Queues key codes as the keyboard delivers them: codes 1-255 as one
// character, codes 256 and up as 0 followed by code - 256.
void headless_push_keys(std::initializer_list<int> keys);
void headless_push_key(int key);
// Queues every byte of a code page 850 text as a character key.
void headless_push_text(const std::string& cp850);
// Queues a mouse event after the keys queued so far; a click is a press
// and a release of the left button at the console position, as terminals
// report it, and a wheel step a wheel event there.
void headless_push_mouse(const MouseEvent& event);
void headless_push_click(int column, int line);
void headless_push_wheel(bool up, int column, int line);
// While on, what is queued counts as typed ahead: it was already waiting
// when whatever screen reads it was drawn, and a screen that drops the
// type-ahead drops it (from the front of the queue up to the first input
// queued while off). Off after a reset.
void headless_type_ahead(bool on);
// Characters and mouse events still queued (an extended key counts two).
std::size_t headless_chars_left();

// Called when a read or a timed wait finds no key, before OutOfKeys is
// thrown; it may queue keys or change Caps Lock. While a hook is set, a
// timed wait that still finds nothing returns as a timeout (up to 1000
// times, then OutOfKeys). Cleared by headless_reset.
void headless_on_idle(void (*hook)());

// Every tone the program asked for, sounded or dropped.
const std::vector<RecordedTone>& headless_tones();
// The tones that sounded, by the rule of the terminal (platform/
// tone_gate.h) on the millisecond clock below: one asked for while another
// sounds is dropped.
struct SoundedTone {
    RecordedTone tone;
    int64_t at_ms;  // when it started
    bool operator==(const SoundedTone&) const = default;
};
const std::vector<SoundedTone>& headless_sounded_tones();
void headless_clear_tones();

// The millisecond clock of tones, apart from the tick clock below so
// that scripted ticks stay in step. Like the terminal's, it does not move
// while a tone sounds (a tone never holds the program up); only the test
// moves it. 0 after a reset.
void headless_advance_clock_ms(int64_t milliseconds);
int64_t headless_clock_ms();

// The tick clock: every reading returns the current value. Readings queued with
// headless_queue_clock_readings are returned first, one a reading, and each
// becomes the current value.
void headless_set_clock_ticks(uint32_t ticks);
void headless_queue_clock_readings(std::initializer_list<uint32_t> ticks);

// What driver_unplayable_ms reports: time the test says the program was
// stopped or the window too small. 0 after a reset.
void headless_set_unplayable_ms(int64_t milliseconds);

void headless_set_caps_lock(bool on);
void headless_set_date(CalendarDate date);
// How often the console was presented (driver_present and due presents).
int headless_present_count();
// Called at every present, after it is counted; cleared by headless_reset.
void headless_on_present(void (*hook)());

// Readers of the console. Lines and columns are console positions (1-based).
std::string screen_line(int line);       // the 80 code page 850 bytes
std::string screen_line_utf8(int line);  // the same, as UTF-8, trailing blanks cut
std::string screen_text(int column, int line, int length);  // code page 850 bytes
int cell_foreground(int column, int line);
int cell_background(int column, int line);
