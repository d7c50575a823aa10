// SPDX-License-Identifier: GPL-3.0-or-later
// The two case maps of code page 850 through which menu hot keys are
// matched without regard to case, accented letters included. They are the
// program's own fixed tables, not the locale's: a small accented vowel
// without its own capital folds to the plain capital (á to A), and the
// capitals with accents above 0xA5 are never produced.
#pragma once

#include <array>

// Entry c is the fold of character c; unlisted characters map to
// themselves.
extern const std::array<unsigned char, 256> upper_map;
extern const std::array<unsigned char, 256> lower_map;

// One character through upper_map or lower_map; only the low 8 bits of the
// argument count. Never fails.
unsigned char fold_upper(int character);
unsigned char fold_lower(int character);
