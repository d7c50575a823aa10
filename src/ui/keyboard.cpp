// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/keyboard.h"

#include <array>
#include <cstddef>

#include "platform/driver.h"

// Zero before the start as after it: no key read yet, sound off.
KeyCode last_key;
unsigned char sound_enabled;

namespace {

// Far enough in the past that any gap from it is long.
constexpr int64_t LONG_AGO_MS = INT64_MIN / 4;

// The time of the last press of each key code, and of the last key.
struct PressTimes {
    std::array<int64_t, 512> of_key;
    int64_t any = LONG_AGO_MS;
    KeyTimes last{LONG_AGO_MS, LONG_AGO_MS, LONG_AGO_MS};
    PressTimes() { of_key.fill(LONG_AGO_MS); }
};
PressTimes press_times;

void note_press(KeyCode key) {
    const int64_t now = driver_monotonic_ms();
    int64_t& same = press_times.of_key[static_cast<std::size_t>(key) % press_times.of_key.size()];
    press_times.last = KeyTimes{now, same, press_times.any};
    same = now;
    press_times.any = now;
}

}  // namespace

void keyboard_start_values() {
    last_key = 0;
    sound_enabled = 0;
    press_times = PressTimes{};
}

KeyTimes last_key_times() {
    return press_times.last;
}

namespace {

// The next character of the keyboard; mouse events on the way are passed
// over.
int read_char() {
    for (;;) {
        const DriverInput in = driver_read_input();
        if (!in.is_mouse)
            return in.character;
    }
}

// The key whose first character was read: 0 brings the scan code.
KeyCode key_from(int first_character) {
    const int character = first_character & 0xFF;
    const KeyCode key = character != 0 ? character : 256 + (read_char() & 0xFF);
    last_key = key;
    note_press(key);
    return key;
}

KeyCode wheel_key(const MouseEvent& mouse) {
    if (mouse.action == MouseAction::WheelUp)
        return KEY_UP;
    if (mouse.action == MouseAction::WheelDown)
        return KEY_DOWN;
    return 0;
}

}  // namespace

KeyCode read_key() {
    return key_from(read_char());
}

KeyCode key_in_list(KeyCode key, KeyList list) {
    if (key == 0)
        return 0;
    for (; *list != 0; ++list) {
        if (*list == key)
            return key;
    }
    return 0;
}

KeyCode wait_key_from(KeyList list) {
    for (;;) {
        KeyCode key = read_key();
        if (key_in_list(key, list) != 0)
            return key;
        error_tone();
    }
}

KeyCode poll_key_from(KeyList list) {
    if (!driver_char_waiting())
        return 0;
    KeyCode key = read_key();
    if (key_in_list(key, list) != 0)
        return key;
    error_tone();
    return 0;
}

KeyOrClick wait_key_or_click(KeyList list) {
    for (;;) {
        DriverInput in = driver_read_input();
        if (in.is_mouse) {
            const KeyCode wheel = wheel_key(in.mouse);
            if (wheel != 0 && key_in_list(wheel, list) != 0)
                return KeyOrClick{wheel, in.mouse};
            if (in.mouse.action == MouseAction::Press && in.mouse.button == MOUSE_LEFT)
                return KeyOrClick{0, in.mouse};
            continue;
        }
        const KeyCode key = key_from(in.character);
        if (key_in_list(key, list) != 0)
            return KeyOrClick{key, MouseEvent{}};
        error_tone();
    }
}

KeyCode wait_key_or_wheel(KeyList list) {
    for (;;) {
        const KeyOrClick in = wait_key_or_click(list);
        if (in.key != 0)
            return in.key;
    }
}

KeyOrClick read_key_or_click() {
    for (;;) {
        const DriverInput in = driver_read_input();
        if (!in.is_mouse)
            return KeyOrClick{key_from(in.character), MouseEvent{}};
        if (in.mouse.action == MouseAction::Press && in.mouse.button == MOUSE_LEFT)
            return KeyOrClick{0, in.mouse};
    }
}

void discard_type_ahead() {
    driver_discard_input();
}

bool wait_for_key(int milliseconds) {
    return driver_wait_for_char(milliseconds);
}

bool caps_lock_on() {
    return driver_caps_lock();
}

int tone(int frequency, double seconds) {
    if (sound_enabled == 0)
        return 0;
    // Through single precision, then cut toward zero, so that a duration
    // gives the same whole milliseconds everywhere: 0.1 s is 100 ms,
    // 0.0009 s is 0.
    auto milliseconds = static_cast<int>(static_cast<float>(seconds) * 1000.0f);
    driver_tone(frequency, milliseconds);
    return sound_enabled;
}

void error_tone() {
    tone(50, 0.1);
}
