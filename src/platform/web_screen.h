// SPDX-License-Identifier: GPL-3.0-or-later
// How the browser driver shows the console: its 80x25 cells as the inner
// HTML of one <pre>, 25 lines of 80 characters, each character as the
// terminal shows it (display_mapping.h) and each run of one attribute in a
// span whose classes name the PC colours (f0-f15 the text, b0-b7 the
// background), which the page's style sheet paints in the PC palette. The
// cursor's cell, unless it is hidden, has the class cursor (and block for
// the very visible one).
//
// Pure, so that the tests check it without a browser.
#pragma once

#include <string>

#include "platform/console.h"

std::string console_html(const Console& console);

// A code point as UTF-8.
void append_utf8(std::string& out, char32_t code);
