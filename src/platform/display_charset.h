// SPDX-License-Identifier: GPL-3.0-or-later
// The console's characters in the terminal's character set, which the
// locale (LC_CTYPE) names: a UTF-8 terminal shows every character; an
// 8-bit one (ISO-8859-1, ISO-8859-15) the letters it has, and the frames in
// its own line drawing (curses' alternate character set); a plain ASCII
// one (the C locale) the line drawing and, for a letter it lacks, the
// nearest plain one (á a, ¿ ?, « "). Every character takes one cell, so
// no column moves.
#pragma once

#include <array>

// How one character goes out.
struct CellForm {
    bool line_drawing = false;  // an alternate character set code (acsc)
    char32_t character = U' ';  // the locale's own character, or that code
    bool operator==(const CellForm&) const = default;
};

// The form of a character for a character set that holds what has says.
CellForm cell_form(char32_t character, bool (*has)(char32_t));

// True when the character set of the current LC_CTYPE holds the character.
bool locale_has_character(char32_t character);

// The forms of the 256 code page 850 bytes (as glyph_for_byte draws them)
// in the current LC_CTYPE: worked out once when the terminal is taken.
std::array<CellForm, 256> cell_forms_for_locale();
