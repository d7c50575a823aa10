// SPDX-License-Identifier: GPL-3.0-or-later
// The driver of the tests: nothing reaches a terminal.
#include <deque>

#include "platform/console.h"
#include "platform/headless.h"
#include "platform/tone_gate.h"
#include "text/cp850.h"

namespace {

// A queued input; typed ahead when it was waiting before the screen that
// reads it was drawn.
struct Queued {
    DriverInput in;
    bool typed_ahead;
};

struct HeadlessMachine {
    std::deque<Queued> chars;
    bool typing_ahead = false;
    std::vector<RecordedTone> tones;
    std::vector<SoundedTone> sounded;
    ToneGate tone_gate;
    int64_t clock_ms = 0;
    int64_t unplayable_ms = 0;
    std::deque<uint32_t> queued_ticks;
    uint32_t ticks = 0;
    bool caps_lock = false;
    CalendarDate date{2026, 12, 22};
    int presents = 0;
    int idle_waits = 0;
    void (*idle_hook)() = nullptr;
    void (*present_hook)() = nullptr;
};

HeadlessMachine machine;

// The type-ahead flag is stamped when the input is queued, so switching it later leaves earlier
// entries as they were.
void push_input(const DriverInput& in) {
    machine.chars.push_back(Queued{in, machine.typing_ahead});
}

void push_char(int c) {
    push_input(DriverInput{false, c, MouseEvent{}});
}

// Removes mouse events only up to the first character; those queued behind it stay in order.
void drop_mouse_events() {
    while (!machine.chars.empty() && machine.chars.front().in.is_mouse)
        machine.chars.pop_front();
}

// With readings 5 and 9 queued, successive calls give 5, 9, 9 and so on, since the last one
// becomes the current value.
uint32_t read_ticks() {
    if (!machine.queued_ticks.empty()) {
        machine.ticks = machine.queued_ticks.front();
        machine.queued_ticks.pop_front();
    }
    return machine.ticks;
}

}  // namespace

bool driver_start() {
    return true;
}
std::string driver_start_problem() {
    return "";
}
void driver_stop() {}
void driver_present() {
    ++machine.presents;
    if (machine.present_hook != nullptr)
        machine.present_hook();
}
void driver_present_if_due() {
    driver_present();
}

// The hook gets one chance to queue something. Unlike driver_wait_for_char, this hands out mouse
// events too and leaves idle_waits alone.
DriverInput driver_read_input() {
    if (machine.chars.empty() && machine.idle_hook != nullptr)
        machine.idle_hook();
    if (machine.chars.empty())
        throw OutOfKeys();
    DriverInput in = machine.chars.front().in;
    machine.chars.pop_front();
    return in;
}

bool driver_char_waiting() {
    drop_mouse_events();
    return !machine.chars.empty();
}

// With an idle hook an empty wait is a timeout, so a polling loop gets to
// see what the hook changed; a hook that never queues keys still ends.
bool driver_wait_for_char(int /*milliseconds*/) {
    drop_mouse_events();
    if (!machine.chars.empty())
        return true;
    // The hook is tested first, so waits without one throw at once and are not counted. With one,
    // the 1001st counted wait throws.
    if (machine.idle_hook == nullptr || ++machine.idle_waits > 1000)
        throw OutOfKeys();
    machine.idle_hook();
    // The hook may have queued mouse events, which must not count as a waiting character.
    drop_mouse_events();
    return !machine.chars.empty();
}

// Also counts as a present. Input queued while type-ahead was off stops the removal, even if
// typed-ahead entries follow it.
void driver_discard_input() {
    ++machine.presents;
    while (!machine.chars.empty() && machine.chars.front().typed_ahead)
        machine.chars.pop_front();
}

bool driver_caps_lock() {
    return machine.caps_lock;
}

void driver_tone(int frequency, int milliseconds) {
    machine.tones.push_back(RecordedTone{frequency, milliseconds});
    if (tone_gate_admit(machine.tone_gate, machine.clock_ms, milliseconds)) {
        machine.sounded.push_back(
            SoundedTone{RecordedTone{frequency, milliseconds}, machine.clock_ms});
    }
}

