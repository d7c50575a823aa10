// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display_mapping.h"

#include <array>

#include "platform/console.h"
#include "text/cp850.h"

namespace {

// The PC's pictures for the control bytes 1-31.
constexpr std::array<char32_t, 32> CONTROL_GLYPHS = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};

}  // namespace

char32_t glyph_for_byte(unsigned char byte) {
    if (byte < 32)
        return CONTROL_GLYPHS[byte];
    // Needs its own case: 127 lies outside the control table, and cp850_to_unicode would return
    // the control code unchanged.
    if (byte == 127)
        return U'\u2302';
    return cp850_to_unicode(byte);
}

int curses_colour(int pc_colour) {
    // PC: black, blue, green, cyan, red, magenta, brown, light grey.
    // curses: black, red, green, yellow, blue, magenta, cyan, white.
    static constexpr int ORDER[] = {0, 4, 2, 6, 1, 5, 3, 7};
    // The low three bits pick the hue and bit 3, the bright flag, passes through: PC 12 gives
    // ORDER[4] + 8 = 9. The masks keep the result within 0-15 whatever the argument.
    return ORDER[pc_colour & 7] + (pc_colour & 8);
}

ScreenPlacement place_screen(int window_columns, int window_lines) {
    bool fits = window_columns >= SCREEN_COLUMNS && window_lines >= SMALLEST_WINDOW_LINES;
    int left = window_columns > SCREEN_COLUMNS ? (window_columns - SCREEN_COLUMNS) / 2 : 0;
    int top = window_lines > SCREEN_LINES ? (window_lines - SCREEN_LINES) / 2 : 0;
    int first_line = fits && window_lines < SCREEN_LINES ? 1 + SCREEN_LINES - window_lines : 1;
    return ScreenPlacement{fits, top, left, first_line};
}

std::string too_small_notice(int window_columns, int window_lines, bool asking_to_end) {
    return "Agranda la ventana: Numerante necesita al menos " + std::to_string(SCREEN_COLUMNS) +
           "x" + std::to_string(SMALLEST_WINDOW_LINES) + " (ahora " +
           std::to_string(window_columns) + "x" + std::to_string(window_lines) + "). " +
           (asking_to_end ? "¿Quieres terminar el programa? (S/N)" : "ESC: salir.");
}

TooSmallNotice too_small_key(TooSmallNotice notice, int character) {
    constexpr int ESC = 27;
    if (notice == TooSmallNotice::Shown)
        return character == ESC ? TooSmallNotice::Asking : notice;
    if (notice != TooSmallNotice::Asking)
        return notice;
    if (character == 'S' || character == 's')
        return TooSmallNotice::End;
    if (character == 'N' || character == 'n' || character == ESC)
        return TooSmallNotice::Shown;
    return notice;
}

MonochromeForm monochrome_form(int pc_colour, bool has_dim, bool has_underline) {
    constexpr int DARK_GREY = 8;
    if (pc_colour == DARK_GREY)
        return has_dim         ? MonochromeForm::dim
               : has_underline ? MonochromeForm::underline
                               : MonochromeForm::plain;
    return (pc_colour & 8) != 0 ? MonochromeForm::bold : MonochromeForm::plain;
}
