// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for screen tests on the headless driver: a fixture that starts
// every test from a fresh machine with the program's start values of the
// keyboard settings, and checks on runs of cells.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "platform/headless.h"
#include "ui/keyboard.h"

// A fresh console in colour text mode, no keys, no tones, sound off and no
// key read yet; sound and last_key are put back afterwards too, so a test
// that turns sound on cannot leak it.
class ScreenTest : public testing::Test {
  protected:
    void SetUp() override {
        headless_reset();
        keyboard_start_values();
    }
    void TearDown() override { keyboard_start_values(); }
};

// Every cell of the run (console positions) has these colours.
inline testing::AssertionResult cells_coloured(int column, int line, int length, int foreground,
                                               int background) {
    for (int c = column; c < column + length; ++c) {
        int fg = cell_foreground(c, line);
        int bg = cell_background(c, line);
        if (fg != foreground || bg != background) {
            return testing::AssertionFailure()
                   << "cell (" << c << ", " << line << ") is " << fg << " on " << bg << ", not "
                   << foreground << " on " << background;
        }
    }
    return testing::AssertionSuccess();
}

// The whole line is blank in the background (any text colour).
inline testing::AssertionResult line_blank_on(int line, int background) {
    for (int c = 1; c <= SCREEN_COLUMNS; ++c) {
        const Cell& cell = console_cell(c, line);
        if (cell.character != ' ' || cell_background(c, line) != background) {
            return testing::AssertionFailure()
                   << "cell (" << c << ", " << line << ") holds '" << cell.character << "' on "
                   << cell_background(c, line) << ", not a blank on " << background;
        }
    }
    return testing::AssertionSuccess();
}

// The output position, as "column,line", for readable failures.
inline std::string output_position() {
    return std::to_string(console().column) + "," + std::to_string(console().line);
}

// The background of the current attribute.
inline int current_background() {
    return (console().attribute >> 4) & 0x07;
}
inline int current_foreground() {
    return console().attribute & 0x0F;
}