uint32_t driver_clock_ticks() {
    return read_ticks();
}
int64_t driver_monotonic_ticks() {
    return read_ticks();
}
int64_t driver_monotonic_ms() {
    return static_cast<int64_t>(machine.ticks) * 10000 / 182;
}
int64_t driver_unplayable_ms() {
    return machine.unplayable_ms;
}
CalendarDate driver_today() {
    return machine.date;
}

void headless_reset() {
    machine = HeadlessMachine{};
    console().video_mode = VIDEO_MODE_COLOUR_TEXT;
    console_reset();
}

void headless_push_key(int key) {
    // For example 327 is queued as 0 and then 71, two entries that driver_read_input returns one
    // at a time.
    if (key >= 256) {
        push_char(0);
        push_char(key - 256);
    } else {
        push_char(key);
    }
}

void headless_push_keys(std::initializer_list<int> keys) {
    for (int key : keys)
        headless_push_key(key);
}

void headless_push_text(const std::string& cp850) {
    // Without the cast, bytes from 0x80 up would turn negative where char is signed: 164 would
    // arrive as -92.
    for (char c : cp850)
        push_char(static_cast<unsigned char>(c));
}

void headless_push_mouse(const MouseEvent& event) {
    push_input(DriverInput{true, 0, event});
}

void headless_push_click(int column, int line) {
    MouseEvent press{MouseAction::Press, MOUSE_LEFT, column, line};
    headless_push_mouse(press);
    MouseEvent release = press;
    release.action = MouseAction::Release;
    headless_push_mouse(release);
}

void headless_push_wheel(bool up, int column, int line) {
    headless_push_mouse(MouseEvent{up ? MouseAction::WheelUp : MouseAction::WheelDown,
                                   MOUSE_NO_BUTTON, column, line});
}

void headless_type_ahead(bool on) {
    machine.typing_ahead = on;
}

std::size_t headless_chars_left() {
    return machine.chars.size();
}
void headless_on_idle(void (*hook)()) {
    machine.idle_hook = hook;
}
const std::vector<RecordedTone>& headless_tones() {
    return machine.tones;
}
const std::vector<SoundedTone>& headless_sounded_tones() {
    return machine.sounded;
}
// Empties the two lists only. The gate and the clock keep their state, so a tone still sounding
// can still make the next one drop.
void headless_clear_tones() {
    machine.tones.clear();
    machine.sounded.clear();
}
void headless_advance_clock_ms(int64_t milliseconds) {
    machine.clock_ms += milliseconds;
}
int64_t headless_clock_ms() {
    return machine.clock_ms;
}
// Readings already queued are still returned first, and they replace this value.
void headless_set_clock_ticks(uint32_t ticks) {
    machine.ticks = ticks;
}

void headless_queue_clock_readings(std::initializer_list<uint32_t> ticks) {
    machine.queued_ticks.insert(machine.queued_ticks.end(), ticks.begin(), ticks.end());
}

void headless_set_unplayable_ms(int64_t milliseconds) {
    machine.unplayable_ms = milliseconds;
}

void headless_set_caps_lock(bool on) {
    machine.caps_lock = on;
}
void headless_set_date(CalendarDate date) {
    machine.date = date;
}
int headless_present_count() {
    return machine.presents;
}

void headless_on_present(void (*hook)()) {
    machine.present_hook = hook;
}

// Cut off at the right edge: with 80 columns, column 78 and length 10 give three characters.
std::string screen_text(int column, int line, int length) {
    std::string text;
    for (int i = 0; i < length && column + i <= SCREEN_COLUMNS; ++i) {
        text += static_cast<char>(console_cell(column + i, line).character);
    }
    return text;
}

std::string screen_line(int line) {
    return screen_text(1, line, SCREEN_COLUMNS);
}

std::string screen_line_utf8(int line) {
    std::string text = screen_line(line);
    // On a blank line the search returns npos, and adding 1 wraps it to 0, so the whole text is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return cp850_to_utf8(text);
}

int cell_foreground(int column, int line) {
    return console_cell(column, line).attribute & 0x0F;
}
// Masks to three bits and leaves out the top bit of the attribute: 0x9E gives background 1, and
// foreground 14 above.
int cell_background(int column, int line) {
    return (console_cell(column, line).attribute >> 4) & 0x07;
}
