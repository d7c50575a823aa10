// SPDX-License-Identifier: GPL-3.0-or-later
// The key table of the browser driver: a KeyboardEvent (its key value and
// its modifiers) turned into a key in the PC's convention, through the
// terminal's own table (key_table.h), so that both drivers give the same
// keys.
//
// Pure, so that the tests check it without a browser.
#pragma once

#include <string_view>

struct WebModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// The key of a keydown: a code page 850 byte (1-255) or 256 plus a scan
// code; UNMAPPED_KEY (key_table.h) for a key the PC lacks; 0 for what is
// no key of its own (a modifier pressed alone, a dead key that waits for
// its letter), which the page leaves to the browser.
int web_key(std::string_view key, WebModifiers modifiers);
