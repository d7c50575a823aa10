// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a key press was meant: a keyboard's first repeat comes 250-660 ms
// after the press and then every 30-50 ms, and a bounce or a paste comes
// faster still. A key that ends or undoes something in a round acts only
// on a fresh press: long enough after the last press of the same key, and
// after any other key.
#pragma once

#include <cstdint>

inline constexpr int64_t FRESH_AFTER_SAME_KEY_MS = 700;
inline constexpr int64_t FRESH_AFTER_ANY_KEY_MS = 300;

// The gaps, in milliseconds, from the press before to this one: of the
// same key and of any key.
bool press_is_fresh(int64_t after_same_key_ms, int64_t after_any_key_ms);
