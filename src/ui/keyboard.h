// SPDX-License-Identifier: GPL-3.0-or-later
// Keys, key lists, the mouse, Caps Lock and tones.
//
// A key is the character code (1-255, code page 850) for character keys and
// 256 plus the PC scan code for extended keys; 0 is never a key. A key list
// is an array of key codes ended by 0. Every keyboard read of the program
// goes through read_key, which records the key in last_key.
//
// The mouse comes beside the keys and never as one: read_key and the
// readers built on it pass over mouse events without a tone, so a click in
// the line editor does nothing. A screen that takes the mouse (the menus,
// the entry form, the browser, the dialogs) reads with wait_key_or_click,
// wait_key_or_wheel or read_key_or_click, which give a wheel step as
// ARRIBA or ABAJO where the screen's list holds those keys, and a left
// click with its position.
#pragma once

#include <cstdint>

#include "platform/driver.h"

using KeyCode = int;
using KeyList = const KeyCode*;

inline constexpr KeyCode KEY_BACKSPACE = 8;
inline constexpr KeyCode KEY_TAB = 9;
inline constexpr KeyCode KEY_ENTER = 13;
inline constexpr KeyCode KEY_ESC = 27;
inline constexpr KeyCode KEY_SPACE = 32;
inline constexpr KeyCode KEY_SHIFT_TAB = 256 + 15;
inline constexpr KeyCode KEY_F1 = 256 + 59;
inline constexpr KeyCode KEY_F3 = 256 + 61;
inline constexpr KeyCode KEY_F4 = 256 + 62;
inline constexpr KeyCode KEY_F5 = 256 + 63;
inline constexpr KeyCode KEY_HOME = 256 + 71;
inline constexpr KeyCode KEY_UP = 256 + 72;
inline constexpr KeyCode KEY_PGUP = 256 + 73;
inline constexpr KeyCode KEY_LEFT = 256 + 75;
inline constexpr KeyCode KEY_RIGHT = 256 + 77;
inline constexpr KeyCode KEY_END = 256 + 79;
inline constexpr KeyCode KEY_DOWN = 256 + 80;
inline constexpr KeyCode KEY_PGDN = 256 + 81;
inline constexpr KeyCode KEY_INS = 256 + 82;
inline constexpr KeyCode KEY_DEL = 256 + 83;

// The key most recently returned by read_key; 0 before the first.
extern KeyCode last_key;
// 1 when tones sound; 0 when they are silent and instant. Only the options
// change it.
extern unsigned char sound_enabled;
// The start values of a run: no key read yet, sound off.
void keyboard_start_values();

// When keys were read, in milliseconds of the monotonic clock: the key in
// last_key, and before it the last press of the same key and of any key
// (far in the past when there was none).
struct KeyTimes {
    int64_t at_ms;
    int64_t same_key_before_ms;
    int64_t any_key_before_ms;
};
KeyTimes last_key_times();

// The next key, waiting for one; never 0. Sets last_key.
KeyCode read_key();
// The key if the list holds it, else 0 (also for key 0).
KeyCode key_in_list(KeyCode key, KeyList list);
// The first key read that the list holds; each other key sounds the error
// tone and is lost.
KeyCode wait_key_from(KeyList list);
// 0 at once when no key is waiting; else reads one key and returns it if
// the list holds it, or sounds the error tone and returns 0.
KeyCode poll_key_from(KeyList list);
// A key, or (key 0) a left click at the console position of the event.
struct KeyOrClick {
    KeyCode key;
    MouseEvent mouse;
};
// The first key of the list, wheel step or left click: other keys sound
// the error tone, a wheel step counts as ARRIBA (up) or ABAJO (down) when
// the list holds that key, and every other mouse event is passed over
// silently. A key sets last_key; a wheel step or a click does not.
KeyOrClick wait_key_or_click(KeyList list);
// The same without clicks: the first key of the list or wheel step.
KeyCode wait_key_or_wheel(KeyList list);
// Any key, or (key 0) a left click; other mouse events are passed over.
// A key sets last_key.
KeyOrClick read_key_or_click();
// Drops the keys and clicks typed ahead, once the screen shows what the
// user is to answer: what waited was typed before it could be seen.
void discard_type_ahead();

// Waits up to the time for a key to be waiting, without using the
// processor; true when one is. For polling loops between polls.
bool wait_for_key(int milliseconds);
bool caps_lock_on();

// Sounds the tone (the duration cut to whole milliseconds) when
// sound_enabled and returns sound_enabled. The call never waits: keys are
// read while the tone sounds, and a tone asked for while another sounds is
// dropped, so that a burst of refused keys sounds once and is not held up.
int tone(int frequency, double seconds);
// The tone of a refused key or move: 50 Hz for 0.1 s.
void error_tone();
