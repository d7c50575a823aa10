// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/fresh_press.h"

bool press_is_fresh(int64_t after_same_key_ms, int64_t after_any_key_ms) {
    return after_same_key_ms >= FRESH_AFTER_SAME_KEY_MS &&
           after_any_key_ms >= FRESH_AFTER_ANY_KEY_MS;
}
